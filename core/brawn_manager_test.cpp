/*
 * Checks the profile against the preference store behind it. The tests write through one side and
 * read through the other, using the literal key names, which shows which values are really cached
 * and which are read again. The last test works with a store on disk and opens the file a second
 * time to see what has been saved at each point of nested OneSave holds.
 */
#include "core/brawn_manager.h"

#include "engine/platform/pref_store.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

struct BrawnManagerTest : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    // Instance() works on the current engine, so `e` has to be made before this member.
    BrawnManager& profile = BrawnManager::Instance();
    engine::PrefStore& prefs = e->prefs();
};

} // namespace

TEST_F(BrawnManagerTest, ANewProfileReadsTheStoresAbsentValues) {
    EXPECT_EQ(profile.Coins(), 0);
    EXPECT_EQ(profile.Brawns(), 0);
    // The cache starts at 1, its not-read value, so this 0 comes from the store's missing key.
    EXPECT_EQ(profile.Levels(), 0);
    EXPECT_EQ(profile.GetBrawnsTime(), "");
    EXPECT_EQ(profile.MusicValue(), 0);
    EXPECT_EQ(profile.tempLevelId, 1);
}

TEST_F(BrawnManagerTest, EveryChangeIsWrittenThroughAndSentinelValuesReadTheStoreAgain) {
    profile.AddCoins(30);
    profile.DelCoins(5);
    profile.Brawns(4);
    // 4 + 20 gives 24, well above the maximum of 10 that applies to time's credit.
    profile.AddBrawns(20); // rewards are not capped
    profile.Levels(3);
    EXPECT_EQ(prefs.getInt("TestCoins"), 25);
    EXPECT_EQ(prefs.getInt("TestBrawns"), 24);
    EXPECT_EQ(prefs.getInt("TestLevels"), 3);

    // 0 coins and 1 level are also "not read yet": someone else's write shows through.
    profile.Coins(0);
    prefs.setInt("TestCoins", 9);
    EXPECT_EQ(profile.Coins(), 9);
    prefs.setInt("TestBrawns", 1);
    EXPECT_EQ(profile.Brawns(), 24); // a real cache

    profile.MusicValue(0);
    EXPECT_EQ(profile.MusicValue(), 0);
    prefs.setFloat("GameSoundValue", 0.4f);
    EXPECT_FLOAT_EQ(profile.SoundValue(), 0.4f); // volumes always read the store
}

TEST_F(BrawnManagerTest, LevelProgress) {
    struct Case {
        int levels;
        int afterNext;
        int afterSkip;
    };
    // The cases sit on both sides of the skip limit: 11 still moves to 12, while 12 and 13 stay
    // put under SkipLevel and move on under NextLevel.
    for (Case c : {Case{1, 2, 2}, Case{11, 12, 12}, Case{12, 13, 12}, Case{13, 14, 13}}) {
        profile.Levels(c.levels);
        profile.NextLevel();
        EXPECT_EQ(profile.Levels(), c.afterNext) << c.levels;
        // NextLevel has changed the level, so the starting value is set again before the skip is
        // tried.
        profile.Levels(c.levels);
        profile.SkipLevel();
        EXPECT_EQ(profile.Levels(), c.afterSkip) << c.levels;
    }
}

TEST_F(BrawnManagerTest, TimeCreditFillsUpToTheMaximumAndNeverTakesRewardsAway) {
    struct Case {
        int brawns;
        int credit;
        int after;
    };
    // In turn: below the maximum, exactly on it, cut at it (8 + 4), already full, and above it,
    // where the count of 14 must survive.
    for (Case c : {Case{3, 4, 7}, Case{5, 5, 10}, Case{8, 4, 10}, Case{10, 1, 10}, Case{14, 2, 14}}) {
        profile.Brawns(c.brawns);
        profile.AddBrawnByTime(c.credit);
        EXPECT_EQ(profile.Brawns(), c.after) << c.brawns << "+" << c.credit;
        EXPECT_EQ(prefs.getInt("TestBrawns"), c.after);
    }
}

TEST_F(BrawnManagerTest, AStampThatDoesNotReadCountsAsNow) {
    engine::LocalDateTime now{2026, 12, 22, 10, 0, 0};
    profile.GetBrawnsTime("2026-12-22 09:55:00");
    EXPECT_EQ(profile.BrawnsStamp(now), (engine::LocalDateTime{2026, 12, 22, 9, 55, 0}));
    EXPECT_EQ(prefs.getString("TestBrawnsTime"), "2026-12-22 09:55:00");
    // Another date format, no date at all, and the right shape with impossible numbers.
    for (const char* damaged : {"12/22/2026 9:55:00 AM", "garbage", "9999-99-99 99:99:99"}) {
        profile.GetBrawnsTime(damaged);
        // Clears earlier lines, so the one counted below belongs to this stamp.
        e->log().clearCaptured();
        EXPECT_EQ(profile.BrawnsStamp(now), now) << damaged;
        EXPECT_EQ(e->log().captured().size(), 1u);
    }
}

TEST(BrawnManagerSaveTest, ChangesUnderOneSaveLandTogetherWhenItEnds) {
    testing_support::TempFolder data;
    auto e = testing_support::makeTestEngine({.dataDir = data.path()});
    BrawnManager& profile = BrawnManager::Instance();
    engine::Log log;
    log.setQuiet(true);
    // Opens a new store on the same file for each look, so it sees what is on disk and not what
    // `e` holds in memory; -1 means the key is not there.
    auto onDisk = [&](const char* key) {
        return engine::PrefStore(data.path() / "prefs.db", log).getInt(key, -1);
    };
    {
        BrawnManager::OneSave together(profile);
        profile.Brawns(4);
        {
            // Its end lowers the count from 2 to 1, so neither the stamp nor the coins set
            // afterwards are saved yet.
            BrawnManager::OneSave inner(profile);
            profile.GetBrawnsTime("2026-12-24 20:00:00");
        }
        profile.Coins(7);
        // Flushing must not get round the hold: the brawns are in the store by now, but no save
        // has been asked for.
        ASSERT_TRUE(e->prefs().flush());
        EXPECT_EQ(onDisk("TestBrawns"), -1); // held until the outer one ends
    }
    ASSERT_TRUE(e->prefs().flush());
    EXPECT_EQ(onDisk("TestBrawns"), 4);
    EXPECT_EQ(onDisk("TestCoins"), 7);
    profile.Coins(8); // saved at once again
    ASSERT_TRUE(e->prefs().flush());
    EXPECT_EQ(onDisk("TestCoins"), 8);
}
