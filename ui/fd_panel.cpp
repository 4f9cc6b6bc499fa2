/*
 * Runs a tapping contest against a draining bar while the game clock stands still. Init draws the
 * number of taps and starts two routines, one for the close button and one for the drain;
 * ShowPanel picks a look and stops the clock. Taps reach onBtn, which shares btnNum with Drain,
 * and the tap that fills the bar asks for the video and hides the panel. HidePanel sets the clock
 * going again and destroys the object tagged "FD".
 */
#include "ui/fd_panel.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "ui/lucky_bag.h"
#include "ui/ui_manager.h"

#include <algorithm>

namespace {

struct LookTexts {
    const char* contextCh;
    const char* contextEn;
    const char* buttonCh;
    const char* buttonEn;
};

constexpr LookTexts Looks[] = {
    {"连续点击助力打开福袋!", "Quick click to help open the lucky bag!", "打开福袋", "OPEN"},
    {"连续点击助力打开礼盒!", "Quickly click to help open the treasure chest!", "打开礼盒", "OPEN"},
    {"连续点击给气球充气领取道具!", "Quickly inflate the balloon to get items!", "充 气", "OPEN"},
    {"连续点击摇一摇抽取神秘道具!", "Quickly click to get items!", "摇一摇", "OPEN"},
};

} // namespace

void FDPanel::Init() {
    btnMax = engine().random().range(3, 8);
    startRoutine(LuckyBag::CloseLater(closeBtn, closeBtnTime, fadeTime));
    startRoutine(Drain());
    OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<FDPanel>(); });
    OnClick(openBtn, [this] { onBtn(); });
}

void FDPanel::ShowPanel() {
    BasePanel::ShowPanel();
    ShowLook(engine().random().range(0, 4));
    engine().time().setScale(0);
}

void FDPanel::ShowLook(int index) {
    // Every look is switched off first, so calling this again cannot leave two showing.
    for (const engine::Ref<engine::SceneObject>& look : FdTypeObj)
        if (engine::SceneObject* o = look.get()) o->setActive(false);
    fdIndex = std::clamp(index, 0, 3);
    // A panel with fewer than four looks assigned still gets its texts; only the pop-in is
    // skipped.
    if (static_cast<std::size_t>(fdIndex) < FdTypeObj.size())
        startRoutine(LuckyBag::PopIn(FdTypeObj[static_cast<std::size_t>(fdIndex)]));
    const LookTexts& texts = Looks[fdIndex];
    if (engine::Text* context = fdContext.get())
        context->text = AdShow::AdFanYi(texts.contextCh, texts.contextEn);
    if (engine::Text* label = fdBtnText.get()) label->text = AdShow::AdFanYi(texts.buttonCh, texts.buttonEn);
}

void FDPanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    if (engine::SceneObject* offer = engine().findWithTag("FD")) engine().destroy(*offer);
    engine().time().setScale(1);
}

void FDPanel::ShowBar() {
    if (engine::Image* bar = fdSlider.get()) bar->fillAmount = btnNum / static_cast<float>(btnMax);
}

engine::Routine FDPanel::Drain() {
    while (btnNum < static_cast<float>(btnMax)) {
        // Waits in real time, because the game clock is at zero while the panel is up.
        co_await engine::waitRealSeconds(0.1f);
        btnNum = std::max(btnNum - 0.1f, 0.0f);
        ShowBar();
    }
}

void FDPanel::onBtn() {
    if (Hiding()) return; // its video is asked for already
    btnNum += 1;
    LuckyBag::TapFeedback();
    ShowBar();
    // Drained tenths count against the player. With btnMax 3, three taps between two drains reach
    // 3; one drain after the second tap gives 1.9, then 2.9, so a fourth tap is needed.
    if (btnNum < static_cast<float>(btnMax)) return;
    if (engine::Image* bar = fdSlider.get()) bar->fillAmount = 1;
    btnNum = 0;
    LuckyBag::RequestVideo(JOperate::RP);
    UIManager::Instance().HidePanel<FDPanel>();
}

REGISTER_COMPONENT(FDPanel,
                   BASE(BasePanel),
                   FIELD(FdTypeObj),
                   FIELD(closeBtn),
                   FIELD(openBtn),
                   FIELD(fdBtnText),
                   FIELD(fdContext),
                   FIELD(fdSlider),
                   FIELD(btnMax),
                   FIELD(closeBtnTime));
