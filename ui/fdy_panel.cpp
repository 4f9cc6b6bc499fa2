/*
 * Leads from a start page to falling bags while the game clock stands still. Either start button
 * swaps the pages, and each tapped bag goes to OnBtnClick, where the count only rises. The last
 * bag asks for the video, clears the rain and hides the panel. HidePanel sets the clock going and
 * destroys the object tagged "FDY".
 */
#include "ui/fdy_panel.h"

#include "bridge/client_ide.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/widgets/button.h"
#include "ui/lucky_bag.h"
#include "ui/rain_anime.h"
#include "ui/ui_manager.h"

void FDYPanel::Init() {
    btnMax = engine().random().range(3, 8);
    startRoutine(LuckyBag::CloseLater(closeBtn, closeBtnTime, fadeTime));
    // Both pages are set here, so the start does not depend on how the template left them.
    if (engine::SceneObject* page = OpenForm.get()) page->setActive(true);
    if (engine::SceneObject* page = FDYForm.get()) page->setActive(false);
    OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<FDYPanel>(); });
    OnClickWithSound(openBtn, [this] { StartRain(); });
    OnClickWithSound(formBtn, [this] { StartRain(); });
}

void FDYPanel::StartRain() {
    if (engine::SceneObject* page = OpenForm.get()) page->setActive(false);
    if (engine::SceneObject* page = FDYForm.get()) page->setActive(true);
}

void FDYPanel::ShowPanel() {
    BasePanel::ShowPanel();
    startRoutine(LuckyBag::PopIn(fdItem));
    engine().time().setScale(0);
}

void FDYPanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    if (engine::SceneObject* offer = engine().findWithTag("FDY")) engine().destroy(*offer);
    // Sets normal speed outright; a different scale from before the panel opened is not restored.
    engine().time().setScale(1);
}

void FDYPanel::OnBtnClick() {
    if (Hiding()) return; // its video is asked for already
    ++btnNum;
    engine().log().info("福袋雨:{}", btnNum);
    LuckyBag::TapFeedback();
    // With btnMax 3, the first two bags return here and the third goes on.
    if (btnNum < btnMax) return;
    btnNum = 0;
    LuckyBag::RequestVideo(JOperate::LBR);
    if (RainAnime* rain = rainAnime.get()) rain->ClearBtn();
    UIManager::Instance().HidePanel<FDYPanel>();
}

REGISTER_COMPONENT(FDYPanel,
                   BASE(BasePanel),
                   FIELD(rainAnime),
                   FIELD(fdItem),
                   FIELD(closeBtn),
                   FIELD(openBtn),
                   FIELD(formBtn),
                   FIELD(OpenForm),
                   FIELD(FDYForm),
                   FIELD(btnMax),
                   FIELD(closeBtnTime));
