/*
 * Turns fill, picture and text calls into commands on ImGui's background draw list, which is
 * rendered after the frame closes. The drawing calls get their list from canvas() and return
 * quietly when it is null, so a component may call them at any time. The two text calls also hand
 * their characters to noteGlyphs() before drawing, so that a later atlas build can include what
 * this frame's font lacks.
 */
#include "engine/overlay/overlay_draw.h"

#include "engine/overlay/overlay_glyphs.h"
#include "engine/render/picture.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>

namespace engine::overlay {

namespace {

ImU32 packed(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Drawings of components lie under the overlay's own windows (the inspector).
ImDrawList* canvas() {
    return drawing() ? ImGui::GetBackgroundDrawList() : nullptr;
}

// The merged Latin and Chinese font, also between frames; null before the overlay starts.
ImFont* font() {
    if (!ImGui::GetCurrentContext()) return nullptr;
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    return atlas->Fonts.empty() ? nullptr : atlas->Fonts[0];
}

// Characters the atlas lacks are noted so that the overlay adds them before the next frame.
void noteGlyphs(std::string_view text, const ImFont& f) {
    // UserData is a bare void pointer, so whoever sets it must store an OverlayGlyphs; while it is
    // null nothing is noted.
    if (auto* glyphs = static_cast<OverlayGlyphs*>(ImGui::GetIO().UserData)) glyphs->noteMissing(text, f);
}

} // namespace

bool drawing() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    // WithinFrameScope is set by NewFrame() and cleared when the frame ends. It is an internal
    // ImGui field, which is why imgui_internal.h is included.
    return context && context->WithinFrameScope;
}

void fillRect(const Rect& rect, const Color& colour, float rounding) {
    if (ImDrawList* list = canvas())
        list->AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height),
                            packed(colour), rounding);
}

void picture(const Picture& picture, const Rect& rect, const Color& tint) {
    ImDrawList* list = canvas();
    if (!list) return;
    unsigned texture = picture.texture();
    if (!texture) return;
    // ImGui carries the GL texture name inside its texture id, and the drawing side must unpack it
    // the same way.
    list->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)),
                   ImVec2(rect.x, rect.y), ImVec2(rect.x + rect.width, rect.y + rect.height), ImVec2(0, 0),
                   ImVec2(1, 1), packed(tint));
}

void label(std::string_view text, Vec2 position, float size, const Color& colour) {
    ImDrawList* list = canvas();
    if (!list) return;
    noteGlyphs(text, *font());
    list->AddText(font(), size, ImVec2(position.x, position.y), packed(colour), text.data(),
                  text.data() + text.size());
}

void textArea(std::string_view text, const Rect& area, float size, const Color& colour) {
    ImDrawList* list = canvas();
    if (!list) return;
    noteGlyphs(text, *font());
    // The wrap width bounds lines only sideways; this rectangle, as left, top, right and bottom,
    // cuts the lines that run past the lower edge.
    const ImVec4 clip(area.x, area.y, area.x + area.width, area.y + area.height);
    list->AddText(font(), size, ImVec2(area.x, area.y), packed(colour), text.data(),
                  text.data() + text.size(), area.width, &clip);
}

Vec2 textSize(std::string_view text, float size) {
    ImFont* f = font();
    if (!f) return {0, size};
    // The huge maximum width and the wrap width of 0 switch both limits off, so only a newline in
    // the text starts another line.
    ImVec2 s = f->CalcTextSizeA(size, 1e9f, 0, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

} // namespace engine::overlay
