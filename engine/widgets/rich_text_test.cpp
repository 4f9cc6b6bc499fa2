// Colour markup: which runs of which colours a text gives, malformed markup included.

#include "engine/widgets/rich_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Must differ from white, or the case with an open white tag would give one merged run instead of
// two. Alpha 1 leaves the alpha of markup colours as written.
const Color Base{0.9f, 0.9f, 0.9f, 1};
// Repeats the parser's own orange, whose table is local to its source file.
const Color Orange{1, 0.647f, 0, 1};

// One input, the runs expected from it in order, and whether a problem must be reported.
struct Case {
    std::string text;
    std::vector<TextRun> runs;
    bool malformed;

    // GoogleTest finds this by argument-dependent lookup and shows the markup in its messages.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, GiveTheseRuns) {
    const Case& c = GetParam();
    RichText parsed = parseRichText(c.text, Base);
    // Ends the test on a mismatch, since the loop indexes the parsed runs by the expected count.
    ASSERT_EQ(parsed.runs.size(), c.runs.size()) << c.text;
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        EXPECT_EQ(parsed.runs[i].text, c.runs[i].text) << c.text << " run " << i;
        const Color &got = parsed.runs[i].color, &want = c.runs[i].color;
        // The tolerance is below one 8-bit step (1/255 is about 0.0039), so a channel off by a
        // single step still fails.
        EXPECT_NEAR(got.r, want.r, 0.003f) << c.text << " run " << i;
        EXPECT_NEAR(got.g, want.g, 0.003f) << c.text << " run " << i;
        EXPECT_NEAR(got.b, want.b, 0.003f) << c.text << " run " << i;
        EXPECT_NEAR(got.a, want.a, 0.003f) << c.text << " run " << i;
    }
    // Compares only whether there is a problem, not its wording.
    EXPECT_EQ(!parsed.problem.empty(), c.malformed) << c.text << ": " << parsed.problem;
}

// Where an unknown colour is followed by a closing tag, both stay in a single base run, because
// the rejected tag opens nothing for the other to close.
INSTANTIATE_TEST_SUITE_P(
    Markup, RichTextCases,
    ::testing::Values(
        Case{"plain", {{"plain", Base}}, false}, Case{"", {}, false},
        Case{"a <color=red>b</color> c", {{"a ", Base}, {"b", Color::red}, {" c", Base}}, false},
        Case{"<color=#00ff00>go</color>", {{"go", Color::green}}, false},
        Case{"<color=#ff000080>half</color>", {{"half", {1, 0, 0, 128.0f / 255}}}, false},
        Case{"<color=\"ORANGE\">x</color>", {{"x", Orange}}, false},
        Case{"<color=grey>1</color><color=gray>2</color>", {{"12", Color::gray}}, false},
        Case{"<color=blue>a<color=yellow>b</color>c</color>d",
             {{"a", Color::blue}, {"b", Color::yellow}, {"c", Color::blue}, {"d", Base}},
             false},
        Case{"金币 <color=yellow>×100</color>", {{"金币 ", Base}, {"×100", Color::yellow}}, false},
        // Malformed markup stays in the text, as typed.
        Case{"<color=purple>x</color>", {{"<color=purple>x</color>", Base}}, true},
        Case{"<color=#12345>x", {{"<color=#12345>x", Base}}, true},
        Case{"<color=#gg0000>x", {{"<color=#gg0000>x", Base}}, true},
        Case{"a</color>b", {{"a</color>b", Base}}, true}, Case{"<color=red", {{"<color=red", Base}}, true},
        Case{"<color=red<color=blue>x</color>", {{"<color=red", Base}, {"x", Color::blue}}, true},
        Case{"<color=>x", {{"<color=>x", Base}}, true},
        // A tag left open colours the rest, and is noted.
        Case{"a<color=white>b", {{"a", Base}, {"b", Color::white}}, true},
        // Other angle brackets are plain text.
        Case{"1 < 2 <b>bold</b>", {{"1 < 2 <b>bold</b>", Base}}, false}));

TEST(RichText, MarkupColoursKeepTheTextsAlpha) {
    RichText parsed = parseRichText("<color=red>x</color>", {1, 1, 1, 0.5f});
    ASSERT_EQ(parsed.runs.size(), 1u);
    EXPECT_FLOAT_EQ(parsed.runs[0].color.a, 0.5f);
}

} // namespace
