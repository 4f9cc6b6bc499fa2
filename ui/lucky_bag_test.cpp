// The tap-to-open gift and the lucky-bag rain through their real templates and scenes, with a
// scripted publisher layer: taps that fill the bar, the bar draining, the rain that ends by
// itself, the bags that ask for the video, and the lucky draw the watched video pays.

#include "bridge/client_ide_message.h"
#include "core/brawn_manager.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/text.h"
#include "ui/fd_panel.h"
#include "ui/fdy_panel.h"
#include "ui/main_panel.h"
#include "ui/rain_anime.h"
#include "ui/tips_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_test_support.h"

#include <fstream>
#include <sstream>

namespace {

using Strings = std::vector<std::string>;

// Reads a scene from the game's own assets. A file that does not open gives an empty string here,
// not an error.
std::string gameScene(const std::string& name) {
    std::ifstream in(testing_support::gameAssets() / "scenes" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the two real scenes into the test's data before anything can load them, then starts in
// the main menu, so that the gift and the rain come up over a live menu panel as they do in the
// game.
struct LuckyBags : PanelFlowTest {
    LuckyBags() {
        for (const char* scene : {"LuckyBag", "LuckyBagRain"})
            data.write(std::string("scenes/") + scene + ".json", gameScene(scene));
        e->scenes().loadNow("MainMenu");
    }
    // Scripts the reply to one coming "ADShowVideo": "callMsg" for a watched video, "callFail" for
    // a failed one. Call it before the tap that asks, since the reply has to be waiting by then.
    void answerOperation(bool watched) {
        layer->answerOnce("ADShowVideo",
                          {ClientIdeMessage::ObjectName, watched ? "callMsg" : "callFail", "ok"});
    }
    // Folds both currencies into one number, so a test sees a prize whichever kind the draw picks:
    // 500 coins and 2 brawns count as 2500.
    int worth() { return BrawnManager::Instance().Coins() + 1000 * BrawnManager::Instance().Brawns(); }
    template <class T>
    bool live() {
        return UIManager::Instance().GetPanel<T>() != nullptr;
    }
    // The scene brings the panel up itself, so the panel is looked up only after a quarter second
    // of frames.
    FDPanel& openGift() {
        e->scenes().loadNow("LuckyBag");
        run(0.25f);
        return the(UIManager::Instance().GetPanel<FDPanel>());
    }
    FDYPanel& openRain() {
        e->scenes().loadNow("LuckyBagRain");
        run(0.25f);
        return the(UIManager::Instance().GetPanel<FDYPanel>());
    }
    // The bags falling now.
    std::vector<engine::Button*> bags() {
        std::vector<engine::Button*> falling;
        // Bags are told from the panels' own buttons by their object's name.
        for (engine::Button* b : e->findComponents<engine::Button>())
            if (b->object().name() == "FDBtn") falling.push_back(b);
        return falling;
    }
};

TEST_F(LuckyBags, TheGiftSceneShowsOneLookOverTheMenuAndHoldsTheGameClock) {
    FDPanel& gift = openGift();
    EXPECT_TRUE(live<MainPanel>());
    EXPECT_EQ(e->time().scale(), 0);
    // Counting the active looks catches two shown at once, which checking the chosen one alone
    // would miss.
    int looks = 0;
    for (const auto& look : gift.FdTypeObj)
        looks += the(look).activeSelf() ? 1 : 0;
    EXPECT_EQ(looks, 1);
    EXPECT_TRUE(the(gift.FdTypeObj.at(static_cast<std::size_t>(gift.fdIndex))).activeSelf());
    // Indexed by `fdIndex`, so the order must match the looks in `FdTypeObj`; the test holds for
    // whichever look was picked.
    const char* contexts[] = {"Quick click to help open the lucky bag!",
                              "Quickly click to help open the treasure chest!",
                              "Quickly inflate the balloon to get items!", "Quickly click to get items!"};
    EXPECT_EQ(the(gift.fdContext).text, contexts[gift.fdIndex]);
    EXPECT_EQ(the(gift.fdBtnText).text, "OPEN");
    EXPECT_GE(gift.btnMax, 3);
    EXPECT_LE(gift.btnMax, 7);
    auto closeScale = [&] { return the(the(gift.closeBtn).getComponent<engine::RectLayout>()).scale.x; };
    // With the 0.25 s from openGift this makes 4.75 s, just short of the five. The next two
    // seconds cover the rest of the wait and the bounce-in.
    run(4.5f);
    EXPECT_EQ(closeScale(), 0) << "no way out for five seconds";
    run(2);
    EXPECT_EQ(closeScale(), 1);
    EXPECT_NE(e->findWithTag("FD"), nullptr);
    the(gift.closeBtn).click();
    run(1);
    EXPECT_FALSE(live<FDPanel>());
    EXPECT_EQ(e->findWithTag("FD"), nullptr) << "the offer that brought it goes with it";
    EXPECT_EQ(e->time().scale(), 1);
    EXPECT_TRUE(sent("ADShowVideo").empty());
}

TEST_F(LuckyBags, QuickTapsFillTheBarAndTheWatchedVideoPaysALuckyDraw) {
    FDPanel& gift = openGift();
    // Replaces the panel's own count, which lies between 3 and 7, so that the fractions below are
    // known.
    gift.btnMax = 3;
    engine::Image& bar = the(gift.fdSlider);
    the(gift.openBtn).click();
    the(gift.openBtn).click();
    EXPECT_NEAR(bar.fillAmount, 2.0f / 3, 1e-5f);
    run(0.5f, 0.05f); // untouched, it drains 0.1 every 0.1 s
    // Five drains of 0.1 take the 2 taps down to 1.5; the tolerance allows one drain more or less
    // at the edge of the run.
    EXPECT_NEAR(gift.btnNum, 1.5f, 0.11f);
    EXPECT_NEAR(bar.fillAmount, gift.btnNum / 3, 1e-5f);
    // Two more seconds would drain 2.0, more than the 1.5 or so that is left, so the bar has to
    // stop at zero.
    run(2, 0.05f);
    EXPECT_EQ(gift.btnNum, 0) << "never below empty";

    const int before = worth();
    answerOperation(true);
    for (int i = 0; i < 3; ++i)
        the(gift.openBtn).click();
    EXPECT_EQ(bar.fillAmount, 1);
    the(gift.openBtn).click(); // closing already: no second video
    EXPECT_EQ(sent("ADShowVideo"), Strings{"Random props"});
    run(1);
    EXPECT_FALSE(live<FDPanel>()) << "closed at once";
    EXPECT_GT(worth(), before) << "a lucky prize";
    // By `worth`, the largest prize is 3000 coins or 3 brawns.
    EXPECT_LE(worth(), before + 3000);
    EXPECT_TRUE(live<TipsPanel>());
    EXPECT_EQ(e->time().scale(), 1);
}

// Fills the bar as the paying test does and changes only the reply. No alert is expected, unlike
// the brawn gift, whose failed video raises one.
TEST_F(LuckyBags, AFailedVideoPaysNothingAndSaysNothing) {
    FDPanel& gift = openGift();
    gift.btnMax = 3;
    const int before = worth();
    answerOperation(false);
    for (int i = 0; i < 3; ++i)
        the(gift.openBtn).click();
    run(1);
    EXPECT_EQ(worth(), before);
    EXPECT_TRUE(sent("ADShowAlert").empty());
    EXPECT_FALSE(live<TipsPanel>());
}

TEST_F(LuckyBags, TheRainWithoutTapsEndsAfterTwentySecondsAndPaysNothing) {
    FDYPanel& rain = openRain();
    EXPECT_EQ(e->time().scale(), 0);
    const int before = worth();
    the(rain.openBtn).click();
    EXPECT_FALSE(the(rain.OpenForm).activeSelf());
    EXPECT_TRUE(the(rain.FDYForm).activeSelf());
    run(0.25f);
    RainAnime& drops = the(rain.rainAnime);
    // Two seconds of rain in all: at one bag every 0.4 s that is about 5, give or take one, and
    // the countdown from 20 reads 18.
    run(1.75f);
    EXPECT_GE(bags().size(), 4u) << "one every 0.4 s";
    EXPECT_LE(bags().size(), 6u);
    EXPECT_EQ(the(drops.timeText).text, "18");
    // 19.5 s in, so the panel must still be up; the 1.5 s after it pass the twenty.
    run(17.5f);
    EXPECT_TRUE(live<FDYPanel>());
    run(1.5f);
    EXPECT_FALSE(live<FDYPanel>()) << "over after twenty seconds";
    EXPECT_TRUE(bags().empty()) << "every bag goes with it";
    EXPECT_EQ(e->findWithTag("FDY"), nullptr);
    EXPECT_EQ(worth(), before);
    EXPECT_TRUE(sent("ADShowVideo").empty());
    EXPECT_EQ(e->time().scale(), 1);
}

TEST_F(LuckyBags, TappingEnoughBagsAsksForTheVideoClearsTheRainAndThePrizeFollows) {
    FDYPanel& rain = openRain();
    rain.btnMax = 3;
    const int before = worth();
    the(rain.formBtn).click(); // the bag itself starts the rain too
    // Long enough for about three bags at one every 0.4 s, so the first tap finds one.
    run(1.5f);
    answerOperation(true);
    for (int tap = 0; tap < 3; ++tap) {
        // Taken afresh each round: the frames run after a tap may have removed bags, and pointers
        // kept from before would dangle.
        std::vector<engine::Button*> falling = bags();
        ASSERT_FALSE(falling.empty());
        falling.front()->click();
        run(0.25f);
    }
    EXPECT_EQ(sent("ADShowVideo"), Strings{"Lucky bag rain"});
    run(1);
    EXPECT_FALSE(live<FDYPanel>());
    EXPECT_TRUE(bags().empty());
    EXPECT_GT(worth(), before);
    EXPECT_TRUE(live<TipsPanel>());
}

} // namespace
