/*
 * Draws ImGui's output with OpenGL and leaves the surrounding GL state as it was. The constructor
 * builds the program and a vertex array for ImGui's vertex layout; uploadFonts must run before
 * text is drawn, as it gives the atlas the texture name that the draw commands carry back. Each
 * draw saves the state, sets its own, then uploads and draws the lists one after another through
 * the same two buffers. After abandon, destruction makes no GL delete calls from here. All of it
 * needs a current GL context.
 */
#include "engine/overlay/internal/overlay_gl.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

// The locations 0, 1 and 2 must agree with the attribute pointers set in the constructor.
constexpr const char* VertexBody = R"(
uniform mat4 projection;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 colour;
out vec2 fragUv;
out vec4 fragColour;
void main() {
    fragUv = uv;
    fragColour = colour;
    gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so a white texel gives the plain colour and a
// glyph's alpha shapes the text.
constexpr const char* FragmentBody = R"(
uniform sampler2D picture;
in vec2 fragUv;
in vec4 fragColour;
out vec4 outColour;
void main() {
    outColour = fragColour * texture(picture, fragUv);
}
)";

// With a buffer bound, GL reads the pointer argument as an offset in bytes into that buffer,
// though its type is still a pointer.
const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// The GL state the overlay changes, kept to be put back after drawing.
struct SavedState {
    // Signed because glGetIntegerv writes GLint; the destructor casts names and enums back.
    GLint program, vertexArray, arrayBuffer, texture, activeTexture;
    GLint viewport[4], scissorBox[4];
    GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha, blendEqRgb, blendEqAlpha;
    GLboolean blend, cull, depth, scissor;

    // Captures on construction and restores on destruction, so a local of this type covers every
    // way out of its scope. The element buffer is not listed because its binding belongs to the
    // vertex array.
    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The 2D binding is kept per texture unit. The overlay draws with unit 0, so that unit is
        // made active before its binding is read, after the caller's active unit has been noted.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
        blend = glIsEnabled(GL_BLEND);
        cull = glIsEnabled(GL_CULL_FACE);
        depth = glIsEnabled(GL_DEPTH_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }

    static void setEnabled(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }

    ~SavedState() {
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vertexArray));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Unit 0 is still active here, so the texture returns to the unit it was read from; only
        // then is the caller's unit made active again.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        setEnabled(GL_BLEND, blend);
        setEnabled(GL_CULL_FACE, cull);
        setEnabled(GL_DEPTH_TEST, depth);
        setEnabled(GL_SCISSOR_TEST, scissor);
    }
};

} // namespace

OverlayGl::OverlayGl(bool gles) : program_(gles, "overlay", VertexBody, FragmentBody) {
    // When the program is unusable the object stays without buffers, and draw does nothing.
    if (!program_.use()) return;
    projection_ = program_.uniform("projection");
    // Uniforms are set on the program in use, so this must come before it is released. The sampler
    // stays on unit 0 from then on.
    glUniform1i(program_.uniform("picture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    // The vertex array must be bound first: it records the index buffer, the enabled attributes
    // and, for each attribute pointer, the vertex buffer bound at that moment.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          byteOffset(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), byteOffset(offsetof(ImDrawVert, uv)));
    // The colour is four bytes, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          byteOffset(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
}

OverlayGl::~OverlayGl() {
    if (abandoned_) return;
    // GL ignores the name 0 in these calls, so fonts never uploaded or a failed constructor need
    // no special case.
    glDeleteTextures(1, &fontTexture_);
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void OverlayGl::abandon() {
    abandoned_ = true;
    program_.abandon();
}

// May be called again after the atlas changes: the former texture is deleted and the atlas gets
// the new name.
void OverlayGl::uploadFonts(ImFontAtlas& atlas) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    glDeleteTextures(1, &fontTexture_);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows follow each other without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The GL name travels as an ImTextureID and is cast back the same way in draw.
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture_)));
    // The pixels live on in GL; the atlas keeps only the glyph layout.
    atlas.ClearTexData();
}

void OverlayGl::draw(const ImDrawData& data) {
    // Framebuffer pixels, which differ from overlay units on a scaled display: 800 by 600 at scale
    // 2 gives 1600 by 1200.
    const float fbWidth = data.DisplaySize.x * data.FramebufferScale.x;
    const float fbHeight = data.DisplaySize.y * data.FramebufferScale.y;
    // Leaves before any state is touched. A minimised window can have a size of 0, which would
    // also divide by zero in the projection.
    if (!program_.valid() || fbWidth <= 0 || fbHeight <= 0 || data.CmdListsCount == 0) return;
    SavedState saved;

    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour and alpha blend differently. Half-transparent over opaque gives alpha 0.5 + 1 * 0.5 =
    // 1, so the target stays opaque; weighting the source alpha by itself would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(fbWidth), static_cast<GLsizei>(fbHeight));

    // Overlay coordinates: pixels from the top-left corner of the display.
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Stored column by column, as GL expects. For a display 800 by 600 at the origin, x runs from
    // -1 at 0 to 1 at 800, while y runs from 1 at 0 to -1 at 600, which puts the top row at the
    // top.
    const float projection[16] = {
        2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1,
    };
    program_.use();
    glUniformMatrix4fv(projection_, 1, GL_FALSE, projection);
    // Also brings back the index buffer, which the uploads in the loop write to without binding
    // it.
    glBindVertexArray(vertexArray_);
    glActiveTexture(GL_TEXTURE0);

    const ImVec2 clipOff = data.DisplayPos;
    const ImVec2 clipScale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        // Each list replaces the whole contents, so a list must be drawn before the next is
        // uploaded.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx), list->IdxBuffer.Data,
                     GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue; // the overlay registers none
            const float x0 = (cmd.ClipRect.x - clipOff.x) * clipScale.x;
            const float y0 = (cmd.ClipRect.y - clipOff.y) * clipScale.y;
            const float x1 = (cmd.ClipRect.z - clipOff.x) * clipScale.x;
            const float y1 = (cmd.ClipRect.w - clipOff.y) * clipScale.y;
            // Nothing would be visible, and glScissor rejects a negative width or height.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL measures from the bottom edge, clip rectangles from the top. With a height of
            // 600, a clip from y 100 to 250 starts at 350 and is 150 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(fbHeight - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D,
                          static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
            // The index type follows the size ImGui was built with. IdxOffset counts indices, so
            // 300 of them at 2 bytes each start at byte 600.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           byteOffset(cmd.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
}

} // namespace engine
