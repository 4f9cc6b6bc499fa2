#include "ui/logout_panel.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/brawn_manager.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "ui/load_panel.h"
#include "ui/ui_manager.h"

void LogoutPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdCom();
}

void LogoutPanel::LogoutGame() {
    AdShow::AdLogout();
    // The progress goes with the player; the sound switches belong to the device and stay.
    BrawnManager& profile = BrawnManager::Instance();
    const float music = profile.MusicValue();
    const float sound = profile.SoundValue();
    engine().prefs().eraseAll();
    profile.Forget();
    profile.MusicValue(music);
    profile.SoundValue(sound);
    ClientIdeSystem::Control(
        ClientIde::Toast,
        std::string_view(AdShow::AdFanYi("已退出登录, 进度已清除", "Logged out: your progress is cleared")));
    // Back to a fresh main menu, from the menu or from a mission.
    engine().time().setScale(1);
    UIManager& ui = UIManager::Instance();
    ui.ShowPanel<LoadPanel>();
    ui.HideAll(UIManager::keyOf<LoadPanel>());
    LoadPanel::GoMainOrNow([] { engine::Engine::current().scenes().load("MainMenu"); });
}

REGISTER_COMPONENT(LogoutPanel,
                   BASE(ConfirmPanel));
