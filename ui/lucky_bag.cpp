/*
 * Shared steps of the lucky bags: the entrance of the art, the delayed close button, the tap
 * feedback and the draw for a prize. A video watched to the end leads from RequestVideo to Draw,
 * which pays the prize and then announces it. The animations use the real clock, so they also play
 * while the game clock is stopped.
 */
#include "ui/lucky_bag.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/bk_music.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/value_tweens.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/widget_tweens.h"
#include "ui/prizes.h"
#include "ui/reward_displays.h"

namespace LuckyBag {

// Grows the first child of `look` from nothing to full size, then rocks it without end. From
// rotation 0 it swings to 20 and back, 0.3 seconds each way.
engine::Routine PopIn(engine::Ref<engine::SceneObject> look) {
    engine::SceneObject* shown = look.get();
    if (!shown || shown->childCount() == 0) co_return;
    shown->setActive(true);
    engine::Ref<engine::RectLayout> art = shown->child(0)->getComponent<engine::RectLayout>();
    if (!art) co_return;
    art->scale = {0, 0};
    co_await engine::waitRealSeconds(0.1f);
    // Fetched again because the object may have been destroyed during the wait.
    engine::RectLayout* rect = art.get();
    if (!rect) co_return;
    engine::scaleTo(*rect, {1, 1}, 0.3f)
        .ease(engine::Ease::InOutBack)
        .clock(engine::TweenClock::Real)
        .onComplete([art] {
            engine::RectLayout* r = art.get();
            if (!r) return;
            engine::tweenFloat(
                *r, [r] { return r->rotation; }, [r](float z) { r->rotation = z; }, 20, 0.3f)
                .ease(engine::Ease::Linear)
                .loops(engine::EndlessLoops, engine::LoopMode::Yoyo)
                .clock(engine::TweenClock::Real);
        });
}

engine::Routine CloseLater(engine::Ref<engine::Button> close, float wait, float fadeTime) {
    engine::Button* button = close.get();
    if (!button) co_return;
    engine::Ref<engine::RectLayout> rect = button->getComponent<engine::RectLayout>();
    if (!rect) co_return;
    // Shrunk to nothing before the wait, so the button stays out of sight until `wait` seconds
    // have passed and then bounces in over `fadeTime`.
    rect->scale = {0, 0};
    co_await engine::waitRealSeconds(wait);
    if (engine::RectLayout* r = rect.get())
        engine::scaleTo(*r, {1, 1}, fadeTime).ease(engine::Ease::OutBounce).clock(engine::TweenClock::Real);
}

void TapFeedback() {
    AdShow::AdVibShort();
    if (BKMusic* music = BKMusic::Instance()) music->PlaySound("Sounds/FDBtn");
}

void RequestVideo(const char* tag) {
    engine::log().plain("请求视频，需要制定类型 JOperate.LBR或JOperate.RP");
    ClientIdeSystem::Control(ClientIde::Video, tag, false, [](bool watched) {
        if (!watched) return; // the lucky bags' videos fail silently
        engine::log().plain("获得道具");
        Draw();
    });
}

void Draw() {
    engine::Engine& e = engine::Engine::current();
    const Prize prize = Prizes::LuckyDraw(e.random().range(0, 6));
    // Paid before the announcement, so the displays refreshed through the callback read the new
    // amounts.
    PayPrize(prize);
    e.time().setScale(1);
    AnnouncePrize(prize, RefreshAllDisplays);
}

} // namespace LuckyBag
