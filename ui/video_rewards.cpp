// The gifts paid for a rewarded video, one row each.

#include "core/brawn_manager.h"
#include "ui/level_panel.h"
#include "ui/reward_displays.h"
#include "ui/ui_manager.h"
#include "ui/video_reward_panel.h"

namespace {

// The 2000 is repeated in the notices of the Coins row, so the two change together. The displays
// are refreshed after the balance has changed.
void payCoins() {
    BrawnManager::Instance().AddCoins(2000);
    RefreshCoinDisplays();
}

// As with the coins, the 10 also stands in the Brawns row's notices.
void payBrawns() {
    BrawnManager::Instance().AddBrawns(10);
    RefreshBrawnDisplay();
}

void unlockLevel() {
    BrawnManager::Instance().SkipLevel();
    // The level panel need not be live; without one the unlock still counts and there is just
    // nothing to redraw.
    if (LevelPanel* levels = UIManager::Instance().GetPanel<LevelPanel>()) levels->SetUnLockingStatus();
}

} // namespace

namespace VideoRewards {

// The values follow the field order of VideoReward. The first must be the panel's registered type
// name, since the dialog is hidden by that key after paying.
const VideoReward Coins{"GetCoinsPanel",
                        "Coins",
                        payCoins,
                        "恭喜成功领取2000金币!",
                        "Congratulations on successfully get 2000 coins!",
                        "领取金币失败!",
                        "Failed to collect coins!",
                        true};
const VideoReward Brawns{"BrawnPanel",
                         "Brawns",
                         payBrawns,
                         "恭喜成功领取10体力!",
                         "Congratulations on successfully get 10 brawns!",
                         "领取体力失败!",
                         "Failed to collect brawns!",
                         true};
// The closing false means that hiding this dialog does not call AdHome, unlike the two gifts
// above.
const VideoReward UnLock{"UnlockPanel",
                         "unLock",
                         unlockLevel,
                         "恭喜成功解锁下一关卡!",
                         "Congratulations on successfully unlocking the next level!",
                         "解锁关卡失败!",
                         "Unlock level failed!",
                         false};

} // namespace VideoRewards
