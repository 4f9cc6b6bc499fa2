/*
 * Covers a scene change: GoMain asks for a picture, and the answer starts the bar, whose end runs
 * the caller's step and hides the panel. GoMainOrNow is the entry that also copes with having no
 * panel.
 */
#include "ui/load_panel.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"
#include "engine/widgets/image.h"
#include "ui/native_requests.h"
#include "ui/ui_manager.h"

namespace {
constexpr int LoadingPicture = 2;
}

void LoadPanel::ShowPanel() {
    object().setActive(true);
    ResetBar();
}

void LoadPanel::GoMain(std::function<void()> action) {
    AdShow::AdLoad();
    // The answer and the bar's end come later, when the panel may be gone, so both callbacks hold
    // a reference and check it; if it is dead, the step does not run.
    engine::Ref<LoadPanel> self = this;
    RequestCustomizedPicture(*this, LoadingPicture, [self, action](std::shared_ptr<engine::Picture> picture) {
        LoadPanel* panel = self.get();
        if (!panel) return;
        panel->TakePicture(std::move(picture), "未获得加载页面图片");
        // TakePicture leaves the background black when no picture came; this turns it white in
        // that case too.
        if (engine::Image* bg = panel->bgImg.get()) bg->color = engine::Color::white;
        panel->startRoutine(panel->RunBar([self, action] {
            if (!self) return;
            if (action) action();
            UIManager::Instance().HidePanel<LoadPanel>();
            AdShow::AdLoadEnd();
        }));
    });
}

void LoadPanel::GoMainOrNow(std::function<void()> action) {
    if (LoadPanel* loading = UIManager::Instance().GetPanel<LoadPanel>())
        loading->GoMain(std::move(action));
    else if (action)
        action();
}

REGISTER_COMPONENT(LoadPanel,
                   BASE(LoadingScreen));
