/*
 * Checks the clips in the data folder against a table of expected lengths and wraps, and against
 * the two rigs they animate. One test loads the clips directly and looks up every curve's path on
 * an instantiated rig; another plays them through the rigs' own Animation components and then
 * scans the log for errors. The gait test samples thigh and arm rotations over a cycle and
 * compares them as number series. All tests share a fixture that owns a fresh engine and borrows
 * its clip library.
 */
#include "engine/anim/animation.h"
#include "engine/anim/animation_system.h"
#include "engine/core/mesh_shape.h"
#include "engine/data/scene_manager.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::ClipWrap;

namespace {

struct ShippedClip {
    const char* path;
    const char* rig; // the template whose hierarchy it animates
    float length;    // seconds
    ClipWrap wrap;
};

constexpr const char* Humanoid = "Characters/HumanoidRig";
constexpr const char* Rifle = "Rifles/RifleModel";

// Lengths are compared with EXPECT_FLOAT_EQ, which allows only rounding error, so a clip whose
// length changes needs a new number here. A clip added for a rig also changes the state count
// expected in RigsPlayTheirClipsFromTheirTemplates.
const ShippedClip Clips[] = {
    {"Humanoid/Idle", Humanoid, 3, ClipWrap::Loop},
    {"Humanoid/Run", Humanoid, 0.7f, ClipWrap::Loop},
    {"Humanoid/walk", Humanoid, 1.1f, ClipWrap::Loop},
    {"Humanoid/AltRun", Humanoid, 0.8f, ClipWrap::Loop},
    {"Humanoid/AltIdle", Humanoid, 4, ClipWrap::Loop},
    {"Humanoid/RunForward", Humanoid, 0.66f, ClipWrap::Loop},
    {"Humanoid/FireGun", Humanoid, 0.6f, ClipWrap::Once},
    {"Humanoid/IdleAim", Humanoid, 3, ClipWrap::Loop},
    {"Humanoid/Idle1", Humanoid, 6, ClipWrap::Loop},
    {"Humanoid/Idle2", Humanoid, 5, ClipWrap::Loop},
    {"Humanoid/Sit", Humanoid, 4, ClipWrap::Loop},
    {"Rifle/Idle", Rifle, 1, ClipWrap::Loop},
    {"Rifle/Shoot", Rifle, 0.3f, ClipWrap::Once},
    {"Rifle/Reload", Rifle, 1.5f, ClipWrap::Once},
    {"Rifle/Bolt", Rifle, 0.8f, ClipWrap::Once},
};

// `library` refers into the engine, so `e` must stay declared before it: members are initialised
// in that order.
struct ShippedClipsTest : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    engine::ClipLibrary& library = engine::AnimationSystem::of(*e).clips();

    // Reports a failed load with the library's reason and returns null. EXPECT is used since
    // gtest's ASSERT macros cannot return from a function that has a result.
    std::shared_ptr<const engine::AnimationClip> load(const char* path) {
        std::string error;
        auto clip = library.clip(path, error);
        EXPECT_TRUE(clip) << error;
        return clip;
    }
};

TEST_F(ShippedClipsTest, LoadWithTheirLengthsAndKeyOnlyBonesOfTheirRig) {
    engine::SceneObject* humanoid = e->scenes().instantiate(Humanoid);
    engine::SceneObject* rifle = e->scenes().instantiate(Rifle);
    ASSERT_TRUE(humanoid && rifle);
    for (const ShippedClip& c : Clips) {
        SCOPED_TRACE(c.path);
        auto clip = load(c.path);
        // load() has already recorded the failure; going on lets the remaining clips be checked in
        // the same run.
        if (!clip) continue;
        EXPECT_FLOAT_EQ(clip->length, c.length);
        EXPECT_EQ(clip->wrap, c.wrap);
        EXPECT_FALSE(clip->curves.empty());
        // This compares pointers, not text. It works because the table's entries are copies of the
        // constants Humanoid and Rifle; a path spelled out again in the table might not match.
        engine::SceneObject* rig = c.rig == Humanoid ? humanoid : rifle;
        for (const engine::ClipCurves& curve : clip->curves)
            EXPECT_TRUE(curve.path.empty() || rig->findChild(curve.path)) << "no bone " << curve.path;
    }
}

// Every bone shows: it has a part with a shape, or a shape of its own. A child without a shape is
// a bone.
bool shaped(const engine::SceneObject& o) {
    return o.getComponent<engine::MeshShape>() != nullptr;
}

// Walks down the bones below `bone`, which is not checked itself. A child with a shape of its own
// passes and is not descended into. A child without one needs at least one shaped direct child,
// and its own children are then checked the same way.
void expectShapes(engine::SceneObject& bone) {
    for (const auto& child : bone.childList()) {
        if (shaped(*child)) continue;
        bool shows = false;
        for (const auto& part : child->childList())
            shows = shows || shaped(*part);
        EXPECT_TRUE(shows) << child->name();
        expectShapes(*child);
    }
}

TEST_F(ShippedClipsTest, RigsPlayTheirClipsFromTheirTemplates) {
    struct RigCase {
        const char* rig;
        std::size_t states;
    };
    // The counts are the table's rows for each rig: 11 humanoid clips and 4 rifle clips, one state
    // per clip.
    for (const RigCase& r : {RigCase{Humanoid, 11}, RigCase{Rifle, 4}}) {
        SCOPED_TRACE(r.rig);
        engine::SceneObject* rig = e->scenes().instantiate(r.rig);
        ASSERT_TRUE(rig);
        expectShapes(*rig);
        auto* anim = rig->getComponent<engine::Animation>();
        ASSERT_TRUE(anim);
        testing_support::runFrames(*e, 3);
        EXPECT_EQ(anim->states().size(), r.states);
        // The test has called neither play() nor crossFade() yet, so the rig has to start "Idle"
        // by itself.
        EXPECT_TRUE(anim->isPlaying("Idle"));
        for (const auto& s : anim->states()) {
            // Every state is faded to in turn, with frames in between so that it really plays;
            // problems it logs on the way are caught by the scan at the end.
            EXPECT_TRUE(anim->crossFade(s->name(), 0.2f));
            testing_support::runFrames(*e, 20);
        }
    }
    // The fixture's engine is new for this test, so these lines cover both rigs, from
    // instantiating them to the last fade.
    for (const auto& line : e->log().captured())
        EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
}

// How far a limb hanging along -Y swings forward (+Z) under a local rotation, in degrees.
float swing(const engine::AnimationClip& clip, const char* path, float time) {
    // Turns the straight-down vector by the sampled rotation and measures its angle in the YZ
    // plane; sideways movement (X) is ignored. Unrotated, atan2(0, 1) gives 0. A limb ending up at
    // (0, -0.866, 0.5) gives atan2(0.5, 0.866), about 30 degrees forward. The parents' rotations
    // do not count, only the bone's own.
    for (const engine::ClipCurves& c : clip.curves)
        if (c.path == path) {
            engine::Vec3 along = engine::math::rotate(engine::sampleKeys(c.rotation, time, {}), {0, -1, 0});
            return std::atan2(along.z, -along.y) * engine::math::Rad2Deg;
        }
    // A missing curve makes the whole series zeros, for which correlation() returns 0, so the
    // phase checks fail as well.
    ADD_FAILURE() << "no curve for " << path;
    return 0;
}

// Pearson correlation of two equally long series.
float correlation(const std::vector<float>& a, const std::vector<float>& b) {
    // `b` is indexed by the size of `a` and must not be shorter. For {1, 2, 3} and {3, 2, 1} both
    // means are 2, `ab` is -2 and `aa` and `bb` are 2, which gives -2 / 2 = -1: exactly opposite.
    float ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        ma += a[i] / a.size(), mb += b[i] / b.size();
    float ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    // A series that never changes has no variance; returning 0 avoids dividing by zero and reads
    // as "not related".
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

TEST_F(ShippedClipsTest, GaitsAlternateTheLegsWithOpposingArmsAtAHumanCadence) {
    struct Gait {
        const char* path;
        float minSwing;               // degrees from the thigh's farthest back to farthest forward
        float minCadence, maxCadence; // steps per minute, two steps a cycle
    };
    const Gait gaits[] = {{"Humanoid/Run", 60, 150, 190},
                          {"Humanoid/AltRun", 45, 135, 175},
                          {"Humanoid/RunForward", 70, 160, 200},
                          {"Humanoid/walk", 35, 95, 125}};
    constexpr const char* ThighL = "Hips/ThighL";
    constexpr const char* ThighR = "Hips/ThighR";
    constexpr const char* ArmL = "Hips/Spine/Chest/ShoulderL/UpperArmL";
    constexpr const char* ArmR = "Hips/Spine/Chest/ShoulderR/UpperArmR";
    for (const Gait& g : gaits) {
        SCOPED_TRACE(g.path);
        auto clip = load(g.path);
        if (!clip) continue;
        std::vector<float> thighL, thighR, armL, armR;
        // The 24 samples are evenly spaced and stop at 23/24 of the length, because the end of a
        // looping cycle is its start again and would count that pose twice.
        for (int i = 0; i < 24; ++i) {
            float t = clip->length * static_cast<float>(i) / 24;
            thighL.push_back(swing(*clip, ThighL, t));
            thighR.push_back(swing(*clip, ThighR, t));
            armL.push_back(swing(*clip, ArmL, t));
            armR.push_back(swing(*clip, ArmR, t));
        }
        EXPECT_LT(correlation(thighL, thighR), -0.9f); // opposite phase
        EXPECT_LT(correlation(thighL, armL), -0.9f);   // each arm against the leg of its side
        EXPECT_LT(correlation(thighR, armR), -0.9f);
        auto [low, high] = std::minmax_element(thighL.begin(), thighL.end());
        EXPECT_GE(*high - *low, g.minSwing);
        // Run lasts 0.7 s, so 120 / 0.7 is about 171 steps a minute, inside 150..190; walk at 1.1
        // s gives about 109, inside 95..125.
        float cadence = 2 * 60 / clip->length;
        EXPECT_GE(cadence, g.minCadence);
        EXPECT_LE(cadence, g.maxCadence);
    }
}

} // namespace

// "Run" and "run" are both states of the rig; their files are named apart (a case-blind disk
// would keep one of two names that differ only in case) and the state name is kept in the file.
TEST_F(ShippedClipsTest, StatesWhoseNamesDifferOnlyInCaseAreBothOnTheRig) {
    // The clip's name, not its file's, becomes the state's name: the file AltRun holds "run", and
    // that is what state() must find below.
    EXPECT_EQ(load("Humanoid/Run")->name, "Run");
    EXPECT_EQ(load("Humanoid/AltRun")->name, "run");
    EXPECT_EQ(load("Humanoid/Idle")->name, "Idle");
    EXPECT_EQ(load("Humanoid/AltIdle")->name, "idle");
    engine::SceneObject* humanoid = e->scenes().instantiate(Humanoid);
    ASSERT_TRUE(humanoid);
    auto* animation = humanoid->getComponent<engine::Animation>();
    ASSERT_TRUE(animation);
    for (const char* state : {"Run", "run", "Idle", "idle"})
        EXPECT_TRUE(animation->state(state)) << state;
}
