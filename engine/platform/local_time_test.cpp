/*
 * Checks that dates survive the trip through text and through seconds, that other spellings are
 * refused, and that the wall clock obeys hold, advance, follow and release. The clock tests drive
 * a test engine by hand, and their expected values rest on 60 frames making one second.
 */
#include "engine/platform/local_time.h"
#include "engine/platform/wall_clock.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using engine::LocalDateTime;

TEST(LocalTimeTest, TextReadsBackExactly) {
    // The samples include a leap day and the last second of a year.
    for (LocalDateTime t : {LocalDateTime{2026, 12, 22, 21, 5, 7}, LocalDateTime{2024, 2, 29, 0, 0, 0},
                            LocalDateTime{1999, 12, 31, 23, 59, 59}}) {
        EXPECT_EQ(LocalDateTime::parse(t.text()), t);
        EXPECT_EQ(LocalDateTime::parse(t.dateText()), t.date());
        EXPECT_EQ(LocalDateTime::fromTotalSeconds(t.totalSeconds()), t);
    }
    EXPECT_EQ((LocalDateTime{2026, 1, 2, 3, 4, 5}).text(), "2026-01-02 03:04:05");
}

TEST(LocalTimeTest, RefusesTextThatIsNoDate) {
    // Each entry breaks one rule or more, such as missing seconds, hour 24 or a trailing space.
    // The full-width digits take several bytes each in UTF-8, so the byte-wise digit test refuses
    // them.
    for (const char* bad :
         {"", "2026-12-22 21:05", "2026/12/22", "2026-13-01", "2025-02-29", "2026-12-22 24:00:00",
          "2026-12-22 21:05:07 ", "12/22/2026 9:05:07 PM", "２０２６-12-22", "2026-12-22T21:05:07"})
        EXPECT_FALSE(LocalDateTime::parse(bad)) << bad;
}

TEST(LocalTimeTest, CountsCalendarDaysAndSpans) {
    LocalDateTime late{2026, 12, 31, 23, 59, 0};
    LocalDateTime early{2027, 1, 1, 0, 1, 0};
    // Two minutes apart, yet one calendar day, because only the dates count.
    EXPECT_EQ(engine::calendarDaysBetween(late, early), 1);
    EXPECT_EQ(engine::calendarDaysBetween(early, late), -1);
    EXPECT_EQ(early.totalSeconds() - late.totalSeconds(), 120);
    // 2024 is a leap year, so 29 February lies between the two dates.
    EXPECT_EQ(engine::calendarDaysBetween({2024, 2, 28}, {2024, 3, 1}), 2);
    EXPECT_EQ(late.plusSeconds(60), (LocalDateTime{2027, 1, 1, 0, 0, 0}));
}

TEST(WallClockTest, HeldClockMovesOnlyWhenAdvanced) {
    auto e = testing_support::makeTestEngine();
    auto& clock = engine::WallClock::of(*e);
    clock.hold({2026, 6, 1, 12, 0, 0});
    // 301 seconds are five minutes and one second.
    clock.advance(301);
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 6, 1, 12, 5, 1}));
    clock.release();
    EXPECT_GT(clock.now().year, 2000);
}

TEST(WallClockTest, FollowedClockMovesWithTheFrameClock) {
    auto e = testing_support::makeTestEngine();
    auto& clock = engine::WallClock::of(*e);
    // If these 30 frames counted towards the followed time, the second would turn 30 frames too
    // early and the check after the next 59 would fail.
    testing_support::runFrames(*e, 30); // half a second before it starts
    clock.follow({2026, 6, 1, 23, 59, 59});
    testing_support::runFrames(*e, 59);
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 6, 1, 23, 59, 59})); // not yet a whole second
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 6, 2, 0, 0, 0}));
    e->time().setScale(0); // a paused game: the wall clock still runs
    testing_support::runFrames(*e, 120);
    clock.advance(60);
    // 120 frames add two seconds and the advance adds 60, so the clock stands 62 seconds past
    // midnight.
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 6, 2, 0, 1, 2}));
    clock.hold({2026, 1, 1, 0, 0, 0});
    // Holding ends the following, so these two seconds of frames must leave the clock still.
    testing_support::runFrames(*e, 120);
    EXPECT_EQ(clock.now(), (LocalDateTime{2026, 1, 1, 0, 0, 0}));
}
