/*
 * Turns a string with colour tags into coloured runs in one pass from left to right. A stack holds
 * the colours of the tags still open, and plain text is gathered as a byte range that is stored
 * only where a valid tag changes the colour. Rejected markup simply stays inside that range, so it
 * comes out as typed, and the first such problem is kept for the caller.
 */
#include "engine/widgets/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {

namespace {

constexpr std::string_view OpenTag = "<color=";
constexpr std::string_view CloseTag = "</color>";

const std::array<std::pair<std::string_view, Color>, 9> NamedColors = {{
    {"red", Color::red},
    {"green", Color::green},
    {"blue", Color::blue},
    {"yellow", Color::yellow},
    {"white", Color::white},
    {"black", Color::black},
    {"orange", {1, 0.647f, 0, 1}},
    {"grey", Color::gray},
    {"gray", Color::gray},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must match first, since std::equal takes its length from a alone.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

class Runs {
public:
    explicit Runs(std::vector<TextRun>& out) : out_(out) {}
    // Joining equal colours here is what keeps neighbouring runs different, even across a tag
    // border.
    void add(std::string_view text, const Color& color) {
        if (text.empty()) return;
        if (!out_.empty() && out_.back().color == color)
            out_.back().text += text;
        else
            out_.push_back({std::string(text), color});
    }

private:
    std::vector<TextRun>& out_;
};

} // namespace

std::optional<Color> parseColorValue(std::string_view value) {
    // The length test keeps a lone quote from counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    for (const auto& [name, color] : NamedColors)
        if (equalsIgnoringCase(value, name)) return color;
    if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9))
        return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // A length of 7 gives three passes and leaves alpha at 1; a length of 9 gives a fourth, where
    // "80" becomes 8 * 16 + 0 = 128, or about 0.502.
    for (std::size_t i = 0; i + 1 < value.size(); i += 2) {
        int high = hexDigit(value[i + 1]), low = i + 2 < value.size() ? hexDigit(value[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

RichText parseRichText(std::string_view text, const Color& base) {
    RichText result;
    Runs runs(result.runs);
    std::vector<Color> open;
    auto note = [&](std::string problem) {
        if (result.problem.empty()) result.problem = std::move(problem);
    };
    auto current = [&] { return open.empty() ? base : open.back(); };

    std::size_t plainStart = 0, i = 0;
    // Uses the colour in force now, so it has to run before the stack is pushed or popped.
    auto flush = [&](std::size_t end) { runs.add(text.substr(plainStart, end - plainStart), current()); };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest = text.substr(i);
        if (rest.starts_with(CloseTag)) {
            if (open.empty()) {
                note("'</color>' at byte " + std::to_string(i) + " closes nothing");
                i += CloseTag.size();
                continue;
            }
            flush(i);
            open.pop_back();
            i += CloseTag.size();
            plainStart = i;
            continue;
        }
        if (!rest.starts_with(OpenTag)) {
            ++i;
            continue;
        }
        std::size_t end = rest.find('>');
        std::size_t nextOpen = rest.find('<', 1);
        // When another '<' comes before the '>', that '>' belongs to a later tag; stepping one
        // byte lets the scan still reach it.
        if (end == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < end)) {
            note("'<color=' at byte " + std::to_string(i) + " has no '>'");
            ++i;
            continue;
        }
        std::string_view value = rest.substr(OpenTag.size(), end - OpenTag.size());
        std::optional<Color> color = parseColorValue(value);
        if (!color) {
            note("unknown colour '" + std::string(value) + "' at byte " + std::to_string(i));
            i += end + 1;
            continue;
        }
        flush(i);
        // A nested tag replaces the outer colour and its alpha; only the base alpha is multiplied
        // in, so 0.5 over a base of 0.5 gives 0.25.
        open.push_back({color->r, color->g, color->b, color->a * base.a});
        i += end + 1;
        plainStart = i;
    }
    flush(text.size());
    if (!open.empty()) note("a '<color=...>' is never closed");
    return result;
}

} // namespace engine
