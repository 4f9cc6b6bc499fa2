/*
 * Draws a frame of widgets with OpenGL from one streamed vertex buffer, a draw call per batch,
 * starting at the last batch that hides everything before it. changedSinceShown() builds the mesh
 * and compares it with the one seen last; render() then uses that same mesh, or builds one if it
 * was not asked first. Textures come from pictures, from atlas pages uploaded when their version
 * changes, or from a white pixel. Constructing the renderer already makes GL objects, so it needs
 * a current context.
 */
#include "engine/widgets/widget_renderer.h"

#include "engine/core/engine.h"
#include "engine/platform/window.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_program.h"
#include "engine/render/picture.h"
#include "engine/widgets/glyph_atlas.h"
#include "engine/widgets/widget_damage.h"
#include "engine/widgets/widget_mesh.h"
#include "engine/widgets/widgets.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace engine {

namespace {

// Turns pixels counted from the top-left into GL's -1..1 range with y up: on a 1280-pixel width x
// = 0, 640 and 1280 become -1, 0 and 1, and y = 0 becomes 1, the top.
constexpr std::string_view VertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform vec2 uScreen;  // pixels

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr std::string_view FragmentBody = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uPicture;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vColor * texture(uPicture, vUv);
}
)";

const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Whether the batch is one opaque picture, untinted and unclipped, on a rectangle over the whole
// screen: what is drawn under it never shows.
bool coversScreen(const WidgetMesh& mesh, const WidgetBatch& b, float width, float height) {
    // Six vertices are one quad. A batch merged from several quads is turned down even if one of
    // them covers the screen, which only means more drawing.
    if (b.clip || b.count != 6 || !b.texture.picture || !b.texture.picture->opaque()) return false;
    const WidgetVertex* v = &mesh.vertices()[b.first];
    Vec2 lo = v[0].position, hi = v[0].position;
    for (int i = 0; i < 6; ++i) {
        // Alpha below 1 would let the layers beneath through; the other channels do not matter
        // here.
        if (v[i].color.a < 1) return false;
        lo = glm::min(lo, v[i].position);
        hi = glm::max(hi, v[i].position);
    }
    for (int i = 0; i < 6; ++i) {
        const Vec2 p = v[i].position;
        if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y)) return false; // not upright
    }
    // Two triangles of an upright rectangle that cover it exactly, and it the screen.
    const float rectangle = (hi.x - lo.x) * (hi.y - lo.y);
    // Corners alone are not enough: with one triangle flat, all six points could still lie on them
    // while the area comes to half. The small tolerance takes up float rounding.
    return lo.x <= 0 && lo.y <= 0 && hi.x >= width && hi.y >= height &&
           std::abs(mesh.area(b.first, b.count) - rectangle) <= rectangle * 1e-5f;
}

// The first batch that shows: the last one that covers the screen, else the first.
std::size_t firstShown(const WidgetMesh& mesh, float width, float height) {
    const std::vector<WidgetBatch>& batches = mesh.batches();
    for (std::size_t i = batches.size(); i-- > 0;)
        if (coversScreen(mesh, batches[i], width, height)) return i;
    return 0;
}

} // namespace

struct WidgetRenderer::Gpu {
    explicit Gpu(bool gles)
        : program(gles, "widgets", VertexBody, FragmentBody),
          white(std::make_shared<Picture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255})) {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        // The vertex array records the buffer bound at this moment, so the buffer has to be bound
        // first. render() later refills that same buffer, and the layout set here still holds.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(WidgetVertex),
                              byteOffset(offsetof(WidgetVertex, position)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WidgetVertex),
                              byteOffset(offsetof(WidgetVertex, uv)));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(WidgetVertex),
                              byteOffset(offsetof(WidgetVertex, color)));
        glBindVertexArray(0);
    }
    ~Gpu() {
        if (!glContextCurrent()) return;
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteTextures(static_cast<GLsizei>(pages.size()), pages.data());
    }

    // The atlas pages in GL, uploaded again whenever glyphs were added to them.
    unsigned page(const GlyphAtlas& atlas, int index) {
        const auto i = static_cast<std::size_t>(index);
        // Makes names for all pages up to this one, but only the one asked for is filled below.
        // Version -1 marks the new ones as not uploaded yet.
        while (pages.size() <= i) {
            GLuint t = 0;
            glGenTextures(1, &t);
            glBindTexture(GL_TEXTURE_2D, t);
            // Glyphs are drawn one texel to one pixel, so plain linear filtering and no mipmaps.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            pages.push_back(t);
            versions.push_back(-1);
        }
        const GlyphAtlas::Page& p = atlas.pages()[i];
        // Bound even when nothing is uploaded: render() ignores the returned name and draws with
        // this binding.
        glBindTexture(GL_TEXTURE_2D, pages[i]);
        if (versions[i] != p.version) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GlyphAtlas::PageSize, GlyphAtlas::PageSize, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, p.rgba.data());
            versions[i] = p.version;
        }
        return pages[i];
    }

    GlProgram program;
    // Used for batches without a texture: sampling white leaves the vertex colour as it is, so one
    // shader does for all.
    std::shared_ptr<Picture> white;
    unsigned vertexArray = 0, vertexBuffer = 0;
    std::vector<GLuint> pages;
    std::vector<int> versions;
    WidgetMesh mesh;
    WidgetDamage damage;
};

WidgetRenderer::WidgetRenderer(Engine& engine, Window& window)
    : widgets_(Widgets::of(engine)), window_(window), gpu_(std::make_unique<Gpu>(window.gles())) {
    window.watch(*this);
}

WidgetRenderer::~WidgetRenderer() {
    window_.unwatch(*this);
}

bool WidgetRenderer::changedSinceShown() {
    widgets_.buildMesh(gpu_->mesh);
    built_ = true;
    // The mesh counts as seen from here on, whether or not it is then drawn.
    return gpu_->damage.changed(gpu_->mesh, widgets_.glyphs());
}

void WidgetRenderer::render() {
    drawCalls_ = 0;
    if (!built_) widgets_.buildMesh(gpu_->mesh);
    // Cleared before the early returns, so a frame that is not drawn cannot leave its mesh to the
    // next one.
    built_ = false;
    if (window_.minimized() || !window_.drawingThisFrame() || !gpu_->program.valid()) return;
    WidgetMesh& mesh = gpu_->mesh;
    if (mesh.vertices().empty()) return;

    const int width = window_.width(), height = window_.height();
    glViewport(0, 0, width, height);
    // Draw order alone decides what is on top, as every vertex has depth 0.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colours mix by straight alpha, but alpha itself is added with factor one: half-transparent
    // over opaque gives 0.5 + 0.5 = 1, where the colour factor would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gpu_->program.use();
    glUniform2f(gpu_->program.uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(gpu_->program.uniform("uPicture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(gpu_->vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->vertexBuffer);
    // All vertices go up, those of hidden batches included, so each batch's first index holds as
    // it is.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(WidgetVertex)),
                 mesh.vertices().data(), GL_STREAM_DRAW);

    const std::vector<WidgetBatch>& batches = mesh.batches();
    for (std::size_t i = firstShown(mesh, static_cast<float>(width), static_cast<float>(height));
         i < batches.size(); ++i) {
        const WidgetBatch& b = batches[i];
        if (b.count == 0) continue;
        if (b.clip) {
            const Rect& c = *b.clip;
            // An empty clip shows nothing, and glScissor rejects a negative size.
            if (c.size().x <= 0 || c.size().y <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            // GL counts scissor rows from the bottom.
            glScissor(
                static_cast<GLint>(std::floor(c.min.x)), static_cast<GLint>(std::floor(height - c.max.y)),
                static_cast<GLsizei>(std::ceil(c.size().x)), static_cast<GLsizei>(std::ceil(c.size().y)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (b.texture.glyphPage >= 0)
            gpu_->page(widgets_.glyphs(), b.texture.glyphPage);
        else
            glBindTexture(GL_TEXTURE_2D,
                          (b.texture.picture ? b.texture.picture : gpu_->white.get())->texture());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        ++drawCalls_;
    }
    // Left on, the scissor test would cut later clears and draws to the last clip.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    flushWhereSwapDoesNot();
}

} // namespace engine
