#pragma once
// Which Chinese characters the overlay's font atlas holds. All of them would not fit a phone's
// texture, and even the common ones cost about 14 MB while most runs draw none, so the atlas
// starts with none; text drawn with a character the atlas lacks notes it here, and the overlay
// rebuilds the atlas with it before the next frame.

#include <imgui.h>

#include <set>
#include <string_view>

namespace engine {

class OverlayGlyphs {
public:
    // Notes the characters of the text that the font lacks and has not been asked for before.
    void noteMissing(std::string_view text, const ImFont& font);
    bool anyMissing() const { return !missing_.empty(); }

    // The Chinese ranges for the next atlas build: every character noted so far, null while there
    // is none. They stay valid until the next call, as the atlas reads them while it builds.
    const ImWchar* ranges();

private:
    std::set<ImWchar> missing_; // noted since the last build
    std::set<ImWchar> added_;   // asked for in earlier builds, found or not
    ImVector<ImWchar> ranges_;
};

} // namespace engine
