// The people of the missions as a player sees them, drawn by the real renderer: every role side
// by side, and a ragdoll falling. SNIPER_TEST_FRAMES=folder keeps the frames for people to look at.

#include "engine/core/scene_object.h"
#include "engine/data/scene_manager.h"
#include "engine/render/part_paint.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_test_support.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace engine;
using render_testing::RenderFixture;

struct PeopleFrame : RenderFixture {
    // The fixture's data folder, filled with the game's own templates and clips.
    void SetUp() override {
        const std::filesystem::path game = testing_support::gameAssets();
        for (const char* folder : {"templates", "anim", "sounds"})
            if (std::filesystem::exists(game / folder))
                std::filesystem::copy(game / folder, assets.path() / folder,
                                      std::filesystem::copy_options::recursive);
        RenderFixture::SetUp();
        if (HasFatalFailure()) return;
        addSun(Vec3(-0.4f, -0.8f, 0.5f));
        addShape("Ground", Vec3(0, 0, 0), Vec3(200, 1, 200), Color{0.45f, 0.55f, 0.33f, 1}, 0, "plane");
    }

    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i)
            engine->frame(1.0 / 60.0);
    }
};

const char* const Roles[] = {"Bystander", "Woman", "Target", "Police", "Gunman", "Driver"};

TEST_F(PeopleFrame, EveryRoleSideBySideWearsItsOwnColours) {
    std::vector<SceneObject*> people;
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
        EXPECT_LT(render_testing::difference(chest, top), 0.2f);
        EXPECT_EQ(chest.r > chest.g + 0.3f && chest.r > chest.b + 0.3f, std::string(Roles[i]) == "Target");
    }
}

} // namespace
