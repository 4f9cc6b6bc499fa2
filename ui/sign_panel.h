#pragma once
// The seven-day sign-in calendar. Days count from the first sign-in ("checkDay", its date, and
// "checkDayCount", the sign-ins made); today is day `diffDay` + 1. Each day object shows its
// child 3 (waiting), 4 (today: the sign-in button) or 5 (signed) by its state; a missed day shows
// the template's own look, whose make-up button pays that day for a rewarded video.
//
// Day states ("CheckInRecord"+i): 0 not signed, 1 waiting, 2 signed. A week ends seven days
// after its first sign-in, and the next sign-in starts a new one. A date stamp that does not read,
// or one from a later day than today (the clock was set back), counts as today and is written
// afresh: it mints nothing, and the calendar goes on from there.

#include "engine/core/ref.h"
#include "ui/base_panel.h"

#include <array>

namespace engine {
class Button;
}

class SignPanel : public BasePanel {
public:
    engine::Ref<engine::Button> closeBtn;
    std::vector<engine::Ref<engine::SceneObject>> checkInButtons; // the seven days
    std::array<int, 7> checkInRecords{};                          // their states
    int diffDay = 0; // today's index: whole days since the first sign-in
    int signId = 0;  // index of the day last signed or asked for
    int rewardDay = 7;

    // Signs today in (`day` is the pressed day's number, 1..7; today's is the only one shown).
    void Sign(int day);
    // Asks for the "sign" video; watched, it signs the missed day `day` (1..7) in.
    void BuSign(int day);
    // Pays the coins of day index `index` (0..6) and says so.
    static void GetReward(int index);

    void Init() override;
    void ShowPanel() override; // pop-in; placement "107"
    void HidePanel(std::function<void()> cellBack) override;

private:
    void Redraw();
    void SaveRecords();
    bool bound_ = false;
};
