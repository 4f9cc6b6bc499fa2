/*
 * Checks that one plain and one error line are kept in the order written even while quiet, and
 * that clearing leaves nothing for the text search to match.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, CapturesPlainAndErrorLinesInUtf8) {
    engine::Log log;
    log.setQuiet(true);
    log.setCapture(true);
    log.info("体力不足 {}", 0);
    log.fail("读取失败: {}", "prefs.db");
    ASSERT_EQ(log.captured().size(), 2u);
    EXPECT_EQ(log.captured()[0].level, engine::Log::Level::Plain);
    EXPECT_EQ(log.captured()[0].text, "体力不足 0");
    EXPECT_EQ(log.captured()[1].level, engine::Log::Level::Error);
    EXPECT_TRUE(log.contains("读取失败: prefs.db"));
    log.clearCaptured();
    EXPECT_FALSE(log.contains("读取"));
}

} // namespace
