/*
 * Two routines start together and share `time`: Countdown lowers it once a second, and Spawn drops
 * bags for as long as it is at least 1. Each bag then ends in one of three ways: tapped, fallen to
 * its end height, or cleared when the count is over. The callbacks hold Refs and look the objects
 * up again, since one ending may come before another.
 */
#include "ui/rain_anime.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget_tweens.h"
#include "ui/fdy_panel.h"
#include "ui/ui_manager.h"

#include <algorithm>

void RainAnime::onStart() {
    startRoutine(Spawn());
    startRoutine(Countdown());
}

engine::Routine RainAnime::Spawn() {
    while (time >= 1) {
        Drop();
        // Advanced even when Drop made no bag, so a failed drop still uses up its spawn point.
        ++index;
        co_await engine::waitRealSeconds(createSpeed);
    }
}

void RainAnime::Drop() {
    if (downPostions.empty()) return;
    UIManager& ui = UIManager::Instance();
    engine::SceneObject* bag = engine().scenes().instantiate("UI/Btn/FDBtn", ui.canvasTrans.get());
    if (!bag) return;
    auto* rect = bag->getComponent<engine::RectLayout>();
    if (!rect) {
        // A bag without a layout can be neither placed nor moved, so it is not left lying on the
        // canvas.
        engine().destroy(*bag);
        return;
    }
    const float s = engine().random().range(0.8f, 1.2f);
    rect->scale = {s, s};
    // Wraps here, after the increment in Spawn: with 3 points the index runs 0, 1, 2, then 3
    // becomes 0.
    if (index >= static_cast<int>(downPostions.size())) index = 0;
    if (const engine::RectLayout* from = downPostions[static_cast<std::size_t>(index)].get())
        rect->position = from->position;
    engine::Ref<engine::SceneObject> self = bag;
    if (auto* button = bag->getComponent<engine::Button>()) {
        taps_.push_back(button->onClick.listen([self] {
            if (FDYPanel* panel = UIManager::Instance().GetPanel<FDYPanel>()) {
                panel->OnBtnClick();
                if (engine::SceneObject* tapped = self.get()) engine::Engine::current().destroy(*tapped);
            }
        }));
    }
    // The fall uses the height alone: from y 700 with a DidLine of 1400 the bag ends at -700.
    DownLine = {rect->position.x - DidLine, rect->position.y - DidLine, 0};
    buttons.push_back(self);
    engine::Ref<RainAnime> rain = this;
    engine::moveHeightTo(*rect, DownLine.y, engine().random().range(minDownSpeed, maxDownSpeed))
        .ease(engine::Ease::Linear)
        .clock(engine::TweenClock::Real)
        .onComplete([rain, self] {
            if (RainAnime* r = rain.get()) std::erase(r->buttons, self);
            if (engine::SceneObject* fallen = self.get()) engine::Engine::current().destroy(*fallen);
        });
}

engine::Routine RainAnime::Countdown() {
    while (time > 0) {
        // Lowered before it is shown, so the label runs from 20 to 19 during the first second.
        --time;
        if (engine::Text* shown = timeText.get())
            engine::countUp(*shown, time + 1, time, 1).clock(engine::TweenClock::Real);
        co_await engine::waitRealSeconds(1);
    }
    engine().log().plain("红包雨结束");
    UIManager::Instance().HidePanel<FDYPanel>();
    ClearBtn();
}

void RainAnime::ClearBtn() {
    // Zero also ends both loops at their next check. Bags already tapped away give a null below
    // and are skipped.
    time = 0; // and no more: the panel may take a moment yet to go
    for (const engine::Ref<engine::SceneObject>& bag : buttons)
        if (engine::SceneObject* o = bag.get()) engine().destroy(*o);
    buttons.clear();
}

REGISTER_COMPONENT(RainAnime,
                   FIELD(downPostions),
                   FIELD(timeText),
                   FIELD(minDownSpeed),
                   FIELD(maxDownSpeed),
                   FIELD(createSpeed),
                   FIELD(time),
                   FIELD(index),
                   FIELD(DidLine));
