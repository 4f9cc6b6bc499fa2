// The enemies as a player sees them, drawn by the real renderer: a gunman's tracer coming at the
// player. SNIPER_TEST_FRAMES=folder keeps the frames for people to look at.

#include "actors/attackers.h"
#include "actors/enemy_bullet.h"
#include "engine/core/scene_object.h"
#include "engine/data/scene_manager.h"
#include "engine/render/render_test_support.h"
#include "tests/support/present.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using render_testing::RenderFixture;

struct EnemiesFrame : RenderFixture {
    // An asphalt street in the afternoon sun, with the game's templates and clips.
    void SetUp() override {
        copyGameData({"templates", "anim", "layers.json"});
        RenderFixture::SetUp();
        if (HasFatalFailure()) return;
        addSun(Vec3(0.5f, -0.7f, -0.3f));
        addShape("Street", Vec3(0, 0, 20), Vec3(12, 1, 80), Color{0.32f, 0.33f, 0.35f, 1}, 0, "plane");
        addShape("Pavement", Vec3(0, -0.01f, 20), Vec3(200, 1, 200), Color{0.6f, 0.58f, 0.54f, 1}, 0,
                 "plane");
    }
};

TEST_F(EnemiesFrame, AGunmansTracerShowsBrightAgainstTheStreet) {
    // The player's eye on a low roof, the gunman in the street below, within reach.
    SceneObject* player = engine->createObject("Player");
    player->setTag("Player");
    player->transform().setPosition({0, 4, 0});
    Camera* view = addCamera("Main Camera", Vec3(0, 5.4f, 0), Vec3(0, -0.2f, 1));
    view->fieldOfView = 30;
    SceneObject& man = testing_support::the(engine->scenes().instantiate(
        "Actors/AttackingGunman", Vec3(1.5f, 0, 26), math::fromEuler(Vec3(0, 180, 0))));
    testing_support::the(man.getComponent<Attackers>()).fireRate = 10;
    // Until the first bullet is a third of the way in.
    SceneObject* bullet = nullptr;
    for (int i = 0; i < 240; ++i) {
        engine->frame(1.0 / 60.0);
        if (EnemyBullet* b = engine->findComponent<EnemyBullet>()) bullet = &b->object();
        if (bullet && bullet->transform().position().z < 18) break;
    }
    ASSERT_TRUE(bullet) << "the gunman fired";
    std::shared_ptr<Picture> f = frame();
    ASSERT_TRUE(f);
    const Vec2 at = whereIs(*view, bullet->transform().position() + bullet->transform().forward() * -0.3f);
    const Color tracer = render_testing::sample(*f, at.x, at.y, 1);
    EXPECT_GT(render_testing::brightness(tracer), 0.75f);
    EXPECT_GT(tracer.r, tracer.b + 0.25f) << "a warm glow";
    const Color street = render_testing::sample(*f, at.x + 0.08f, at.y, 2);
    EXPECT_GT(render_testing::brightness(tracer), render_testing::brightness(street) + 0.2f);
}

} // namespace
