# Dear ImGui with FreeType.
