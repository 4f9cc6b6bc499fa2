/*
 * Runs Animation inside a test engine, on small clips written to a temporary folder, and checks
 * transforms, weights and log lines after a fixed number of 0.1 second frames. The fixture sets up
 * a rig with an arm below it and switches automatic playing off, so a test picks its own states.
 * Since a frame is a tenth of a second, expected values follow by hand from the clips' keys.
 */
#include "engine/anim/animation.h"
#include "engine/anim/animation_system.h"
#include "engine/core/mesh_shape.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using engine::Animation;
using engine::ClipWrap;

namespace {

class HitProbe : public engine::Component {
public:
    std::vector<float> hits;
    void Hit(float strength) { hits.push_back(strength); }
};

} // namespace

REGISTER_COMPONENT(HitProbe,
                   MESSAGE(Hit));

namespace {

constexpr double Frame = 0.1; // seconds; long frames keep the expected values round

// Left and Right hold the root still at two places; Slide moves it 10 units a second; Wave turns
// only the arm 90 degrees down in half a second, once, and sends Hit half way.
void writeClips(const testing_support::TempFolder& data) {
    data.write("anim/Test/Left.json",
               R"({ "length": 1, "wrap": "loop", "curves": { "": { "position": [[0, [-1, 0, 0]]] } } })");
    data.write("anim/Test/Right.json",
               R"({ "length": 1, "wrap": "loop", "curves": { "": { "position": [[0, [1, 2, 0]]] } } })");
    data.write("anim/Test/Slide.json", R"({ "length": 1, "wrap": "loop",
        "curves": { "": { "position": [[0, [0, 0, 0]], [1, [10, 0, 0]]] } } })");
    // Hit at 0.25 falls between the second and third frame, at 0.2 and 0.3 s, so rounding of the
    // frame time cannot move it to another frame.
    data.write("anim/Test/Wave.json", R"({ "length": 0.5,
        "curves": { "Arm": { "rotation": [[0, [0, 0, 0]], [0.5, [90, 0, 0]]] } },
        "events": [ { "time": 0.25, "message": "Hit", "arg": 2 } ] })");
    data.write("anim/Test/Named.json", R"({ "name": "Custom", "length": 1, "curves": {} })");
    data.write("anim/Test/Broken.json",
               R"({ "length": 1, "curves": { "Arm": { "rotation": [[0, "down"]] } } })");
}

// Members are built in this order and destroyed in reverse: the folder must exist before the
// engine takes its path and must outlive it, and the objects need the engine.
struct AnimationTest : ::testing::Test {
    testing_support::TempFolder data;
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine({.assetsDir = data.path()});
    engine::SceneObject* rig = e->createObject("Rig");
    engine::SceneObject* arm = e->createObject("Arm", rig);
    Animation* anim = nullptr;

    // The clips are written before any is asked for, because ClipLibrary remembers a missing file
    // as an error for the rest of the run.
    AnimationTest() {
        writeClips(data);
        anim = rig->addComponent<Animation>();
        anim->clips = {"Test/Left", "Test/Right", "Test/Slide", "Test/Wave"};
        anim->playAutomatically = false;
    }

    void frames(int n) { testing_support::runFrames(*e, n, Frame); }
    float x() const { return rig->transform().localPosition().x; }
    // Degrees between the arm's turn and a turn of `pitch` degrees about X.
    float armOffFrom(float pitch) const {
        return engine::math::angle(arm->transform().localRotation(), engine::math::fromEuler({pitch, 0, 0}));
    }
};

// Slide gives 3 after 0.3 s. Wave turns 90 degrees in 0.5 s, so two frames give 0.2 / 0.5 * 90 =
// 36 and a third 54; had the second play() restarted it, the arm would stand at 18.
TEST_F(AnimationTest, PlayStopsTheOthersAndLeavesWhatItDoesNotKey) {
    anim->play("Slide");
    frames(3);
    EXPECT_NEAR(x(), 3, 1e-4f);
    anim->play("Wave");
    EXPECT_FALSE(anim->isPlaying("Slide"));
    EXPECT_FLOAT_EQ(anim->state("Slide")->progress(), 0);
    frames(2);
    EXPECT_LT(armOffFrom(36), 0.01f);
    EXPECT_NEAR(x(), 3, 1e-4f); // Wave keys the arm only

    anim->play("Wave"); // already playing: goes on from where it is
    frames(1);
    EXPECT_LT(armOffFrom(54), 0.01f);
    EXPECT_FALSE(anim->play("Jump"));
    EXPECT_TRUE(e->log().contains("Animation on 'Rig': play('Jump'): no such state"));
}

// A behaviour that starts before the animation and plays a state keeps it; the default clip
// plays only when nothing was chosen.
TEST_F(AnimationTest, TheDefaultClipGivesWayToAStatePlayedBeforeStart) {
    anim->playAutomatically = true;
    anim->defaultClip = "Left";
    anim->play("Slide");
    engine::SceneObject* other = e->createObject("Other");
    auto* plain = other->addComponent<Animation>();
    plain->clips = anim->clips;
    plain->defaultClip = "Left";
    frames(1);
    EXPECT_TRUE(anim->isPlaying("Slide"));
    EXPECT_FALSE(anim->isPlaying("Left"));
    EXPECT_TRUE(plain->isPlaying("Left"));
}

// A frame is a quarter of the 0.4 s fade, so weights move by 0.25 a frame. After the first, x is
// 0.75 * -1 + 0.25 * 1 = -0.5 and y is 0.25 * 2 = 0.5.
TEST_F(AnimationTest, CrossFadeMovesWeightsLinearlyOverTheFade) {
    anim->play("Left");
    frames(1);
    anim->crossFade("Right", 0.4f);
    struct Step {
        float left, right;
        bool leftPlays;
    };
    const Step steps[] = {
        {0.75f, 0.25f, true}, {0.5f, 0.5f, true}, {0.25f, 0.75f, true}, {0, 1, false}, {0, 1, false}};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(testing::Message() << "after " << (i + 1) * Frame << " s of fade");
        frames(1);
        EXPECT_NEAR(anim->state("Left")->weight(), steps[i].left, 1e-5f);
        EXPECT_NEAR(anim->state("Right")->weight(), steps[i].right, 1e-5f);
        EXPECT_EQ(anim->isPlaying("Left"), steps[i].leftPlays);
        EXPECT_TRUE(anim->isPlaying("Right"));
        // The pose is the weighted average of the two.
        EXPECT_NEAR(x(), -1 + 2 * steps[i].right, 1e-5f);
        EXPECT_NEAR(rig->transform().localPosition().y, 2 * steps[i].right, 1e-5f);
    }
}

TEST_F(AnimationTest, DuringAFadeEachPartFollowsTheStatesThatKeyIt) {
    anim->play("Slide");
    frames(2);
    anim->crossFade("Wave", 0.4f);
    frames(2);
    EXPECT_NEAR(x(), 4, 1e-4f);       // only Slide keys the root: its full pose, whatever its weight
    EXPECT_LT(armOffFrom(36), 0.01f); // only Wave keys the arm
    // Slide writes 5 on the third frame of the fade; on the fourth its weight reaches 0 and it
    // stops without writing 6. Wave, started with the fade, ends on the fifth frame at 0.5 s.
    frames(3);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(x(), 5, 1e-4f); // Slide stopped at the fade's end; the root stays where it was left
    EXPECT_LT(armOffFrom(90), 0.01f);
}

TEST_F(AnimationTest, ProgressAdvancesWithSpeedAndCanBeSet) {
    struct Case {
        float speed;
        int frames;
        float progress;
    };
    // Slide is 1 s long, so progress equals seconds times speed, less whole passes: 2 * 0.7 = 1.4
    // wraps to 0.4, and -1 * 0.2 = -0.2 wraps to 0.8.
    const Case cases[] = {{1, 3, 0.3f}, {2, 3, 0.6f}, {0.5f, 4, 0.2f}, {2, 7, 0.4f}, {-1, 2, 0.8f}};
    engine::ClipState* slide = anim->state("Slide");
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << k.speed << ", " << k.frames << " frames");
        // play() on a playing state goes on from where it is, so without stop() a case would add
        // to the progress of the one before.
        anim->stop();
        slide->speed = k.speed;
        anim->play("Slide");
        frames(k.frames);
        EXPECT_NEAR(slide->progress(), k.progress, 1e-5f);
        EXPECT_NEAR(x(), 10 * k.progress, 1e-4f);
    }
    slide->speed = 1;
    slide->setProgress(0.25f);
    frames(1);
    EXPECT_NEAR(slide->progress(), 0.35f, 1e-5f);
}

TEST_F(AnimationTest, OnceStopsOnItsLastPoseWhileClampForeverPlaysOn) {
    anim->play("Wave");
    frames(6);
    EXPECT_FALSE(anim->isPlaying("Wave"));
    EXPECT_LT(armOffFrom(90), 0.01f);

    // Turns the arm off its end pose, so the last check passes only if ClampForever writes that
    // pose again.
    arm->transform().setLocalRotation({1, 0, 0, 0});
    anim->state("Wave")->wrap = ClipWrap::ClampForever;
    anim->play("Wave");
    frames(10);
    EXPECT_TRUE(anim->isPlaying("Wave"));
    EXPECT_FLOAT_EQ(anim->state("Wave")->progress(), 1);
    EXPECT_LT(armOffFrom(90), 0.01f);
}

TEST_F(AnimationTest, QueuedStateStartsWhenTheCurrentOneEnds) {
    anim->play("Wave");
    anim->playQueued("Slide");
    frames(4);
    EXPECT_FALSE(anim->isPlaying("Slide"));
    frames(1); // Wave reaches its end
    EXPECT_FALSE(anim->isPlaying("Wave"));
    EXPECT_TRUE(anim->isPlaying("Slide"));

    // A looping state ends its current pass first.
    frames(3);
    // Slide stands at 0.3 here. Six frames bring it to 0.9 and the seventh to the end of its pass,
    // where Wave takes over.
    anim->playQueued("Wave");
    frames(6);
    EXPECT_FALSE(anim->isPlaying("Wave"));
    frames(1);
    EXPECT_TRUE(anim->isPlaying("Wave"));
    EXPECT_FALSE(anim->isPlaying("Slide"));

    anim->stop();
    anim->playQueued("Left"); // nothing plays: at once
    EXPECT_TRUE(anim->isPlaying("Left"));
}

// A scale of 0 makes the clock's delta 0, so five frames add nothing to progress or weight; the
// last frame shows that the fade resumes.
TEST_F(AnimationTest, TimeScaleZeroFreezesPlayAndFades) {
    anim->play("Slide");
    frames(2);
    anim->crossFade("Left", 0.4f);
    frames(1);
    const float progress = anim->state("Slide")->progress();
    const float weight = anim->state("Left")->weight();
    const float at = x();
    e->time().setScale(0);
    frames(5);
    EXPECT_FLOAT_EQ(anim->state("Slide")->progress(), progress);
    EXPECT_FLOAT_EQ(anim->state("Left")->weight(), weight);
    EXPECT_FLOAT_EQ(x(), at);
    e->time().setScale(1);
    frames(1);
    EXPECT_GT(anim->state("Left")->weight(), weight);
}

// Progress stays 0.2 through the three inactive frames, so the next active one gives 0.3 and x =
// 3, not 6.
TEST_F(AnimationTest, InactiveObjectsHold) {
    anim->play("Slide");
    frames(2);
    rig->setActive(false);
    frames(3);
    rig->setActive(true);
    EXPECT_NEAR(anim->state("Slide")->progress(), 0.2f, 1e-5f);
    frames(1);
    EXPECT_NEAR(x(), 3, 1e-4f);
}

TEST_F(AnimationTest, HierarchiesNoCameraSeesKeepTimeWithoutPoses) {
    arm->addComponent<engine::MeshShape>();
    arm->setLayer(4);
    engine::SceneObject* eye = e->createObject("Eye");
    auto* camera = eye->addComponent<engine::Camera>();
    auto look = [&](engine::Vec3 forward) {
        eye->transform().setPositionAndRotation({0, 0, -10}, engine::math::lookRotation(forward));
    };
    look(-engine::math::Forward); // away from the rig
    anim->play("Slide");
    frames(2);
    EXPECT_NEAR(x(), 2, 1e-4f); // animateWhenHidden: sampled all the same

    // From here lateFrame asks seen(); until now the true flag short-circuited it. Time still
    // runs, so progress reaches 0.4 while x keeps the 2 last written.
    anim->animateWhenHidden = false;
    frames(2);
    EXPECT_NEAR(anim->state("Slide")->progress(), 0.4f, 1e-5f);
    EXPECT_NEAR(x(), 2, 1e-4f);

    // Facing it, but not drawing its layer; then drawing it.
    look(engine::math::Forward);
    camera->cullingMask = ~(1 << 4);
    // LookEvery frames contain one due look whatever the animation's index, so the change of view
    // has been noticed by the end.
    frames(engine::AnimationSystem::LookEvery);
    EXPECT_NEAR(x(), 2, 1e-4f);
    camera->cullingMask = -1;
    frames(engine::AnimationSystem::LookEvery + 1);
    EXPECT_NEAR(x(), 3, 1e-4f); // progress 1.3: the loop's second pass

    // Beyond the layer's cull distance: held from its next look on.
    camera->layerCullDistances[4] = 5;
    frames(engine::AnimationSystem::LookEvery);
    float held = x();
    frames(2);
    EXPECT_FLOAT_EQ(x(), held);
}

// The third frame passes 0.25 s and sends Hit with 2; the remaining three, which run past the end,
// must not send it again. A second play is a new pass and sends one more.
TEST_F(AnimationTest, ClipEventsReachTheObjectOncePerPass) {
    auto* probe = rig->addComponent<HitProbe>();
    anim->play("Wave");
    frames(6);
    EXPECT_EQ(probe->hits, (std::vector<float>{2}));
    anim->play("Wave");
    frames(3);
    EXPECT_EQ(probe->hits.size(), 2u);
}

TEST_F(AnimationTest, MissingAndMalformedClipsAreLeftOutWithOneLineEach) {
    e->log().clearCaptured();
    engine::SceneObject* other = e->createObject("Other");
    auto* a = other->addComponent<Animation>();
    a->clips = {"Test/Left", "Test/Missing", "Test/Broken", "Test/Named"};
    frames(1);

    std::vector<std::string> errors;
    for (const auto& line : e->log().captured())
        if (line.level == engine::Log::Level::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(
        errors[0].find(
            "Animation on 'Other': clip 'Test/Missing' left out: anim/Test/Missing.json: file not found"),
        std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("anim/Test/Broken.json: key 'curves.Arm.rotation[0]'"), std::string::npos)
        << errors[1];

    EXPECT_EQ(a->state("Missing"), nullptr);
    EXPECT_EQ(a->state("Broken"), nullptr);
    ASSERT_EQ(a->states().size(), 2u);
    EXPECT_NE(a->state("Custom"), nullptr); // named in its file
    EXPECT_TRUE(a->isPlaying("Left"));      // the first clip, played on start
    EXPECT_FLOAT_EQ(other->transform().localPosition().x, -1);
}

} // namespace
