/*
 * Runs one layout per case through a scripted channel reply and checks the offsets and the
 * recorded inset that result.
 */
#include "bridge/adapt_screen.h"
#include "bridge/bridge_test_support.h"
#include "engine/widgets/rect_layout.h"

TEST_F(BridgeTest, TheSafeSizeInsetsALandscapeLayoutAtBothSidesAndMovesAPortraitTopOut) {
    struct Case {
        bool portrait;
        const char* channel;
        engine::Vec2 lowerLeft, upperRight;
    } cases[] = {
        {false, R"({"safeSize": 40})", {40, 0}, {-40, 0}},
        {true, R"({"safeSize": 40})", {0, 0}, {0, 40}},
        {false, R"({"safeSize": 0})", {0, 0}, {0, 0}},
        {true, "", {0, 0}, {0, 0}}, // no record: the defaults, no inset
    };
    // The receiver lives through the whole loop and an empty reply keeps its last values, so the
    // final case relies on the zero received just before it.
    for (const Case& c : cases) {
        engine::SceneObject* o = e->createObject("Form");
        auto* rect = o->addComponent<engine::RectLayout>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        // Starting from non-zero offsets shows that a zero inset is really written.
        rect->setOffsets({7, 7}, {-7, -7});
        auto* adapt = o->addComponent<AdaptScreen>();
        adapt->formTransForm = rect;
        adapt->IsPortrait = c.portrait;
        // The answer must be scripted before the frames run, because onStart sends the request
        // during them.
        layer->answerOnce("onChannelInfo", {ClientIdeMessage::ObjectName, "callChannel", c.channel});
        testing_support::runFrames(*e, 2);
        EXPECT_EQ(rect->offsetMin(), c.lowerLeft) << c.channel << c.portrait;
        EXPECT_EQ(rect->offsetMax(), c.upperRight) << c.channel << c.portrait;
        // One addend is zero in every case, so the sum is the inset: 0 + 40 in landscape, 40 + 0
        // in portrait.
        EXPECT_EQ(c.portrait ? adapt->hight : adapt->width, static_cast<int>(c.upperRight.y + c.lowerLeft.x));
        e->destroy(*o);
    }
}
