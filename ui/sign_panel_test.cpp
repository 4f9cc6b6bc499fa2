// The sign-in calendar through its real template and the scripted publisher layer, on a held
// wall clock: day by day across a year's end, a missed day made up for a video, a day already
// taken, and stamps that read back exactly or cannot mint anything.

#include "core/brawn_manager.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "engine/platform/wall_clock.h"
#include "engine/widgets/button.h"
#include "ui/sign_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"

namespace {

using engine::LocalDateTime;
using Strings = std::vector<std::string>;

struct SignIn : PanelFlowTest {
    SignIn() {
        e->scenes().loadNow("MainMenu");
        day(LocalDateTime{2026, 12, 30, 9, 0, 0});
    }
    void day(const LocalDateTime& when) { engine::WallClock::of(*e).hold(when); }
    SignPanel& open() { return reopen<SignPanel>(); }
    int coins() { return BrawnManager::Instance().Coins(); }
    // Which of children 3 (waiting), 4 (today) and 5 (signed) the day shows, as "345" with a dash
    // for each hidden one; "base" for the template's own look (a missed day).
    static std::string looks(SignPanel& panel, int dayNumber) {
        engine::SceneObject& day = the(panel.checkInButtons.at(static_cast<std::size_t>(dayNumber - 1)));
        std::string shown;
        for (std::size_t child : {3u, 4u, 5u})
            shown += day.child(child)->activeSelf() ? static_cast<char>('0' + child) : '-';
        return shown == "---" ? "base" : shown;
    }
    static engine::Button& button(SignPanel& panel, int dayNumber, const char* path) {
        return the(the(the(panel.checkInButtons.at(static_cast<std::size_t>(dayNumber - 1))).findChild(path))
                       .getComponent<engine::Button>());
    }
};

TEST_F(SignIn, DayByDayWithAMissedDayMadeUpAndADayAlreadyTaken) {
    SignPanel* panel = &open();
    EXPECT_EQ(looks(*panel, 1), "-4-");
    EXPECT_EQ(looks(*panel, 2), "3--");
    button(*panel, 1, "Today").click();
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(e->prefs().getString("checkDay"), "2026-12-30");
    EXPECT_EQ(e->prefs().getInt("checkDayCount"), 1);
    EXPECT_EQ(looks(*panel, 1), "--5");
    panel->Sign(1); // the same day again
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(sent("ADShowAlert"),
              (Strings{"Congratulations on signing get 200 coin rewards!", "Signed in!"}));

    day({2026, 12, 31, 23, 59, 0});
    panel = &open();
    EXPECT_EQ(panel->diffDay, 1);
    button(*panel, 2, "Today").click();
    EXPECT_EQ(coins(), 600);
    EXPECT_EQ(e->prefs().getString("checkDay"), "2026-12-30") << "the first day's stamp stays";

    day({2027, 1, 2, 0, 1, 0}); // the 1st missed
    panel = &open();
    EXPECT_EQ(panel->diffDay, 3);
    EXPECT_EQ(looks(*panel, 3), "base") << "missed: its make-up button";
    EXPECT_EQ(looks(*panel, 4), "-4-");
    EXPECT_EQ(looks(*panel, 5), "3--");
    button(*panel, 4, "Today").click();
    EXPECT_EQ(coins(), 1300);
    EXPECT_EQ(e->prefs().getInt("checkDayCount"), 3);

    answerVideo(false);
    button(*panel, 3, "Prize/MakeUp").click();
    run(0.5f);
    EXPECT_EQ(coins(), 1300);
    EXPECT_EQ(sent("ADShowAlert").back(),
              "Only by watching the complete video can the endorsement be successful!");
    answerVideo(true);
    button(*panel, 3, "Prize/MakeUp").click();
    run(0.5f);
    EXPECT_EQ(sent("TestADShowVideo"), (Strings{"sign", "sign"}));
    EXPECT_EQ(coins(), 1900) << "day 3 pays 600";
    EXPECT_EQ(looks(*panel, 3), "--5");
    EXPECT_EQ(e->prefs().getInt("checkDayCount"), 3) << "a make-up is no sign-in of today";
    panel->BuSign(3); // taken already: no video is asked for
    panel->BuSign(5); // not missed yet
    EXPECT_EQ(sent("TestADShowVideo").size(), 2u);
    EXPECT_EQ(coins(), 1900);

    // A new panel reads the same calendar back.
    panel = &open();
    EXPECT_EQ(looks(*panel, 1) + looks(*panel, 2) + looks(*panel, 3) + looks(*panel, 4), "--5--5--5--5");
}

TEST_F(SignIn, AStampThatDoesNotReadOrLiesAheadMintsNothing) {
    for (const char* stamp : {"2027-03-01", "30/12/2026", "2026-12-30 25:00:00", ""}) {
        SCOPED_TRACE(stamp);
        BrawnManager::Instance().Coins(0);
        e->prefs().setInt("checkDayCount", 2);
        e->prefs().setString("checkDay", stamp);
        SignPanel& panel = open();
        EXPECT_EQ(panel.diffDay, 0);
        panel.Sign(1);
        panel.Sign(2);
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(sent("ADShowAlert").back(), "Signed in!");
        EXPECT_EQ(e->prefs().getString("checkDay"), "2026-12-30") << "written afresh";
    }
    // From there the calendar goes on: tomorrow is day 2.
    day({2026, 12, 31, 8, 0, 0});
    SignPanel& panel = open();
    EXPECT_EQ(panel.diffDay, 1);
    panel.Sign(2);
    EXPECT_EQ(coins(), 400);
}

TEST_F(SignIn, AWeekAfterItsFirstDayANewWeekStarts) {
    open().Sign(1);
    day({2027, 1, 6, 9, 0, 0}); // day 8
    SignPanel& panel = open();
    EXPECT_EQ(panel.diffDay, 0);
    EXPECT_EQ(looks(panel, 1), "-4-");
    panel.Sign(1);
    EXPECT_EQ(coins(), 400);
    EXPECT_EQ(e->prefs().getString("checkDay"), "2027-01-06");
    EXPECT_EQ(e->prefs().getInt("checkDayCount"), 1);
}

} // namespace
