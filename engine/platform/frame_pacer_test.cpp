// The pacer's waits on a made-up clock: frames that come early wait for their slot, frames that
// waited for the display themselves or came late wait for nothing.

#include "engine/platform/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacerTest, EarlyFramesWaitForTheirSlotAndLateOnesStartAfresh) {
    FramePacer pacer(100); // 10 ms a frame
    const FramePacer::Clock::time_point t0{};
    struct Case {
        std::chrono::microseconds shownAt, expectedWait;
    };
    const Case cases[] = {
        {0us, 0us},        // the first frame
        {1000us, 9000us},  // a frame that took 1 ms waits for its slot at 10 ms
        {11000us, 9000us}, // the slot after: 20 ms
        {30500us, 0us},    // late: counted afresh from here, next slot 40.5 ms
        {40000us, 0us},    // half a millisecond early: the swap waited for the display
        {45000us, 5000us}, // next slot 50 ms
    };
    for (const Case& c : cases)
        EXPECT_EQ(pacer.waitAfterFrame(t0 + c.shownAt), c.expectedWait)
            << "shown at " << c.shownAt.count() << " us";
}

TEST(FramePacerTest, NoRateNeverWaits) {
    for (double rate : {0.0, -5.0}) {
        FramePacer pacer(rate);
        const FramePacer::Clock::time_point t0{};
        for (auto at : {0us, 10us, 20us})
            EXPECT_EQ(pacer.waitAfterFrame(t0 + at), FramePacer::Clock::duration::zero());
    }
}

} // namespace
