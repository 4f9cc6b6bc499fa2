/*
 * Fires bullets at built targets and checks each flight through the bullet's own fields, probes on
 * the targets and a preset that records its calls; the last test only plays the effect templates.
 * At full speed a bullet covers about 16 units per 0.02 s physics step, so targets are placed
 * inside or outside one such stretch or the 20 unit first sweep. Bullet settings are changed right
 * after fire, before a frame runs, so that the first sweep already uses them. Tests with a
 * recorder run one frame before firing, so the camera is ready for the bullet.
 */
#include "ballistics/as_action_camera.h"
#include "ballistics/as_action_preset.h"
#include "ballistics/as_bullet_hiter.h"
#include "ballistics/ballistics_test_support.h"
#include "ballistics/hit_burst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec3;
using range::Range;

// A preset that writes down what its bullet told it.
class RecordingPreset : public AS_ActionPreset {
public:
    std::vector<std::string> heard;
    // Grows only with the two detection calls, so its indices do not line up with those of heard;
    // back() is the part of the latest detection.
    std::vector<AS_BulletHiter*> parts;
    void Shoot(engine::SceneObject&) override { heard.push_back("Shoot"); }
    void FirstDetected(AS_Bullet&, AS_BulletHiter& part, Vec3) override { note("FirstDetected", part); }
    void TargetDetected(AS_Bullet&, AS_BulletHiter& part, Vec3) override { note("TargetDetected", part); }
    void OnBulletDestroy() override { heard.push_back("OnBulletDestroy"); }

private:
    void note(const char* what, AS_BulletHiter& part) {
        heard.emplace_back(what);
        parts.push_back(&part);
    }
};

} // namespace

REGISTER_COMPONENT(RecordingPreset,
                   BASE(AS_ActionPreset));

namespace {

struct BulletTest : Range {
    // An action camera whose only preset records.
    RecordingPreset* recorder() {
        engine::SceneObject* cam = e->createObject("ActionCamera");
        auto* preset = e->createObject("Recorder", cam)->addComponent<RecordingPreset>();
        // With the recorder as the sole entry, the camera has no other preset to hand the bullet.
        cam->addComponent<AS_ActionCamera>()->ActionPresets = {preset};
        return preset;
    }
};

TEST_F(BulletTest, PlateAtOneHundredFiftyIsHitPushedAndMarked) {
    engine::SceneObject* plate = box("Plate", Vec3(0, 1.5f, 150), Vec3(1, 1, 0.1f))->object().root();
    auto* body = plate->addComponent<engine::RigidBody>();
    body->useGravity = false;
    auto* part = plate->addComponent<Hit_Normal>();
    part->DecayFX = {"Effects/BulletHole"};
    part->Sounds = {{"Sounds/HitStone"}};
    auto* messages = plate->addComponent<range::MessageProbe>();
    // The counter is static and carries over from earlier tests, so only its growth is compared.
    const int counter = AS_Bullet::golicounter;

    AS_Bullet* bullet = fire(Vec3(0, 1.5f, 0), Vec3(0, 0, 1));
    auto* fromBullet = bullet->object().addComponent<range::MessageProbe>();
    EXPECT_EQ(AS_Bullet::golicounter, counter + 5);
    EXPECT_FALSE(bullet->actionPreset); // no action camera in the scene
    ASSERT_TRUE(runUntil([&] { return bullet->destroyed; }, 60));

    EXPECT_EQ(bullet->hitcount, 1);
    EXPECT_TRUE(bullet->hited);
    EXPECT_FALSE(bullet->firsthited);
    EXPECT_EQ(messages->damage, std::vector<float>{10});
    EXPECT_EQ(fromBullet->hits, 1);
    e->frame(1.0 / 60.0);
    EXPECT_GT(body->velocity().z, 30); // 3000 units of force on 1 kg over one 0.02 s step: 60 units/s
    engine::SceneObject* mark = e->find("BulletHole");
    ASSERT_NE(mark, nullptr);
    // The plate's front face: 150 minus half of its 0.1 thickness.
    EXPECT_NEAR(mark->transform().position().z, 149.95f, 0.01f);
    EXPECT_NE(e->find("SoundHit"), nullptr);
    EXPECT_EQ(e->find("HitDust"), nullptr); // a hit part brings its own effect, here none

    // Spent, it is gone DestroyDuration later.
    testing_support::runFrames(*e, 2 * 60 + 5);
    EXPECT_EQ(e->find("SniperBullet"), nullptr);
}

TEST_F(BulletTest, AWallWithoutHitPartGetsTheBulletsEffectAlongItsNormal) {
    box("Wall", Vec3(0, 0, 60), Vec3(10, 10, 1));
    AS_Bullet* bullet = fire(Vec3(0, 0, 0), Vec3(0, 0, 1));
    ASSERT_TRUE(runUntil([&] { return bullet->destroyed; }, 60));
    engine::SceneObject* dust = e->find("HitDust");
    ASSERT_NE(dust, nullptr);
    // The wall is 1 deep around 60, so its near face is at 59.5, with a normal pointing back to
    // the muzzle.
    EXPECT_NEAR(dust->transform().position().z, 59.5f, 0.01f);
    EXPECT_NEAR(engine::math::dot(dust->transform().forward(), Vec3(0, 0, -1)), 1, 1e-4f);
}

TEST_F(BulletTest, OneSweepResolvesEveryColliderNearestFirst) {
    // Side on: the ray crosses the body, then the head's neighbour... all within one step's stretch.
    Range::Character man = character("Man", Vec3(0, 0, 40));
    // Both parts move to the muzzle's height of 1.5; left at 1.8 with a radius of 0.15, the head
    // would start at 1.65, above the ray. Surfaces then come at 39.7 for the body, 40.75 for the
    // head and 41.4 for the crate, 1.7 units in all against about 16 per step.
    man.body->object().transform().setLocalPosition(Vec3(0, 1.5f, 0));
    man.head->object().transform().setLocalPosition(Vec3(0, 1.5f, 0.9f));
    box("Crate", Vec3(0, 1.5f, 41.6f), Vec3(0.4f, 0.4f, 0.4f));

    AS_Bullet* bullet = fire(Vec3(0, 1.5f, 0), Vec3(0, 0, 1));
    ASSERT_TRUE(runUntil([&] { return bullet->destroyed; }, 60));

    ASSERT_EQ(man.handler->calls.size(), 2u);
    EXPECT_EQ(man.handler->calls[0].suffix, 2); // the body, nearer the muzzle
    EXPECT_EQ(man.handler->calls[1].suffix, 0); // then the head
    // Equal step numbers show that one sweep found both, not two sweeps in a row.
    EXPECT_EQ(man.handler->calls[0].step, man.handler->calls[1].step);
    EXPECT_EQ(man.handler->calls[0].damage, 30);
    // Measured from the muzzle to the capsule's surface: 40 minus its radius of 0.3.
    EXPECT_NEAR(man.handler->calls[0].distance, 39.7f, 0.05f);
    EXPECT_NEAR(man.handler->calls[0].velosity.z, 3000, 1);
    EXPECT_EQ(bullet->hitcount, 3); // the crate too, though the first hit spent the bullet
    ASSERT_EQ(bullet->hittedList.size(), 3u);
    EXPECT_EQ(nameOf(bullet->hittedList[2]), "Crate");
}

TEST_F(BulletTest, HitCountMaxCapsOneSweep) {
    // Cards at 40, 40.5, 41 and 41.5 fit within one step's stretch, so a single sweep meets all
    // four.
    for (int i = 0; i < 4; ++i)
        box("Card" + std::to_string(i), Vec3(0, 0, 40 + 0.5f * i), Vec3(1, 1, 0.05f));
    AS_Bullet* bullet = fire(Vec3(0, 0, 0), Vec3(0, 0, 1));
    bullet->HitCountMax = 2;
    ASSERT_TRUE(runUntil([&] { return bullet->destroyed; }, 60));
    EXPECT_EQ(bullet->hitcount, 2);
    EXPECT_EQ(bullet->hittedList.size(), 4u); // accepted, but not resolved past the cap
}

struct TagCase {
    const char* name;
    std::string tag;
    bool destroyWhenHit;
    int hits;
    bool destroyed;
    // Object name of the first collider in hittedList, which shows that an ignored one is not
    // listed at all.
    const char* firstResolved;
};

struct TagTest : BulletTest, ::testing::WithParamInterface<TagCase> {};

TEST_P(TagTest, FirstBoxIsPassedHitOrSpendsTheBullet) {
    const TagCase& c = GetParam();
    box("Tagged", Vec3(0, 0, 30), Vec3(2, 2, 0.2f), c.tag);
    box("Behind", Vec3(0, 0, 80), Vec3(2, 2, 0.2f));
    AS_Bullet* bullet = fire(Vec3(0, 0, 0), Vec3(0, 0, 1));
    bullet->DestroyWhenHit = c.destroyWhenHit;
    testing_support::runFrames(*e, 30);
    EXPECT_EQ(bullet->hitcount, c.hits);
    EXPECT_EQ(bullet->destroyed, c.destroyed);
    ASSERT_FALSE(bullet->hittedList.empty());
    EXPECT_EQ(nameOf(bullet->hittedList.front()), c.firstResolved);
}

// The destroyer row sets DestroyWhenHit to false, so the tag alone must spend the bullet; in the
// piercing row, without such a tag, the same setting lets it through both boxes.
INSTANTIATE_TEST_SUITE_P(Tags, TagTest,
                         ::testing::Values(TagCase{"IgnoredTag", "Player", true, 1, true, "Behind"},
                                           TagCase{"BulletsOwnTag", "Bullet", true, 1, true, "Behind"},
                                           TagCase{"DestroyerTag", "scene", false, 1, true, "Tagged"},
                                           TagCase{"PlainTagPiercing", "Untagged", false, 2, false,
                                                   "Tagged"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BulletTest, ColliderBehindTheMuzzleIsIgnoredAndNoColliderCountsTwice) {
    box("Behind", Vec3(0, 0, -1), Vec3(2, 2, 0.2f)); // inside the first flight sweep's 2 units back
    engine::BoxCollider* slab = box("Slab", Vec3(0, 0, 50), Vec3(2, 2, 40)); // crossed by several sweeps
    AS_Bullet* bullet = fire(Vec3(0, 0, 0), Vec3(0, 0, 1));
    bullet->DestroyWhenHit = false;
    testing_support::runFrames(*e, 30);
    // The slab spans 30 to 70, more than two steps of flight, so a count of 1 means later sweeps
    // skipped what was already listed.
    EXPECT_EQ(bullet->hitcount, 1);
    ASSERT_EQ(bullet->hittedList.size(), 1u);
    EXPECT_EQ(bullet->hittedList[0].get(), slab);
}

TEST_F(BulletTest, FirstSweepResolvesANearTargetAndSkipsTheLaunchDetection) {
    RecordingPreset* preset = recorder();
    testing_support::runFrames(*e, 1); // the camera starts and initialises its presets
    // The body's surface at 14.7 is inside the first sweep's 20 units, so the bullet is spent
    // before any detection is reported; the head, from 1.65 up, is above the shot at 1.1.
    Range::Character man = character("Man", Vec3(0, 0, 15));
    AS_Bullet* bullet = fire(Vec3(0, 1.1f, 0), Vec3(0, 0, 1));
    testing_support::runFrames(*e, 1);
    EXPECT_TRUE(bullet->firsthited);
    EXPECT_TRUE(bullet->destroyed);
    EXPECT_EQ(man.handler->calls.size(), 1u);
    EXPECT_EQ(preset->heard, (std::vector<std::string>{"Shoot", "OnBulletDestroy"}));
}

TEST_F(BulletTest, LaunchRayAndLookAheadReportTheHitPartToThePreset) {
    RecordingPreset* preset = recorder();
    testing_support::runFrames(*e, 1);
    Range::Character man = character("Man", Vec3(0, 0, 300));
    box("Shed", Vec3(0, 1.1f, 100), Vec3(2, 2, 2), "Player"); // ignored by every ray
    AS_Bullet* bullet = fire(Vec3(0, 1.1f, 0), Vec3(0, 0, 1));
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(preset->heard, (std::vector<std::string>{"Shoot", "FirstDetected"}));
    EXPECT_EQ(preset->parts.back(), man.body);
    EXPECT_FALSE(bullet->targetLocked); // a straight launch ray does not lock

    ASSERT_TRUE(runUntil([&] { return bullet->targetdetected; }, 60));
    EXPECT_EQ(preset->heard.back(), "TargetDetected");
    EXPECT_EQ(preset->parts.back(), man.body);
    // The look-ahead's 40 units plus one step of about 16 bound how early the report may come: not
    // before 244.
    EXPECT_GT(bullet->transform().position().z, 300 - 40 - 16); // within the look-ahead's reach
    EXPECT_FALSE(bullet->hited);

    ASSERT_TRUE(runUntil([&] { return bullet->destroyed; }, 60));
    EXPECT_EQ(std::count(preset->heard.begin(), preset->heard.end(), "TargetDetected"), 1);
    EXPECT_EQ(preset->heard.back(), "OnBulletDestroy");
}

TEST_F(BulletTest, GravityBulletLocksOntoThePredictedHitPartAndHomesOntoIt) {
    RecordingPreset* preset = recorder();
    testing_support::runFrames(*e, 1);
    // 600 units out the bullet has fallen about 2.8 units: the target's body is where it falls.
    Range::Character man = character("Man", Vec3(0, -2.85f, 600));
    // 600 units at 790 per second take 0.76 s, a fall of about 2.8: from 1.1 to about -1.7, where
    // the body's centre is at -2.85 + 1.1 = -1.75.
    AS_Bullet* bullet = fire(Vec3(0, 1.1f, 0), Vec3(0, 0, 1), true);
    testing_support::runFrames(*e, 1);
    EXPECT_EQ(preset->heard, (std::vector<std::string>{"Shoot", "FirstDetected"}));
    EXPECT_EQ(bullet->targetLocked.get(), &man.body->object());

    // Moving the root carries the locked body along. A shift of 0.8 against a radius of 0.3 leaves
    // an unguided bullet half a unit wide of it, so a hit shows the homing.
    man.root->transform().setPosition(Vec3(0.8f, -2.85f, 600)); // steps aside while the bullet flies
    ASSERT_TRUE(runUntil([&] { return bullet->destroyed; }, 120));
    ASSERT_FALSE(man.handler->calls.empty());
    EXPECT_EQ(man.handler->calls[0].suffix, 2);
}

TEST_F(BulletTest, ThinPlatesAtAnyRangeAreHitWhateverTheFrameRhythm) {
    // Frames of 1/60 s against steps of 0.02 s: some frames run no physics step, and the stretch
    // swept must still be the one flown since the last step.
    std::vector<AS_Bullet*> bullets;
    // Firing one frame apart shifts the rhythm for each lane: six frames hold five steps, so
    // twelve lanes go through the pattern twice. The 9.3 spacing also puts the cards at differing
    // points of a 16 unit step.
    for (int lane = 0; lane < 12; ++lane) {
        const float x = 5.0f * static_cast<float>(lane);
        box("Card" + std::to_string(lane), Vec3(x, 0, 30 + 9.3f * static_cast<float>(lane)),
            Vec3(1, 1, 0.02f));
        bullets.push_back(fire(Vec3(x, 0, 0), Vec3(0, 0, 1)));
        testing_support::runFrames(*e, 1);
    }
    testing_support::runFrames(*e, 30);
    for (std::size_t lane = 0; lane < bullets.size(); ++lane)
        EXPECT_EQ(bullets[lane]->hitcount, 1) << lane;
}

TEST_F(BulletTest, ShortOrStillStretchesAreSweptTwoUnitsBack) {
    AS_Bullet* bullet = fire(Vec3(0, 0, 0), Vec3(0, 0, 1));
    bullet->MuzzleVelocity = 25; // 0.5 units a step
    // Flies about 8 units first. The box, placed afterwards, would otherwise lie within the 20
    // unit first sweep and be hit by that instead.
    testing_support::runFrames(*e, 20);
    // 1.5 back is more than the 0.5 flown per step and less than 2, so only the lengthened sweep
    // can reach it.
    box("JustPassed", Vec3(0, 0, bullet->transform().position().z - 1.5f), Vec3(2, 2, 0.1f));
    testing_support::runFrames(*e, 2);
    EXPECT_EQ(bullet->hitcount, 1);
}

TEST_F(BulletTest, DebugLineSpansEachSweep) {
    AS_Bullet* bullet = fire(Vec3(0, 0, 0), Vec3(0, 0, 1));
    bullet->lineRenderer = {"Bullets/SweepLine"};
    testing_support::runFrames(*e, 1);
    engine::SceneObject* first = e->find("laser 20 direction (0, 0, 1)");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform().position(), Vec3(0, 0, 0));
    EXPECT_NEAR(first->transform().transformPoint(Vec3(0, 0, 1)).z, 20, 1e-4f);
}

TEST_F(BulletTest, EffectTemplatesBurstAndShrinkAway) {
    for (const char* path :
         {"Effects/HitDust", "Effects/HitSparks", "Effects/HitBlood", "Effects/BulletHole"}) {
        engine::SceneObject* fx =
            e->scenes().instantiate(path, Vec3(0, 1, 0), engine::math::lookRotation(Vec3(0, 1, 0)));
        ASSERT_NE(fx, nullptr) << path;
        ASSERT_GT(fx->childCount(), 0u) << path;
        // Read before any frame runs, as a mark must still have this size a second later.
        const Vec3 scale = fx->child(0)->transform().localScale();
        testing_support::runFrames(*e, 60);
        if (fx->getComponent<HitBurst>()) {
            EXPECT_EQ(fx->child(0)->transform().localScale(), Vec3(0)) << path; // gone within a second
            EXPECT_GT(engine::math::distance(fx->child(0)->transform().position(), Vec3(0, 1, 0)), 0.2f)
                << path;
        } else {
            EXPECT_EQ(fx->child(0)->transform().localScale(), scale) << path; // a mark stays as it is
        }
        e->destroy(*fx);
    }
    // An error logged by any template fails the test, even when its pieces moved and shrank as
    // expected.
    for (const auto& line : e->log().captured())
        EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
}

} // namespace
