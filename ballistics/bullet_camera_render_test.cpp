// What the bullet camera shows: a bullet trailed in slow motion towards a target, drawn by the
// real renderer. SNIPER_TEST_FRAMES=folder keeps the frame for people to look at.

#include "ballistics/as_action_camera.h"
#include "ballistics/as_bullet.h"
#include "ballistics/hit_parts.h"
#include "engine/core/mesh_shape.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_test_support.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace engine;
using render_testing::RenderFixture;

struct BulletCameraFrame : RenderFixture {
    // The fixture's data folder, filled with the game's own templates and clips.
    void SetUp() override {
        const std::filesystem::path game = testing_support::gameAssets();
        for (const char* folder : {"templates", "anim"})
            std::filesystem::copy(game / folder, assets.path() / folder,
                                  std::filesystem::copy_options::recursive);
        RenderFixture::SetUp();
    }

    void block(const std::string& name, Vec3 at, Vec3 size, Color color, bool solid = true) {
        MeshRenderer* r = addShape(name, at, size, color);
        if (solid) r->object().addComponent<BoxCollider>()->size = size;
    }
};

TEST_F(BulletCameraFrame, SlowMotionTrailsTheBulletTowardsItsTarget) {
    RenderSettings& scenery = settings();
    scenery.fogMode = FogMode::Linear;
    scenery.fogStart = 60;
    scenery.fogEnd = 400;
    scenery.fogColor = scenery.skyHorizon;
    addSun(Vec3(-0.4f, -0.8f, 0.5f));
    addShape("Ground", Vec3(0, 0, 0), Vec3(600, 1, 600), Color{0.45f, 0.55f, 0.33f, 1}, 0, "plane");
    block("Wall", Vec3(0, 2, 128), Vec3(14, 4, 1), Color{0.7f, 0.64f, 0.55f, 1});
    block("House", Vec3(-14, 5, 140), Vec3(10, 10, 10), Color{0.78f, 0.74f, 0.68f, 1});
    block("Shed", Vec3(12, 2.5f, 136), Vec3(6, 5, 6), Color{0.55f, 0.5f, 0.46f, 1});

    // The target stands in front of the wall, its chest on the line of fire.
    SceneObject* man = engine->scenes().instantiate("Characters/HumanoidRig", Vec3(0, 0, 120),
                                                    math::lookRotation(Vec3(0, 0, -1)));
    ASSERT_NE(man, nullptr);
    SceneObject* chest = man->findChild("Hips/Spine/Chest");
    SceneObject* head = man->findChild("Hips/Spine/Chest/Neck/Head");
    ASSERT_TRUE(chest && head);
    chest->addComponent<Hit_Body>()->ParticleHit = {"Effects/HitBlood"};
    head->addComponent<Hit_Head>()->ParticleHit = {"Effects/HitBlood"};

    Camera* view = addCamera("Main Camera", Vec3(0.3f, 1.9f, 0), Vec3(0, 0, 1));
    view->fieldOfView = 20;
    SceneObject* action = engine->scenes().instantiate("Cameras/ActionCamera");
    ASSERT_NE(action, nullptr);
    auto* cam = action->getComponent<AS_ActionCamera>();
    ASSERT_NE(cam, nullptr);
    cam->RandomIndex = false;
    cam->PresetIndex = 0; // follow
    for (int i = 0; i < 3; ++i)
        engine->frame(1.0 / 60.0);

    // The rifle's shot: from the view, along it, at the target's chest.
    const Vec3 aim = math::normalizedOrZero(chest->transform().position() + Vec3(0, 0.1f, 0) -
                                            view->transform().position());
    SceneObject* b = engine->scenes().instantiate("Bullets/SniperBullet", view->transform().position(),
                                                  math::lookRotation(aim));
    ASSERT_NE(b, nullptr);
    b->transform().setForward(aim);
    auto* bullet = b->getComponent<AS_Bullet>();
    ASSERT_NE(bullet, nullptr);

    auto* own = action->getComponent<Camera>();
    ASSERT_NE(own, nullptr);
    // Where the bullet shows, and what colour is there.
    auto bulletIn = [&](const Picture& picture) {
        const Vec2 at = whereIs(*own, b->transform().position());
        EXPECT_NEAR(at.x, 0.5f, 0.05f);
        EXPECT_NEAR(at.y, 0.5f, 0.05f);
        const Color middle = render_testing::sample(picture, at.x, at.y, 3);
        EXPECT_GT(middle.r, middle.b + 0.15f) << middle.r << " " << middle.g << " " << middle.b;
    };

    // The shot's first frame already trails the bullet.
    std::shared_ptr<Picture> first = frame();
    ASSERT_TRUE(first);
    EXPECT_TRUE(own->enabled());
    EXPECT_NEAR(engine->time().scale(), 0.4f, 1e-4f);
    bulletIn(*first);

    // Into the look-ahead's reach, then eased down to a hundredth, then closer still.
    for (int i = 0; i < 600 && !bullet->targetdetected; ++i)
        testing_support::runFramesUndrawn(*engine, 1);
    ASSERT_TRUE(bullet->targetdetected);
    for (int i = 0; i < 6000 && chest->transform().position().z - b->transform().position().z > 9; ++i)
        testing_support::runFramesUndrawn(*engine, 1);
    EXPECT_LT(engine->time().scale(), 0.02f);
    ASSERT_FALSE(bullet->destroyed);

    std::shared_ptr<Picture> close = frame();
    ASSERT_TRUE(close);
    EXPECT_TRUE(own->enabled());
    EXPECT_FALSE(view->enabled());
    bulletIn(*close);
    // The target ahead shows to the right of the bullet, the camera being a little to its side.
    const Vec2 target = whereIs(*own, chest->transform().position());
    EXPECT_GT(target.x, 0.55f);
    EXPECT_LT(target.x, 0.95f);
}

} // namespace
