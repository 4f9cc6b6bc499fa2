// Text set with the real fonts: wrapping, alignment, overflow, Chinese glyphs and bad markup.

#include "engine/widgets/glyph_atlas.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_layout.h"
#include "engine/widgets/widget_test_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace engine;
using namespace widget_testing;

// Runs text through the real markup parser with white as the base colour and lays it out with the
// rig's glyph atlas, so the tests can measure the glyph boxes that come out. Each test gets its
// own rig.
class TextSetting : public ::testing::Test {
protected:
    TextLayout set(const std::string& text, TextLayoutOptions options) {
        return layoutText(parseRichText(text, Color::white).runs, rig.widgets.glyphs(), options);
    }
    static float right(const TextLayout& t) {
        // Starts from 0, so a layout without glyphs measures 0; a trailing blank does not count,
        // as blanks have no glyph.
        float r = 0;
        for (const LaidGlyph& g : t.glyphs)
            r = std::max(r, g.box.max.x);
        return r;
    }
    static float bottom(const TextLayout& t) {
        float b = 0;
        for (const LaidGlyph& g : t.glyphs)
            b = std::max(b, g.box.max.y);
        return b;
    }

    WidgetRig rig;
};

TEST_F(TextSetting, FontsAreFoundAndBothScriptsHaveGlyphs) {
    GlyphAtlas& atlas = rig.widgets.glyphs();
    ASSERT_TRUE(atlas.usable());
    for (char32_t c : {U'A', U'g', U'中', U'狙', U'击'}) {
        const GlyphSlot& g = atlas.glyph(c, 32);
        EXPECT_GE(g.page, 0) << static_cast<unsigned>(c);
        EXPECT_GT(g.size.x, 4) << static_cast<unsigned>(c);
        EXPECT_GT(g.advance, 10) << static_cast<unsigned>(c);
    }
    EXPECT_LT(atlas.glyph(U' ', 32).page, 0); // blanks take no room in the atlas
    EXPECT_GT(atlas.glyph(U' ', 32).advance, 0);
}

TEST_F(TextSetting, WrapsAtSpacesAndBetweenChineseCharacters) {
    TextLayoutOptions o{.pixelSize = 32, .box = {200, 400}};
    TextLayout latin = set("the quick brown fox jumps over", o);
    EXPECT_GE(latin.lines, 3);
    EXPECT_LE(latin.width, 200);
    // Measured on glyph boxes rather than the line width, hence the two pixels of slack.
    EXPECT_LE(right(latin), 202);

    TextLayout chinese = set("狙击手任务开始了，请准备好你的武器", o);
    EXPECT_GE(chinese.lines, 3);
    EXPECT_LE(right(chinese), 202);
    // Six full-width characters fit a line; the comma that would open the second stays with
    // the character before it, which moves down with it.
    TextLayout comma = set("一二三四五六，七", o);
    // Checked first because the lines below index the glyphs. Six characters of 32 take 192 of the
    // 200 pixels, so index 4 ends the first line and index 5, the sixth character, opens the
    // second with the comma behind it.
    ASSERT_EQ(comma.glyphs.size(), 8u);
    EXPECT_EQ(comma.lines, 2);
    EXPECT_LT(comma.glyphs[4].box.min.y + 20, comma.glyphs[5].box.min.y);
    EXPECT_LT(comma.glyphs[4].box.max.y, 40) << "the fifth character ends the first line";

    o.wrap = false;
    TextLayout oneLine = set("the quick brown fox jumps over", o);
    EXPECT_EQ(oneLine.lines, 1);
    EXPECT_GT(right(oneLine), 300);
    EXPECT_EQ(set("one\ntwo\n\nfour", o).lines, 4);
}

TEST_F(TextSetting, AlignsAndTruncates) {
    TextLayoutOptions o{.pixelSize = 24, .box = {400, 300}};
    o.horizontal = HorizontalAlign::Right;
    o.vertical = VerticalAlign::Bottom;
    TextLayout corner = set("Score", o);
    EXPECT_NEAR(right(corner), 400, 3);
    EXPECT_NEAR(bottom(corner), 300, 8);

    o.horizontal = HorizontalAlign::Center;
    o.vertical = VerticalAlign::Middle;
    TextLayout middle = set("Score", o);
    // Centred means equal margins: the space left of the first glyph matches the space right of
    // the last one.
    float left = middle.glyphs.front().box.min.x;
    EXPECT_NEAR(left, 400 - right(middle), 3);

    // Sixty pixels hold two lines of this font at size 24 but not three; under Show all four lines
    // count.
    o.box = {400, 60};
    o.overflow = TextOverflow::Truncate;
    EXPECT_EQ(set("1\n2\n3\n4", o).lines, 2);
    o.overflow = TextOverflow::Show;
    EXPECT_EQ(set("1\n2\n3\n4", o).lines, 4);
}

TEST_F(TextSetting, MalformedMarkupShowsAsWrittenAndIsLogged) {
    Text* label = rig.rect("Label", nullptr, {0, 0}, {800, 100})->object().addComponent<Text>();
    label->text = "<color=purple>x";
    rig.widgets.layout();
    const TextLayout& shown = label->layout(rig.widgets, {800, 100}, 1);
    // Sizes can be compared because the text is ASCII without blanks: 15 bytes, the tag included,
    // give 15 glyphs.
    EXPECT_EQ(shown.glyphs.size(), label->text.size());
    EXPECT_TRUE(rig.engine->log().contains("unknown colour 'purple'"));

    // Broken UTF-8 shows replacement boxes, and markup colours reach the glyphs.
    label->text = "<color=red>a\xff</color>b";
    const TextLayout& mixed = label->layout(rig.widgets, {800, 100}, 1);
    // One glyph each for a, the stray byte and b; index 2 stands after the closing tag and so is
    // back to the label's own colour.
    ASSERT_EQ(mixed.glyphs.size(), 3u);
    EXPECT_EQ(mixed.glyphs[0].color, Color::red);
    EXPECT_EQ(mixed.glyphs[2].color, label->color);
}

} // namespace
