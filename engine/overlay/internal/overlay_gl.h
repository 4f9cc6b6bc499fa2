#pragma once
// Draws the immediate-mode overlay's triangle lists with GL, on both GL ES 3.0 and GL 3.3 core.

#include "engine/render/gl_program.h"

#include <imgui.h>

namespace engine {

class OverlayGl {
public:
    // Builds the program and buffers in the current context; on failure logs and draws nothing.
    explicit OverlayGl(bool gles);
    ~OverlayGl();
    OverlayGl(const OverlayGl&) = delete;
    OverlayGl& operator=(const OverlayGl&) = delete;

    // Uploads the font atlas as a texture (replacing the one before) and tells the atlas its name.
    void uploadFonts(ImFontAtlas& atlas);

    // The context is gone and took the GL objects with it: the destructor must not touch GL.
    void abandon();

    // Draws one frame's lists over what is in the framebuffer; GL state it changes is put back.
    void draw(const ImDrawData& data);

private:
    GlProgram program_;
    unsigned vertexArray_ = 0;
    unsigned vertices_ = 0;
    unsigned indices_ = 0;
    unsigned fontTexture_ = 0;
    int projection_ = -1;
    bool abandoned_ = false;
};

} // namespace engine
