// The prize wheel through its real template: its cost, where it stops for each prize, the coin
// gift when coins are short, and the video's five spins, each waiting for its prize to be taken.

#include "core/brawn_manager.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/text.h"
#include "ui/get_coins_panel.h"
#include "ui/prizes.h"
#include "ui/tips_panel.h"
#include "ui/turn_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"

#include <cmath>
#include <map>

namespace {

// Opens the wheel in the main menu and gives the pop-in half a second before a test touches it.
struct Wheel : PanelFlowTest {
    Wheel() { e->scenes().loadNow("MainMenu"); }
    TurnPanel& open() {
        TurnPanel& wheel = the(UIManager::Instance().ShowPanel<TurnPanel>());
        run(0.5f);
        return wheel;
    }
    BrawnManager& profile() { return BrawnManager::Instance(); }
    // The wheel's angle, 0..360.
    static float angle(TurnPanel& wheel) {
        // fmod keeps the sign of the angle, and the wheel turns backwards: -1710 leaves -270,
        // which becomes 90.
        const float z = std::fmod(the(wheel.turnTable).rotation, 360.0f);
        return z < 0 ? z + 360 : z;
    }
    // Collects the prize through the notice's own button, then gives the notice a second to go
    // away.
    void take() {
        the(the(UIManager::Instance().GetPanel<TipsPanel>()).getBtn).click();
        run(1);
    }
};

TEST(WheelPrizes, TheTableOfTheThreeDraws) {
    // wheel id, its prize; the grid's id is one less, and the lucky bags draw the first six.
    const Prize expected[] = {{1, 100}, {2, 1}, {1, 200}, {2, 2}, {1, 300}, {2, 3}, {1, 400}, {2, 4}};
    // Wheel ids start at 1 and grid and lucky-bag ids at 0, so wheel id 3 is compared with grid id
    // 2 and lucky-bag id 2.
    for (int id = 1; id <= 8; ++id) {
        const Prize p = Prizes::Wheel(id);
        EXPECT_EQ(p.kind, expected[id - 1].kind) << id;
        EXPECT_EQ(p.amount, expected[id - 1].amount) << id;
        EXPECT_EQ(Prizes::Grid(id - 1).amount, p.amount);
        if (id <= 6) {
            EXPECT_EQ(Prizes::LuckyDraw(id - 1).amount, p.amount);
        }
    }
    // The grid has one prize more than the wheel, at id 8; ids outside a table give amount 0.
    EXPECT_EQ(Prizes::Grid(8).amount, 2000);
    for (int outside : {-1, 9})
        EXPECT_EQ(Prizes::Grid(outside).amount, 0);
    EXPECT_EQ(Prizes::LuckyDraw(6).amount, 0);
}

TEST_F(Wheel, APaidSpinCostsItsPriceStopsOnItsPrizeAndPaysIt) {
    profile().Coins(450);
    TurnPanel& wheel = open();
    EXPECT_EQ(wheel.drawPrice, 200);
    EXPECT_EQ(the(wheel.price).text, "X200");
    std::map<int, int> seen;
    for (int spin = 0; spin < 40; ++spin) {
        // The balance is set anew for each spin, so the price always leaves 450 - 200 = 250
        // whatever was won before.
        profile().Coins(450);
        const int brawns = profile().Brawns();
        the(wheel.coinDrawBtn).click();
        EXPECT_EQ(profile().Coins(), 250);
        EXPECT_FALSE(the(wheel.coinDrawBtn).interactable) << "no second spin while it turns";
        EXPECT_FALSE(the(wheel.closeBtn).interactable);
        // The back key is pressed in mid-spin on purpose; the last check of this test shows that
        // the panel survived it.
        wheel.OnBack();
        run(2);
        EXPECT_EQ(profile().Coins(), 250) << "paid when it stops";
        // Together with the 2 seconds above this makes 4.25, just past the 4 seconds of a spin, so
        // the prize has been paid but not yet collected.
        run(2.25f);
        const Prize prize = Prizes::Wheel(wheel.dwId);
        ++seen[wheel.dwId];
        // The stop angle follows from the id alone: id 1 stops at 0 degrees and id 7 at 270.
        EXPECT_NEAR(angle(wheel), std::fmod(45.0f * static_cast<float>(wheel.dwId - 1), 360.0f), 0.01f);
        EXPECT_EQ(profile().Coins(), 250 + (prize.kind == 1 ? prize.amount : 0));
        EXPECT_EQ(profile().Brawns(), brawns + (prize.kind == 2 ? prize.amount : 0));
        take();
        EXPECT_TRUE(the(wheel.coinDrawBtn).interactable);
    }
    EXPECT_EQ(seen.size(), 7u) << "every prize but the four brawns comes up";
    EXPECT_EQ(seen.count(8), 0u);
    EXPECT_NE(UIManager::Instance().GetPanel<TurnPanel>(), nullptr) << "the back key waited for the spins";
}

TEST_F(Wheel, TooFewCoinsOpenTheCoinGiftAndSpinNothing) {
    // One coin below the price of 200, the closest case that must be refused.
    profile().Coins(199);
    TurnPanel& wheel = open();
    the(wheel.coinDrawBtn).click();
    EXPECT_NE(UIManager::Instance().GetPanel<GetCoinsPanel>(), nullptr);
    EXPECT_EQ(profile().Coins(), 199);
    // The refusal comes before the spin locks the buttons, so they stay usable.
    EXPECT_TRUE(the(wheel.coinDrawBtn).interactable);
}

TEST_F(Wheel, TheVideoGivesFiveSpinsEachWaitingForItsPrize) {
    TurnPanel& wheel = open();
    answerVideo(false);
    the(wheel.adDrawBtn).click();
    run(0.5f);
    EXPECT_EQ(sent("ADShowAlert"), std::vector<std::string>{"Lottery failed!"});
    EXPECT_TRUE(the(wheel.adDrawBtn).interactable);

    answerVideo(true);
    the(wheel.adDrawBtn).click();
    run(0.5f);
    // The expected totals are added up from the drawn ids and compared with the profile only after
    // the last spin.
    int coins = 0, brawns = profile().Brawns();
    for (int spin = 0; spin < 5; ++spin) {
        EXPECT_FALSE(the(wheel.adDrawBtn).interactable) << spin;
        run(4);
        // dwId keeps its value until the next spin starts, and that waits for take().
        const Prize prize = Prizes::Wheel(wheel.dwId);
        (prize.kind == 1 ? coins : brawns) += prize.amount;
        // Three idle seconds show that the notice stays open and does not let the next spin begin
        // by itself.
        run(3);
        EXPECT_NE(UIManager::Instance().GetPanel<TipsPanel>(), nullptr) << "waits for the prize to be taken";
        take();
    }
    EXPECT_EQ(profile().Coins(), coins);
    EXPECT_EQ(profile().Brawns(), brawns);
    // Longer than a whole spin, so a sixth one would have stopped and opened its notice by now.
    run(6);
    EXPECT_EQ(UIManager::Instance().GetPanel<TipsPanel>(), nullptr) << "no sixth spin";
    EXPECT_FALSE(wheel.Drawflag);
    EXPECT_TRUE(the(wheel.adDrawBtn).interactable);
    // One request for the failed video and one for the watched one: five spins cost a single
    // video.
    EXPECT_EQ(sent("TestADShowVideo"), (std::vector<std::string>{"Draws", "Draws"}));
}

} // namespace
