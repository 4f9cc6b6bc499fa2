# SDL2, libepoxy, stb, Dear ImGui, FreeType and fontconfig.
