/*
 * Runs a week of sign-ins out of the preference store. Redraw works out `diffDay` and refills
 * `checkInRecords` from the stored records, so it has to run before Sign or BuSign, which rely on
 * both; Init sees to that. A sign-in or a watched make-up video first writes the store, then pays
 * through GetReward, then redraws from what was stored. Redraw can itself write preferences, as it
 * starts a new week and renews a bad date stamp.
 */
#include "ui/sign_panel.h"

#include "bridge/ad_show.h"
#include "bridge/client_ide.h"
#include "bridge/client_ide_system.h"
#include "core/brawn_manager.h"
#include "core/pref_keys.h"
#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"
#include "engine/platform/wall_clock.h"
#include "engine/widgets/button.h"
#include "ui/reward_displays.h"
#include "ui/ui_manager.h"

#include <algorithm>
#include <string>

namespace {

constexpr int Days = 7;
// Coins by day index, so the fourth day, index 3, pays 700.
constexpr int Rewards[Days] = {200, 400, 600, 700, 900, 1000, 5000};

std::string recordKey(int day) {
    return PrefKeys::numbered(PrefKeys::CheckInRecord, day);
}

// Children count from 0; one the template lacks is skipped.
void show(engine::SceneObject& day, std::size_t child, bool shown) {
    if (day.childCount() > child) day.child(child)->setActive(shown);
}

// Null when the path is not found or its object has no Button.
engine::Button* buttonIn(engine::SceneObject& day, std::string_view path) {
    engine::SceneObject* o = day.findChild(path);
    return o ? o->getComponent<engine::Button>() : nullptr;
}

// Today's index in the calendar, from the stamp of its first day. A stamp that does not read or
// lies after today is written afresh as today.
int daysSinceFirst(engine::PrefStore& prefs, const engine::LocalDateTime& now) {
    const std::string key(PrefKeys::checkDay.name);
    const auto first = engine::LocalDateTime::parse(prefs.getString(key));
    // An unreadable stamp becomes -1, so the test below catches it together with a stamp from a
    // later day.
    const int days = first ? AdShow::AdDayDiff(*first, now) : -1;
    if (days >= 0) return days;
    engine::log().plain("签到日期无法读取或晚于今天, 从今天重新计算");
    prefs.setString(key, now.dateText());
    prefs.save();
    return 0;
}

} // namespace

void SignPanel::ShowPanel() {
    BasePanel::ShowPanel();
    AdShow::AdOther();
}

void SignPanel::HidePanel(std::function<void()> cellBack) {
    BasePanel::HidePanel(std::move(cellBack));
    AdShow::AdHome();
}

void SignPanel::Init() {
    // The listeners are added once, so a repeated Init cannot make one press sign or ask for a
    // video twice; the redraw still runs each time.
    if (!bound_) {
        bound_ = true;
        OnClickWithSound(closeBtn, [] { UIManager::Instance().HidePanel<SignPanel>(); });
        for (std::size_t i = 0; i < checkInButtons.size(); ++i) {
            engine::SceneObject* day = checkInButtons[i].get();
            if (!day) continue;
            // Sign and BuSign take day numbers from 1 and turn them back into indices themselves.
            const int number = static_cast<int>(i) + 1;
            OnClickWithSound(buttonIn(*day, "Today"), [this, number] { Sign(number); });
            OnClickWithSound(buttonIn(*day, "Prize/MakeUp"), [this, number] { BuSign(number); });
        }
    }
    Redraw();
}

void SignPanel::Redraw() {
    engine::PrefStore& prefs = engine().prefs();
    const std::string countKey(PrefKeys::checkDayCount.name);
    // With no sign-in counted, the stamp is not read at all and today is the first day.
    diffDay = 0;
    if (prefs.getInt(countKey) >= 1) {
        // Capped at `rewardDay`, so a long absence still reads as 7 by default, enough to end the
        // week: first signed on 30 December and opened on 6 January gives 7.
        diffDay = std::min(daysSinceFirst(prefs, engine::WallClock::of(engine()).now()), rewardDay);
        if (diffDay >= Days) {
            // The week is over: the next sign-in is the first day of a new one.
            for (int i = 0; i < Days; ++i)
                prefs.setInt(recordKey(i), 0);
            // A zero count is what lets Sign accept index 0 again and stamp the new first date.
            prefs.setInt(countKey, 0);
            prefs.save();
            diffDay = 0;
        }
    }
    engine().log().info("签到间隔天数: {}", diffDay);
    for (int i = 0; i < Days; ++i) {
        int& state = checkInRecords[static_cast<std::size_t>(i)];
        state = prefs.getInt(recordKey(i));
        // Later days are marked as waiting in memory only. With `diffDay` 3, indices 4 to 6 become
        // 1, while an unsigned index 2 stays 0 and counts as missed.
        if (i > diffDay && state != 2) state = 1;
    }
    for (std::size_t i = 0; i < checkInButtons.size() && i < checkInRecords.size(); ++i) {
        engine::SceneObject* day = checkInButtons[i].get();
        if (!day) continue;
        const bool today = static_cast<int>(i) == diffDay;
        switch (checkInRecords[i]) {
        case 0:
            if (!today) break; // a missed day keeps the template's look: its make-up button
            show(*day, 3, false);
            show(*day, 4, true);
            show(*day, 5, false);
            break;
        // Today gets here only if a 1 was stored for it, and then still shows its sign-in button.
        case 1:
            show(*day, 3, !today);
            show(*day, 4, today);
            show(*day, 5, false);
            break;
        case 2:
            show(*day, 3, false);
            show(*day, 4, false);
            show(*day, 5, true);
            break;
        default:
            break;
        }
    }
}

void SignPanel::Sign(int day) {
    signId = day - 1;
    engine::PrefStore& prefs = engine().prefs();
    const std::string countKey(PrefKeys::checkDayCount.name);
    // On index 0 any counted sign-in means today is taken. The count decides, not the record, so a
    // renewed stamp cannot pay the first day again even if its record is unsigned.
    if (prefs.getInt(countKey) > 0 && diffDay < 1) {
        AdShow::AdAlert("今日已签到!", "Signed in!");
        return;
    }
    // The day signed is `diffDay`, whichever button was pressed; `day` only sets `signId`.
    int& today = checkInRecords[static_cast<std::size_t>(diffDay)];
    if (today < 2) {
        today = 2;
        // Later days are 1 and today is now 2, so the zeros left are the missed days.
        const auto unsigned_ = std::count(checkInRecords.begin(), checkInRecords.end(), 0);
        engine().log().info("今日签到成功，未签到天数为{}", unsigned_);
        prefs.setInt(countKey, prefs.getInt(countKey) + 1);
        // Only the week's first sign-in sets the stamp; moving it later would shift every day's
        // index.
        if (diffDay == 0)
            prefs.setString(PrefKeys::checkDay.name, engine::WallClock::of(engine()).now().dateText());
        // Saves the count and the stamp along with the records, before the coins are added.
        SaveRecords();
        GetReward(diffDay);
    } else {
        engine().log().plain("今日已签到");
        SaveRecords();
    }
    Redraw();
}

void SignPanel::SaveRecords() {
    engine::PrefStore& prefs = engine().prefs();
    // Waiting is only what a later day shows: stored, it would outlast the day and hide a missed
    // day's make-up button, so a day is kept as signed or not.
    for (int i = 0; i < Days; ++i)
        prefs.setInt(recordKey(i), checkInRecords[static_cast<std::size_t>(i)] == 2 ? 2 : 0);
    prefs.save();
}

void SignPanel::BuSign(int day) {
    signId = day - 1;
    engine().log().info("补签{}", signId);
    const int index = signId;
    // Only a day already past and not signed can be made up; the buttons of other days are
    // covered, and the answer checks again, as the day may have been signed meanwhile.
    if (index < 0 || index >= Days || index >= diffDay ||
        checkInRecords[static_cast<std::size_t>(index)] == 2)
        return;
    // The answer may come after the panel is gone, so the callback holds a Ref and uses the
    // current engine's preferences. It keeps its own `index`, since another press can change
    // `signId`.
    engine::Ref<SignPanel> self = this;
    ClientIdeSystem::Control(ClientIde::Video, "sign", true, [self, index](bool watched) {
        if (!watched) {
            AdShow::AdAlert("观看完整视频才能补签成功!",
                            "Only by watching the complete video can the endorsement be successful!");
            return;
        }
        engine::PrefStore& prefs = engine::Engine::current().prefs();
        // Read from the store rather than the panel, so a second answer for the same day pays
        // nothing.
        if (prefs.getInt(recordKey(index)) == 2) return;
        prefs.setInt(recordKey(index), 2);
        prefs.save();
        GetReward(index);
        // A missing panel skips only the redraw; the day is already stored and paid.
        if (SignPanel* panel = self.get()) panel->Redraw();
    });
}

void SignPanel::GetReward(int index) {
    // Index 0 and any index outside the week pay the first day's 200.
    const int amount = index >= 1 && index < Days ? Rewards[index] : Rewards[0];
    BrawnManager::Instance().AddCoins(amount);
    RefreshCoinDisplays();
    AdShow::AdAlert("恭喜签到获得 " + std::to_string(amount) + " 金币奖励!",
                    "Congratulations on signing get " + std::to_string(amount) + " coin rewards!");
}

REGISTER_COMPONENT(SignPanel,
                   BASE(BasePanel),
                   FIELD(closeBtn),
                   FIELD(checkInButtons),
                   FIELD(diffDay),
                   FIELD(signId),
                   FIELD(rewardDay));
