#include "missions/objective_line.h"

#include "bridge/language_manager.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/overlay/overlay_draw.h"

#include <algorithm>

void ObjectiveLine::write(const std::string& english, const std::string& chinese, int left) {
    const bool inChinese = LanguageManager::mLanguage == Language::Chinese;
    line_ = inChinese ? chinese : english;
    if (left > 0)
        line_ += inChinese ? "  剩余 " + std::to_string(left) : "  " + std::to_string(left) + " left";
}

void ObjectiveLine::draw() const {
    if (line_.empty()) return;
    const engine::Input* input = engine::Engine::current().module<engine::Input>();
    const engine::Vec2 screen = input ? input->screenSize() : engine::Vec2{1280, 720};
    const float s = std::min(screen.x, screen.y) / 720;
    const float size = 22 * s;
    const engine::Vec2 text = engine::overlay::textSize(line_, size);
    const engine::overlay::Rect area{(screen.x - text.x) / 2 - 14 * s, 16 * s, text.x + 28 * s,
                                     size + 14 * s};
    engine::overlay::fillRect(area, {0, 0, 0, 0.5f}, 6 * s);
    engine::overlay::label(line_, {area.x + 14 * s, area.y + 7 * s}, size, engine::Color::white);
}
