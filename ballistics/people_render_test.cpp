// The people of the missions as a player sees them, drawn by the real renderer: every role side
// by side, and a ragdoll falling. SNIPER_TEST_FRAMES=folder keeps the frames for people to look at.

#include "ballistics/damage_manager.h"
#include "engine/anim/animation.h"
#include "engine/core/scene_object.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/part_paint.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_test_support.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using render_testing::RenderFixture;

// Sun and ground for both tests; each one places its own people and camera.
struct PeopleFrame : RenderFixture {
    // The fixture's data folder, filled with the game's own templates and clips.
    void SetUp() override {
        // Copied before the base set-up, so the files are in place when it runs.
        copyGameData({"templates", "anim", "sounds", "layers.json"});
        RenderFixture::SetUp();
        // A failed ASSERT in the base set-up returns only from that function, so it has to be
        // checked here before the scene is built.
        if (HasFatalFailure()) return;
        addSun(Vec3(-0.4f, -0.8f, 0.5f));
        addShape("Ground", Vec3(0, 0, 0), Vec3(200, 1, 200), Color{0.45f, 0.55f, 0.33f, 1}, 0, "plane");
    }

    // Sixty frames to the second, cast to a whole number: 0.5 s is 30 frames.
    void run(float seconds) { testing_support::runFramesUndrawn(*engine, static_cast<int>(seconds * 60)); }
};

// Template names under Characters/, also used to tell which person must be the red one.
const char* const Roles[] = {"Bystander", "Woman", "Target", "Police", "Gunman", "Driver"};

TEST_F(PeopleFrame, EveryRoleSideBySideWearsItsOwnColours) {
    std::vector<SceneObject*> people;
    // The 6 is the length of `Roles`. The people stand 1.1 apart, from x = -2.75 to 2.75, centred
    // on the camera; a heading of 155 degrees is 25 short of facing it squarely.
    for (int i = 0; i < 6; ++i) {
        SceneObject* p = engine->scenes().instantiate(std::string("Characters/") + Roles[i],
                                                      Vec3(-2.75f + 1.1f * static_cast<float>(i), 0, 9),
                                                      math::fromEuler(Vec3(0, 155, 0)));
        ASSERT_NE(p, nullptr) << Roles[i];
        people.push_back(p);
    }
    Camera* view = addCamera("Main Camera", Vec3(0, 1.1f, 0), Vec3(0, 0, 1));
    view->fieldOfView = 25;
    run(1);
    std::shared_ptr<Picture> f = frame();
    ASSERT_TRUE(f);
    // Each chest shows its role's top, lit or in shade; only the target's is a strong red.
    for (std::size_t i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(Roles[i]);
        const Vec2 at = whereIs(*view, people[i]->findChild("Hips/Spine/Chest")->transform().position() +
                                           Vec3(0, 0.1f, 0));
        const Color chest = render_testing::sample(*f, at.x, at.y, 2);
        const Color top = people[i]->getComponent<PartPaint>()->colors[2];
        // The tolerance leaves room for sun and shade on the same cloth.
        EXPECT_LT(render_testing::difference(chest, top), 0.2f);
        // Comparing two truths checks both directions: the target's red must lead green and blue
        // by more than 0.3, and nobody else's may.
        EXPECT_EQ(chest.r > chest.g + 0.3f && chest.r > chest.b + 0.3f, std::string(Roles[i]) == "Target");
    }
}

TEST_F(PeopleFrame, ARagdollFallsInTheTargetsClothes) {
    SceneObject* target =
        engine->scenes().instantiate("Characters/Target", Vec3(0, 0, 6), math::fromEuler(Vec3(0, 120, 0)));
    ASSERT_NE(target, nullptr);
    auto* animation = target->getComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    animation->play("walk");
    run(0.5f);
    auto* handler = target->getComponent<DamageManager>();
    ASSERT_NE(handler, nullptr);
    // 100 points take the character's full 100, and this overload kills inside the call, so the
    // ragdoll for suffix 2 exists without another frame.
    handler->ApplyDamage(100, Vec3(0), 6, 2);
    // The handler keeps no reference to a ragdoll outside vehicle missions, and there it has no
    // parent, so it is looked up by name among the scene's roots.
    SceneObject* doll = nullptr;
    for (const auto& root : engine->activeScene().roots())
        if (root->name() == "TargetTorso") doll = root.get();
    ASSERT_NE(doll, nullptr);
    // A velocity change does not depend on mass: the chest gains 2.5 units a second along +z, away
    // from the camera added below.
    doll->findChild("Hips/Spine/Chest")
        ->getComponent<RigidBody>()
        ->addForce(Vec3(0, 0, 2.5f), PushMode::VelocityChange);
    Camera* view = addCamera("Main Camera", Vec3(0, 1.0f, 0), Vec3(0, 0, 1));
    view->fieldOfView = 30;
    // 18 frames, far inside the five seconds a ragdoll lasts.
    run(0.3f);
    std::shared_ptr<Picture> f = frame();
    ASSERT_TRUE(f);
    const Transform& chest = doll->findChild("Hips/Spine/Chest")->transform();
    EXPECT_GT(chest.position().y, 0.3f); // still on its way down
    EXPECT_LT(chest.position().y, 1.2f);
    // The offset is in the chest's own axes because the falling body tilts; a world offset, as
    // used for the standing people, could miss the cloth.
    const Vec2 at = whereIs(*view, chest.transformPoint(Vec3(0, 0.12f, 0)));
    EXPECT_TRUE(render_testing::mostlyRed(render_testing::sample(*f, at.x, at.y, 2)));
}

} // namespace
