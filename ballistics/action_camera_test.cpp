/*
 * Fires bullets on a test range and checks what the action camera takes over for a shot and gives
 * back after it: the other cameras, the audio listener, the spot light, the time scale and the
 * physics step. The fixture builds the player's view and the action camera; a test picks a preset,
 * fires, steps frames and reads the state. Frame counts stand for real time at 60 a second,
 * whatever the time scale is. The last tests cover the hit sound's pitch and the two components
 * that copy a source camera or animation.
 */
#include "ballistics/animation_clone.h"
#include "ballistics/ap_presets.h"
#include "ballistics/as_action_camera.h"
#include "ballistics/ballistics_test_support.h"
#include "ballistics/camera_clone.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Vec3;

// Reads the hit sound's pitch before the sound's own frame step each frame.
class PitchProbe : public engine::Component {
public:
    // One entry for each frame on which the sound was there; frames before the hit add nothing, so
    // index 0 is the sound's first frame.
    std::vector<float> pitches;

private:
    void onFrame() override {
        // Looked up anew each frame, since the sound's object appears only with the hit and no
        // pointer to it should outlive a frame.
        if (engine::SceneObject* sound = engine().find("SoundHit"))
            if (auto* source = sound->getComponent<engine::AudioSource>()) pitches.push_back(source->pitch);
    }
};

} // namespace

REGISTER_COMPONENT(PitchProbe);

namespace {

// The pointers do not own anything: the components belong to objects of the engine `e`, and stay
// usable as long as a test does not destroy those.
struct ActionCameraTest : range::Range {
    engine::Camera* view = nullptr;
    engine::AudioListener* ears = nullptr;
    engine::Camera* weaponView = nullptr; // off before any shot: must stay off after one
    AS_ActionCamera* cam = nullptr;

    // The player's view with its listener, a weapon camera that is off, and the action camera
    // from its template with preset `preset` (0 follow, 1 hit slow, 2 slow hit, 3 fast hit,
    // 4 slow motion).
    void SetUp() override {
        engine::SceneObject* player = e->createObject("Main Camera");
        player->setTag("Player");
        view = player->addComponent<engine::Camera>();
        ears = player->addComponent<engine::AudioListener>();
        weaponView = e->createObject("Weapon Camera", player)->addComponent<engine::Camera>();
        weaponView->setEnabled(false);
        engine::SceneObject* action = e->scenes().instantiate("Cameras/ActionCamera");
        ASSERT_NE(action, nullptr);
        cam = action->getComponent<AS_ActionCamera>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use `cam`
        // without checking it again.
        ASSERT_NE(cam, nullptr);
        // Leaves the choice of preset to the PresetIndex a test sets, which keeps the expected
        // numbers fixed.
        cam->RandomIndex = false;
        // Past the first end-of-shot clear, as in any mission after its first two seconds.
        testing_support::runFrames(*e, 150);
    }

    bool shotOn() const {
        auto* own = cam->getComponent<engine::Camera>();
        return own && own->enabled();
    }
    // Without a camera the answer is -1, no possible field of view, so a comparison fails instead
    // of a null pointer being read.
    float shotFov() const {
        auto* own = cam->getComponent<engine::Camera>();
        return own ? own->fieldOfView : -1;
    }
    bool lit() const {
        engine::Light* light = cam->SpotLight.get();
        return light && light->enabled();
    }
    // All four must hold in the same frame. The light and the time scale are left out: the scale
    // eases back over later frames, so tests check it separately after a wait.
    bool restored() const {
        return view->enabled() && !weaponView->enabled() && !shotOn() &&
               engine::Audio::of(*e).listener() == ears;
    }
};

TEST_F(ActionCameraTest, FollowPresetSlowsToPointFourThenPointZeroOneAndRestoresEverything) {
    cam->PresetIndex = 0;
    range::Range::Character man = character("Man", Vec3(0, 0, 300));
    // Level with the man's body at height 1.1 and aimed along +z, straight at him 300 units away.
    AS_Bullet* bullet = fire(Vec3(0, 1.1f, 0), Vec3(0, 0, 1));
    ASSERT_TRUE(bullet->actionPreset);
    testing_support::runFrames(*e, 1);

    // Launch: a target on the line of fire starts the shot at 0.4 at once.
    EXPECT_NEAR(e->time().scale(), 0.4f, 1e-4f);
    EXPECT_TRUE(cam->InAction);
    EXPECT_TRUE(shotOn());
    EXPECT_FALSE(view->enabled());
    EXPECT_EQ(engine::Audio::of(*e).listener(), cam->getComponent<engine::AudioListener>());
    EXPECT_TRUE(lit());
    EXPECT_EQ(cam->ObjectLookAtRoot.get(), man.root);

    // Within 40 units the time eases down to 0.01, the physics step with it, the camera trailing.
    ASSERT_TRUE(runUntil([&] { return bullet->targetdetected; }, 600));
    // Gives the scale time to ease from 0.4 down to 0.01 after the detection.
    testing_support::runFrames(*e, 20);
    EXPECT_NEAR(e->time().scale(), 0.01f, 1e-3f);
    // The physics step must shrink with the scale, here to about 0.0002 s. At 0.01 a frame adds
    // only 1/6000 s of game time, so a step left at 0.02 s would come about once in 120 frames and
    // the bullet would move in jerks.
    EXPECT_NEAR(e->time().fixedStep(), 0.02f * e->time().scale(), 1e-6f);
    // Points from the camera to the bullet. The bullet flies along +z, so a positive z means the
    // camera is behind it, more than 2 units back but less than 5 away in all.
    const Vec3 behind = bullet->transform().position() - cam->transform().position();
    EXPECT_GT(behind.z, 2);
    EXPECT_LT(engine::math::length(behind), 5);
    EXPECT_NEAR(shotFov(), 15, 0.5f);
    EXPECT_FALSE(view->enabled());

    // The strike spends the bullet: every camera and listener goes back, time eases back to 1.
    ASSERT_TRUE(runUntil([&] { return bullet->destroyed; }, 6000));
    EXPECT_EQ(man.handler->calls.size(), 1u);
    // The cameras are checked one frame after the bullet is spent, to let the action camera see
    // that and end the shot.
    e->frame(1.0 / 60.0);
    EXPECT_TRUE(restored());
    EXPECT_FALSE(lit());
    // Half a second for the scale to ease back; it need not be 1 in the frame that restores the
    // cameras.
    testing_support::runFrames(*e, 30);
    EXPECT_NEAR(e->time().scale(), 1, 1e-4f);
    EXPECT_NEAR(e->time().fixedStep(), 0.02f, 1e-6f);
}

TEST_F(ActionCameraTest, AMissedShotEndsAfterTenRealSeconds) {
    cam->PresetIndex = 0;
    range::Range::Character man = character("Man", Vec3(0, 0, 300));
    fire(Vec3(0, 1.1f, 0), Vec3(0, 0, 1));
    testing_support::runFrames(*e, 1);
    ASSERT_TRUE(cam->InAction);
    // He had to stand in the line of fire at launch, as a target there is what starts the shot;
    // moved 50 units aside, he can no longer be hit.
    man.root->transform().setPosition(Vec3(50, 0, 300)); // steps out of the line of fire
    // Together with the frame above this makes 571 frames, about 9.5 s, so the shot must still be
    // on. The 60 more below bring it to about 10.5 s, past the limit.
    testing_support::runFrames(*e, 9 * 60 + 30);
    EXPECT_TRUE(cam->InAction);
    EXPECT_NEAR(e->time().scale(), 1, 1e-4f); // the 3 s slow-motion window closed long ago
    testing_support::runFrames(*e, 60);
    EXPECT_TRUE(restored());
    // No hit was reported, so the shot ended by its time limit and not by a strike.
    EXPECT_TRUE(man.handler->calls.empty());
}

TEST_F(ActionCameraTest, HitSlowPresetWatchesTheHitPointFromAfarForThreeSeconds) {
    cam->PresetIndex = 1;
    range::Range::Character man = character("Man", Vec3(0, 0, 300));
    AS_Bullet* bullet = fire(Vec3(0, 1.1f, 0), Vec3(0, 0, 1));
    bullet->MuzzleVelocity = 2; // it will not arrive within the shot
    testing_support::runFrames(*e, 1);
    // Read before the preset is told of the target, because that call moves the camera and the
    // expected place is reckoned from the old direction.
    const Vec3 forward = cam->transform().forward();
    const Vec3 point(0, 1.1f, 299.7f);
    AS_ActionPreset* preset = bullet->actionPreset.get();
    ASSERT_NE(preset, nullptr);
    // Called by hand, as the slowed bullet would not get there in time. The camera must then stand
    // 15 units back from the point: for a forward of (0, 0, 1) that is z = 284.7.
    preset->TargetDetected(*bullet, *man.body, point);
    EXPECT_NEAR(e->time().scale(), 0.02f, 1e-5f);
    EXPECT_NEAR(engine::math::length(cam->transform().position() - (point - forward * 15.0f)), 0, 1e-3f);
    EXPECT_TRUE(shotOn());
    // 178 frames are just under 3 s and the 4 more below just over. At a scale of 0.02 only about
    // 0.06 s of game time passes meanwhile, so the limit must run on real time.
    testing_support::runFrames(*e, 3 * 60 - 2);
    EXPECT_TRUE(cam->InAction);
    testing_support::runFrames(*e, 4);
    EXPECT_FALSE(cam->InAction);
    EXPECT_TRUE(restored());
    testing_support::runFrames(*e, 30);
    EXPECT_NEAR(e->time().scale(), 1, 1e-4f);
}

TEST_F(ActionCameraTest, EveryPresetEndsItsShotWhenTheBulletIsSpent) {
    for (int preset = 0; preset < 5; ++preset) {
        cam->PresetIndex = preset;
        // Every round has its own lane, 10 units from the last (preset 3 fires along x = 30), so
        // men left from earlier rounds are out of the line of fire.
        character("Man" + std::to_string(preset), Vec3(10.0f * static_cast<float>(preset), 0, 120));
        AS_Bullet* bullet = fire(Vec3(10.0f * static_cast<float>(preset), 1.1f, 0), Vec3(0, 0, 1));
        // The limit is generous because slow motion stretches the flight: at a scale of 0.01, 6000
        // frames hold only 1 s of game time.
        ASSERT_TRUE(runUntil([&] { return bullet->destroyed; }, 6000)) << preset;
        e->frame(1.0 / 60.0);
        EXPECT_TRUE(restored()) << preset;
        EXPECT_FALSE(cam->InAction) << preset;
        // Lets the time scale settle before the next preset fires; the same camera serves all
        // five, so anything a shot left behind would show in the next.
        testing_support::runFrames(*e, 40);
        EXPECT_NEAR(e->time().scale(), 1, 1e-3f) << preset;
    }
}

TEST_F(ActionCameraTest, CamerasGoneDuringTheShotDoNotKeepTheOthersOff) {
    cam->PresetIndex = 0;
    character("Man", Vec3(0, 0, 200));
    // A further camera that is on when the shot starts, and so one the shot has to deal with
    // besides the player's.
    engine::SceneObject* drone = e->createObject("Drone");
    drone->addComponent<engine::Camera>();
    AS_Bullet* bullet = fire(Vec3(0, 1.1f, 0), Vec3(0, 0, 1));
    testing_support::runFrames(*e, 1);
    ASSERT_TRUE(cam->InAction);
    // Gone in the middle of the shot: giving the cameras back must pass over it and still reach
    // the player's view.
    e->destroy(*drone);
    ASSERT_TRUE(runUntil([&] { return bullet->destroyed; }, 6000));
    e->frame(1.0 / 60.0);
    EXPECT_TRUE(restored());
}

TEST_F(ActionCameraTest, AWallBetweenTargetAndTrailingCameraPullsItInButAHitPartDoesNot) {
    // No bullet is fired; the test sets up the trailing state itself, with the camera at z = 85
    // looking at a point at z = 100 and the bystander between them at z = 90.
    cam->ActionBullet(10);
    cam->Follow = true;
    cam->LengthMult = 1;
    cam->lookAtPosition = Vec3(0, 1, 100);
    cam->transform().setPosition(Vec3(0, 1, 85));
    range::Range::Character man = character("Bystander", Vec3(0, 0, 90));
    testing_support::runFrames(*e, 2);
    EXPECT_FALSE(cam->onWallCollision); // the bystander's parts do not count as walls
    // Stands between the camera and the point it looks at, so the camera must come forward to
    // beyond z = 95, the wall's middle.
    box("Wall", Vec3(0, 1, 95), Vec3(10, 10, 0.5f));
    testing_support::runFrames(*e, 3);
    EXPECT_TRUE(cam->onWallCollision);
    EXPECT_GT(cam->transform().position().z, 95);
    (void)man;
}

TEST_F(ActionCameraTest, LeavesAPauseAloneOnlyWhenAnotherSystemOwnsTime) {
    e->time().setScale(0);
    cam->HaveAnotherTimeSytem = true;
    testing_support::runFrames(*e, 5);
    EXPECT_EQ(e->time().scale(), 0);
    cam->HaveAnotherTimeSytem = false;
    // One frame is enough to show the camera taking hold of time again: from 0 the scale goes half
    // of the way to 1.
    e->frame(1.0 / 60.0);
    EXPECT_NEAR(e->time().scale(), 0.5f, 1e-6f);
}

TEST_F(ActionCameraTest, HitSoundPitchFollowsTheTimeScale) {
    e->createObject("Probe")->addComponent<PitchProbe>();
    auto* probe = e->find("Probe")->getComponent<PitchProbe>();
    range::Range::Character man = character("Man", Vec3(0, 0, 30));
    man.body->Sounds = {{"Sounds/HitFlesh"}};
    cam->HaveAnotherTimeSytem = true; // the camera must not pull the scale back to 1 here
    // With no presets the shot brings no slow motion of its own, so the 0.2 set below is the scale
    // at the hit.
    cam->ActionPresets.clear();
    e->time().setScale(0.2f);
    AS_Bullet* bullet = fire(Vec3(0, 1.1f, 0), Vec3(0, 0, 1));
    ASSERT_TRUE(runUntil([&] { return bullet->destroyed; }, 120));
    testing_support::runFrames(*e, 2);
    // Guards the two indexed reads below.
    ASSERT_GE(probe->pitches.size(), 2u);
    EXPECT_FLOAT_EQ(probe->pitches[0], 0.5f); // started at 0.2, but never below a half
    EXPECT_FLOAT_EQ(probe->pitches[1], 0.2f);
    e->time().setScale(0.8f);
    testing_support::runFrames(*e, 2);
    EXPECT_FLOAT_EQ(probe->pitches.back(), 0.8f);
    e->time().setScale(0); // paused: held, without an audio error
    testing_support::runFrames(*e, 2);
    EXPECT_GT(probe->pitches.back(), 0);
    EXPECT_LT(probe->pitches.back(), 0.05f);
    for (const auto& line : e->log().captured())
        EXPECT_NE(line.level, engine::Log::Level::Error) << line.text;
}

TEST_F(ActionCameraTest, CameraCloneFollowsItsSourceAndKeepsItsOwnFieldOfViewUnlessAsked) {
    engine::SceneObject* o = e->createObject("Clone");
    auto* own = o->addComponent<engine::Camera>();
    own->fieldOfView = 30;
    auto* clone = o->addComponent<CameraClone>();
    clone->Source = view;
    view->transform().setPosition(Vec3(3, 4, 5));
    view->fieldOfView = 50;
    view->cullingMask = 0x7ff;
    testing_support::runFrames(*e, 2);
    // The source's 50 is not taken over while CopyFOV is off, though its mask and position are.
    EXPECT_EQ(own->fieldOfView, 30);
    EXPECT_EQ(own->cullingMask, 0x7ff);
    EXPECT_EQ(o->transform().position(), Vec3(3, 4, 5));
    // Index 10 has a distance of its own, while index 0 falls back to the camera's far clip.
    EXPECT_EQ(own->cullDistance(10), 15);
    EXPECT_EQ(own->cullDistance(0), own->farClip);
    // Switched on while the clone is already running, so the flag has to be read as it goes and
    // not just at the start.
    clone->CopyFOV = true;
    testing_support::runFrames(*e, 2);
    EXPECT_EQ(own->fieldOfView, 50);
}

TEST_F(ActionCameraTest, AnimationCloneTakesTheSourcesClipsAndPlaysWhileItPlays) {
    // The rifle clips key these parts.
    auto model = [&](const char* name) {
        engine::SceneObject* root = e->createObject(name);
        engine::SceneObject* body = e->createObject("Body", root);
        e->createObject("BoltHandle", body);
        e->createObject("Magazine", body);
        return root;
    };
    auto* source = model("Rifle")->addComponent<engine::Animation>();
    // Off on both animations, so that nothing plays until the test starts the source, and the
    // hands can then have been started only by the clone.
    source->playAutomatically = false;
    source->clips = {"Rifle/Idle", "Rifle/Shoot"};
    source->defaultClip = "Rifle/Shoot";
    engine::SceneObject* hands = model("Hands");
    auto* own = hands->addComponent<engine::Animation>();
    own->playAutomatically = false;
    hands->addComponent<AnimationClone>()->Source = source;
    testing_support::runFrames(*e, 2);
    EXPECT_EQ(own->clips, source->clips);
    EXPECT_FALSE(own->isPlaying()); // the source plays nothing yet
    source->play("Idle");
    testing_support::runFrames(*e, 2);
    // The source plays Idle, yet the hands play Shoot, the source's default clip: the clone
    // follows whether the source plays, not which clip. Clips are listed by path but asked for by
    // the last part of it.
    EXPECT_TRUE(own->isPlaying("Shoot"));
}

} // namespace
