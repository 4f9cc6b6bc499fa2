/*
 * Init resets the bar and requests the start picture. The answer to that request starts the bar's
 * run, and the end of the run calls GoMain, which loads the main menu and then hides this panel.
 */
#include "ui/start_panel.h"

#include "bridge/ad_show.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/slider.h"
#include "ui/native_requests.h"
#include "ui/ui_manager.h"

namespace {
constexpr int StartPicture = 1;
}

void StartPanel::ShowPanel() {
    object().setActive(true);
    if (engine::Slider* bar = slider.get()) bar->setValue(0);
}

void StartPanel::Init() {
    AdShow::AdLoad();
    ResetBar();
    engine::Ref<StartPanel> self = this;
    RequestCustomizedPicture(*this, StartPicture, [self](std::shared_ptr<engine::Picture> picture) {
        // The answer can come after the panel is gone; the reference is then empty and the chain
        // ends here.
        StartPanel* panel = self.get();
        if (!panel) return;
        panel->TakePicture(std::move(picture), "未获得开始页面图片");
        panel->startRoutine(panel->RunBar([self] {
            if (StartPanel* done = self.get()) done->GoMain();
        }));
    });
}

void StartPanel::GoMain() {
    engine().scenes().load("MainMenu");
    UIManager::Instance().HidePanel<StartPanel>();
    AdShow::AdLoadEnd();
}

REGISTER_COMPONENT(StartPanel,
                   BASE(LoadingScreen));
