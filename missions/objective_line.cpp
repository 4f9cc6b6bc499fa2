#include "missions/objective_line.h"

#include "bridge/language_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay_draw.h"

#include <algorithm>
#include <string_view>

namespace {

// The HUD's columns (score and health on the left, the clock and distance on the right) each take
// this much of the screen's width at a height of 720, anchored to their edges.
constexpr float ColumnWidth = 380;
constexpr float Padding = 14; // round the text inside its box

std::string_view withoutTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Where the line may break after `from`: past a word and its spaces, or past one character of a
// script written without spaces (anything beyond ASCII).
std::size_t pieceEnd(const std::string& line, std::size_t from) {
    std::size_t end = from;
    if (static_cast<unsigned char>(line[end]) >= 0x80) {
        ++end;
        while (end < line.size() && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
            ++end;
        return end;
    }
    while (end < line.size() && line[end] != ' ' && static_cast<unsigned char>(line[end]) < 0x80)
        ++end;
    while (end < line.size() && line[end] == ' ')
        ++end;
    return end;
}

} // namespace

void ObjectiveLine::write(const std::string& english, const std::string& chinese, int left) {
    const bool inChinese = LanguageManager::mLanguage == Language::Chinese;
    line_ = inChinese ? chinese : english;
    if (left > 0)
        line_ += inChinese ? "  剩余 " + std::to_string(left) : "  " + std::to_string(left) + " left";
    wrappedWidth_ = -1;
}

void ObjectiveLine::wrap(float width, float size) {
    wrappedWidth_ = width;
    wrappedSize_ = size;
    rows_.clear();
    widest_ = 0;
    std::string row;
    for (std::size_t at = 0; at < line_.size();) {
        const std::size_t end = pieceEnd(line_, at);
        const std::string_view piece(line_.data() + at, end - at);
        const std::string longer = row + std::string(piece);
        if (!row.empty() && engine::overlay::textSize(withoutTrailingSpaces(longer), size).x > width) {
            addRow(withoutTrailingSpaces(row), size);
            row = piece;
        } else {
            row = longer;
        }
        at = end;
    }
    if (!withoutTrailingSpaces(row).empty()) addRow(withoutTrailingSpaces(row), size);
}

void ObjectiveLine::addRow(std::string_view text, float size) {
    const float width = engine::overlay::textSize(text, size).x;
    rows_.push_back({std::string(text), width});
    widest_ = std::max(widest_, width);
}

float ObjectiveLine::bandWidth(float width, float height) {
    const float s = std::min(width, height) / 720;
    return std::max(width - 2 * ColumnWidth * s, width / 3) - 2 * Padding * s;
}

float ObjectiveLine::textSize(float width, float height) {
    return 22 * std::min(width, height) / 720;
}

void ObjectiveLine::draw() {
    if (line_.empty()) return;
    const engine::Input* input = engine::Engine::current().module<engine::Input>();
    const engine::Vec2 screen = input ? input->screenSize() : engine::Vec2{1280, 720};
    const float s = std::min(screen.x, screen.y) / 720;
    const float size = textSize(screen.x, screen.y);
    const float pad = Padding * s;
    const float band = bandWidth(screen.x, screen.y);
    // Characters new to the font's atlas measure nothing until the next frame has added them, so
    // the rows are made again when the whole line measures otherwise than it did.
    const float whole = engine::overlay::textSize(line_, size).x;
    if (band != wrappedWidth_ || size != wrappedSize_ || whole != wrappedLength_) wrap(band, size);
    wrappedLength_ = whole;

    const float rowHeight = size * 1.3f;
    const float height = rowHeight * static_cast<float>(rows_.size()) - (rowHeight - size) + pad;
    const engine::overlay::Rect area{(screen.x - widest_) / 2 - pad, 16 * s, widest_ + 2 * pad, height};
    engine::overlay::fillRect(area, {0, 0, 0, 0.5f}, 6 * s);
    float y = area.y + pad / 2;
    for (const Row& row : rows_) {
        engine::overlay::label(row.text, {(screen.x - row.width) / 2, y}, size, engine::Color::white);
        y += rowHeight;
    }
}
