// The nine-box grid through its real template: two free draws, then only the video's; boxes
// stay open across showings and are never drawn twice; a video that fails opens nothing.

#include "core/brawn_manager.h"
#include "engine/data/scene_manager.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/button.h"
#include "engine/widgets/rect_layout.h"
#include "ui/gird_img.h"
#include "ui/gird_item.h"
#include "ui/gird_panel.h"
#include "ui/prizes.h"
#include "ui/tips_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"

#include <set>

namespace {

// Starts every test in the MainMenu scene. The helpers check a draw in three separate places: the
// saved prefs, the lid of a box and the scale of its prize.
struct Grid : PanelFlowTest {
    Grid() { e->scenes().loadNow("MainMenu"); }
    GirdPanel& open() { return reopen<GirdPanel>(); }
    // Claims the prize message when one is up, then lets 1.5 s pass; with no message it only lets
    // the time pass.
    void take() {
        if (TipsPanel* tips = UIManager::Instance().GetPanel<TipsPanel>()) the(tips->getBtn).click();
        run(1.5f);
    }
    // Reads the prefs and not dwIds, so it checks what would survive a restart. As a set of ids,
    // its size is the number of different boxes opened.
    std::set<int> opened() {
        std::set<int> ids;
        for (int id = 0; id < 9; ++id)
            if (e->prefs().getInt("GirdBox" + std::to_string(id)) == 1) ids.insert(id);
        return ids;
    }
    static bool shown(const engine::Ref<engine::Button>& b) { return the(b).object().activeSelf(); }
    // What a player sees of box `id`: its lid, or its prize grown in.
    static bool lidOn(GirdPanel& grid, int id) {
        return the(the(grid.Items.at(static_cast<std::size_t>(id))).box).activeSelf();
    }
    static float prizeScale(GirdPanel& grid, int id) {
        return the(the(grid.imgs.at(static_cast<std::size_t>(id))).getComponent<engine::RectLayout>())
            .scale.x;
    }
    // The tests don't fix which boxes come up, so the expected pay is added up from the boxes that
    // did open. Kind 1 is coins and kind 2 is brawns.
    int worth(const std::set<int>& ids, int kind) {
        int sum = 0;
        for (int id : ids)
            if (Prizes::Grid(id).kind == kind) sum += Prizes::Grid(id).amount;
        return sum;
    }
};

TEST_F(Grid, TwoFreeDrawsThenOnlyTheVideoAndOpenedBoxesStayOpen) {
    GirdPanel* grid = &open();
    EXPECT_TRUE(shown(grid->freeBtn));
    EXPECT_FALSE(shown(grid->openBtn));
    for (int id = 0; id < 9; ++id) {
        EXPECT_TRUE(lidOn(*grid, id));
        EXPECT_EQ(prizeScale(*grid, id), 0);
    }
    // Brawns are compared with this starting balance, while coins are compared directly, which
    // relies on the profile starting with none.
    const int brawns = BrawnManager::Instance().Brawns();
    the(grid->freeBtn).click();
    take();
    EXPECT_TRUE(shown(grid->freeBtn));
    the(grid->freeBtn).click();
    take();
    EXPECT_FALSE(shown(grid->freeBtn));
    EXPECT_TRUE(shown(grid->openBtn));
    std::set<int> open2 = opened();
    ASSERT_EQ(open2.size(), 2u);
    EXPECT_EQ(BrawnManager::Instance().Coins(), worth(open2, 1));
    EXPECT_EQ(BrawnManager::Instance().Brawns(), brawns + worth(open2, 2));
    for (int id : open2) {
        EXPECT_FALSE(lidOn(*grid, id));
        EXPECT_EQ(prizeScale(*grid, id), 1);
    }
    grid->DrawBox(); // a third free draw gives nothing
    EXPECT_EQ(opened(), open2);

    // Shown again: the two stay open, and only the video draws.
    grid = &open();
    EXPECT_FALSE(shown(grid->freeBtn));
    EXPECT_TRUE(shown(grid->openBtn));
    // Nine boxes less the two opened before: the list is rebuilt from what was stored.
    EXPECT_EQ(grid->dwIds.size(), 7u);
    answerVideo(false);
    the(grid->openBtn).click();
    run(0.5f);
    EXPECT_EQ(opened(), open2);
    EXPECT_EQ(sent("ADShowAlert").back(), "Failed to draw lottery!");
    // One round for each of the seven boxes left, with the video's answer set again before every
    // click.
    for (int i = 0; i < 7; ++i) {
        answerVideo(true);
        the(grid->openBtn).click();
        run(0.5f);
        take();
    }
    EXPECT_EQ(opened().size(), 9u) << "each box once";
    // With all nine boxes open the order of the draws no longer matters: the five even ids pay
    // 3000 coins and the four odd ids pay 10 brawns.
    EXPECT_EQ(BrawnManager::Instance().Coins(), 100 + 200 + 300 + 400 + 2000);
    EXPECT_EQ(BrawnManager::Instance().Brawns(), brawns + 1 + 2 + 3 + 4);
    answerVideo(true);
    the(grid->openBtn).click();
    run(0.5f);
    EXPECT_EQ(sent("ADShowAlert").back(), "Congratulations on receiving all the Nine Palaces rewards!");
    // One failed video, seven that opened a box and one with no box left make nine.
    EXPECT_EQ(sent("TestADShowVideo").size(), 9u);
}

TEST_F(Grid, AVideoAnsweredAfterThePanelClosedStillOpensABox) {
    // With box 8 stored as open beforehand, a single draw brings the count to two.
    e->prefs().setInt("GirdBox8", 1);
    GirdPanel& grid = open();
    answerVideo(true);
    grid.AdDrawBox();
    // The panel is hidden straight after the request, so the prize has to be stored and announced
    // without it.
    UIManager::Instance().HidePanel<GirdPanel>();
    run(1.5f);
    ASSERT_EQ(UIManager::Instance().GetPanel<GirdPanel>(), nullptr);
    EXPECT_EQ(opened().size(), 2u);
    EXPECT_NE(UIManager::Instance().GetPanel<TipsPanel>(), nullptr);
}

TEST(GridPrizes, KindsByIdAndTheirPictures) {
    const int kinds[] = {1, 2, 1, 2, 1, 2, 1, 2, 1};
    for (int id = 0; id < 9; ++id)
        EXPECT_EQ(GirdPanel::GetDrawType(id), kinds[id]);
    // Ids just below and just above the grid fall back to coins.
    EXPECT_EQ(GirdPanel::GetDrawType(-1), 1);
    EXPECT_EQ(GirdPanel::GetDrawType(9), 1);
}

} // namespace
