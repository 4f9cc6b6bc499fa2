// The objective at the top of every mission keeps to the band between the HUD's columns, in
// English and in Chinese, on a landscape phone's screen and on the desktop window: a long line is
// broken into rows, and no row is wider than the band.

#include "bridge/language_manager.h"
#include "engine/core/engine.h"
#include "engine/data/scene_manager.h"
#include "engine/overlay/overlay_draw.h"
#include "missions/mission_objective.h"
#include "missions/objective_line.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace engine;

struct Screen {
    int width;
    int height;
};

// Each case gets its level, language and screen from the parameter and builds its own engine; only
// the static language setting outlives a case.
class EachLevelAndScreen : public ::testing::TestWithParam<std::tuple<int, Language, Screen>> {
protected:
    // Runs even when an ASSERT has ended the test early, so a Chinese case can't leave its
    // language set for the next test.
    void TearDown() override { LanguageManager::mLanguage = Language::English; }
};

TEST_P(EachLevelAndScreen, TheObjectiveKeepsBetweenTheHudColumns) {
    const auto [level, language, screen] = GetParam();
    // Set before the scene loads, because the objective's line is written at its start.
    LanguageManager::mLanguage = language;
    auto e = testing_support::makeTestEngine();
    testing_support::openScreen(*e, screen.width, screen.height);
    ASSERT_TRUE(e->scenes().loadNow("Level" + std::to_string(level)));
    testing_support::runFrames(*e, 3);
    const auto* objective = e->findComponent<MissionObjective>();
    ASSERT_NE(objective, nullptr);
    const auto& rows = objective->line().rows();
    ASSERT_FALSE(rows.empty()) << "no objective shown";
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const float band = ObjectiveLine::bandWidth(w, h);
    std::string whole;
    for (const ObjectiveLine::Row& row : rows) {
        // Measured at the text size for this same screen; EXPECT rather than ASSERT, so each row
        // that is too wide gets reported.
        EXPECT_LE(overlay::textSize(row.text, ObjectiveLine::textSize(w, h)).x, band) << row.text;
        whole += row.text;
    }
    EXPECT_LE(rows.size(), 3u) << "the objective should be said in fewer words";
    const std::string& text =
        language == Language::Chinese ? objective->objectiveChinese : objective->objective;
    // The six are bytes, not characters: six English letters, but two Chinese characters at three
    // UTF-8 bytes each. Only the start is compared, so spaces lost at later row breaks do not
    // matter.
    EXPECT_EQ(whole.find(text.substr(0, 6)), 0u) << "the rows start with the objective";
}

// GoogleTest needs unique names of letters, digits and underscores, such as Level1English1280x720.
std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Language, Screen>>& info) {
    const auto& [level, language, screen] = info.param;
    return "Level" + std::to_string(level) + (language == Language::Chinese ? "Chinese" : "English") +
           std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

// Range leaves out its end, so levels 1 to 12 run: 12 × 2 languages × 2 screens = 48 cases.
INSTANTIATE_TEST_SUITE_P(Missions, EachLevelAndScreen,
                         ::testing::Combine(::testing::Range(1, 13),
                                            ::testing::Values(Language::English, Language::Chinese),
                                            ::testing::Values(Screen{1280, 720}, Screen{2340, 1080})),
                         caseName);

} // namespace
