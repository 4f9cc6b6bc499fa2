/*
 * Runs the wheel from payment to prize. PlayTurn takes coins and AdPlayTurn takes a watched video;
 * both reach PlayDraw, which locks the buttons, draws an id and turns the wheel to it, and Finish
 * then pays the prize and shows the notice. Taking the notice unlocks the buttons and raises
 * Drawflag, the signal FiveDraws waits for between its spins. isFiveDraw decides whether that
 * signal stays up or is lowered again at once.
 */
#include "ui/turn_panel.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/tween/value_tweens.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/text.h"
#include "ui/get_coins_panel.h"
#include "ui/main_panel.h"
#include "ui/prizes.h"
#include "ui/reward_displays.h"
#include "ui/ui_manager.h"

#include <string>

void TurnPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdInGame();
}

void TurnPanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

void TurnPanel::OnBack() {
    // The close button's state doubles as the sign of a running spin, so the back key obeys the
    // same lock.
    if (const engine::Button* close = closeBtn.get(); close && !close->interactable) return;
    BasePanel::OnBack();
}

void TurnPanel::Init() {
    if (engine::Text* shown = price.get()) shown->text = "X" + std::to_string(drawPrice);
    OnClickWithSound(adDrawBtn, [this] { AdPlayTurn(); });
    OnClickWithSound(coinDrawBtn, [this] { PlayTurn(); });
    OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<TurnPanel>(); });
}

void TurnPanel::PlayTurn() {
    BrawnManager& profile = BrawnManager::Instance();
    if (static_cast<float>(profile.Coins()) < static_cast<float>(drawPrice)) {
        UIManager::Instance().ShowPanel<GetCoinsPanel>();
        return;
    }
    profile.DelCoins(drawPrice);
    if (MainPanel* main = UIManager::Instance().GetPanel<MainPanel>()) main->ChangeCoins();
    isFiveDraw = false;
    PlayDraw();
}

int TurnPanel::GetDwId() {
    // The upper bound is not drawn: ids run from 1 to 7.
    return engine().random().range(1, 8);
}

void TurnPanel::SetButtons(bool usable) {
    for (const engine::Ref<engine::Button>& button : {adDrawBtn, coinDrawBtn, closeBtn})
        if (engine::Button* b = button.get()) b->interactable = usable;
}

void TurnPanel::PlayDraw() {
    // Drawflag is false when a spin begins, so this locks all three buttons.
    SetButtons(Drawflag);
    // Stops an earlier spin, so that two tweens never drive the wheel's angle together.
    sequence.kill();
    const int turns = engine().random().range(4, 6);
    dwId = GetDwId();
    engine::RectLayout* wheel = turnTable.get();
    if (!wheel) {
        // Without a wheel there is nothing to animate, but the price or video is already spent, so
        // the prize is paid at once.
        Finish();
        return;
    }
    const float from = wheel->rotation;
    // `from` cancels out, so the end angle depends only on turns and dwId. With turns 4 and dwId 3
    // it is -(1440 + 360 - 90) = -1710, which is 90 degrees on the dial, or 45 * (3 - 1).
    const float to =
        from - (static_cast<float>(turns) * 360 + 360 - 45 * static_cast<float>(dwId - 1) + from);
    engine::Ref<TurnPanel> self = this;
    sequence =
        engine::tweenFloat(
            *wheel, [wheel] { return wheel->rotation; }, [wheel](float z) { wheel->rotation = z; }, to, 4)
            .ease(engine::Ease::InOutCubic)
            .onComplete([self] {
                if (TurnPanel* panel = self.get()) panel->Finish();
            });
}

void TurnPanel::Finish() {
    engine().log().info("奖牌ID:{}", dwId);
    const Prize prize = Prizes::Wheel(dwId);
    PayPrize(prize);
    engine::Ref<TurnPanel> self = this;
    AnnouncePrize(prize, [self] {
        if (TurnPanel* panel = self.get()) {
            // A paid spin lowers this again below, because PlayDraw hands it to SetButtons and the
            // next spin must start locked.
            panel->Drawflag = true;
            panel->SetButtons(true);
            if (!panel->isFiveDraw) panel->Drawflag = false;
        }
        RefreshAllDisplays();
    });
}

void TurnPanel::AdPlayTurn() {
    engine::Ref<TurnPanel> self = this;
    ClientIdeSystem::Control(ClientIde::Video, "Draws", true, [self](bool watched) {
        if (!watched) {
            AdShow::AdAlert("抽奖失败!", "Lottery failed!");
            return;
        }
        if (TurnPanel* panel = self.get()) {
            // Set before the routine starts: the notice's callback reads it to leave Drawflag up
            // for FiveDraws.
            panel->isFiveDraw = true;
            panel->startRoutine(panel->FiveDraws());
        }
    });
}

engine::Routine TurnPanel::FiveDraws() {
    for (int i = 0; i < 5; ++i) {
        Drawflag = false;
        PlayDraw();
        // Resumes only when the prize notice has been taken, so the spins cannot overlap.
        co_await engine::waitUntil([this] { return Drawflag; });
    }
    engine().log().plain("结束抽奖");
    Drawflag = false;
    isFiveDraw = false;
}

REGISTER_COMPONENT(TurnPanel,
                   BASE(BasePanel),
                   FIELD(turnTable),
                   FIELD(adDrawBtn),
                   FIELD(coinDrawBtn),
                   FIELD(closeBtn),
                   FIELD(price),
                   FIELD(drawPrice),
                   FIELD(dwId),
                   FIELD(Drawflag),
                   FIELD(isFiveDraw));
