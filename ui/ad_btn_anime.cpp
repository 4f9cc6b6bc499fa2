/*
 * Starts one endless tween on the object's own rect when the component starts and then has nothing
 * more to do each frame; without a rect it logs the failure and leaves the button still.
 */
#include "ui/ad_btn_anime.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/value_tweens.h"
#include "engine/widgets/rect_layout.h"

void AdBtnAnime::onStart() {
    auto* rect = getComponent<engine::RectLayout>();
    if (!rect) {
        engine().log().fail("{} 上的 AdBtnAnime 没有 RectLayout, 不摆动", object().name());
        return;
    }
    engine::Sequence swing = engine::Sequence::make(engine());
    swing.append(engine::tweenFloat(
                     *rect, [rect] { return rect->rotation; },
                     [rect](float degrees) { rect->rotation = degrees; }, 20, fadeTime)
                     .ease(engine::Ease::Linear));
    // Yoyo plays every second pass backwards, so the button turns back from 20 degrees instead of
    // jumping to where it began.
    swing.loops(engine::EndlessLoops, engine::LoopMode::Yoyo).clock(engine::TweenClock::Real);
}

REGISTER_COMPONENT(AdBtnAnime,
                   FIELD(fadeTime));
