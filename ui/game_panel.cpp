/*
 * Counts a level's time down and opens other panels over it. Each frame adds scaled game time to
 * timer; once that reaches 1, a second is taken off and the text rewritten. At zero the lost panel
 * is shown, unless a win panel exists. The back action and the pause button both open the pause
 * panel.
 */
#include "ui/game_panel.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "ui/lost_panel.h"
#include "ui/pause_panel.h"
#include "ui/setting_panel.h"
#include "ui/ui_manager.h"
#include "ui/win_panel.h"

#include <string>

namespace {
constexpr int LastSeconds = 10; // the display turns red for these
const engine::Color Warning{1, 0.22f, 0.18f, 1};

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}
} // namespace

void GamePanel::Init() {
    OnClickWithSound(pauseBtn, [] { UIManager::Instance().ShowPanel<PausePanel>(); });
    OnClickWithSound(settingBtn, [] { UIManager::Instance().ShowPanel<SettingPanel>(); });
}

void GamePanel::ShowPanel() {
    object().setActive(true);
}

void GamePanel::HidePanel(std::function<void()> cellBack) {
    object().setActive(false);
    BasePanel::HidePanel(std::move(cellBack));
}

void GamePanel::OnBack() {
    UIManager::Instance().ShowPanel<PausePanel>();
}

void GamePanel::onFrame() {
    CountDownF2();
}

void GamePanel::CountDownF2() {
    timer += engine().time().delta();
    if (timer >= 1 && second > 0) {
        --second;
        if (engine::Text* shown = TimeText.get()) {
            // 75 seconds left reads "01:15", and 9 reads "00:09".
            shown->text = twoDigits(second / 60) + ":" + twoDigits(second % 60);
            if (second <= LastSeconds) shown->color = Warning;
        }
        timer = 0;
    }
    // A won mission stays won: time running out under the win panel loses nothing.
    if (second <= 0 && Lost && !UIManager::Instance().GetPanel<WinPanel>()) {
        // Cleared before the panel is shown: second stays at zero, so later frames would otherwise
        // ask for the lost panel again.
        Lost = false;
        UIManager::Instance().ShowPanel<LostPanel>();
    }
}

REGISTER_COMPONENT(GamePanel,
                   BASE(BasePanel),
                   FIELD(pauseBtn),
                   FIELD(settingBtn),
                   FIELD(TimeText),
                   FIELD(second),
                   FIELD(timer),
                   FIELD(Lost));
