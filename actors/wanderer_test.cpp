// The idle wanderers: a decision held for 100 to 499 frames, turning to the goal, running or
// standing, and walking only where there is ground.

#include "actors/enemies_test_support.h"
#include "actors/enemy.h"
#include "actors/enemy1.h"
#include "ballistics/damage_manager.h"
#include "ballistics/damage_manager3.h"
#include "engine/physics/character_body.h"

#include <cmath>
#include <set>

namespace {

using enemies_testing::EnemiesTest;
using engine::Vec3;

struct WandererTest : EnemiesTest {
    // A wanderer on a floor 20 units square round the origin.
    template <class Kind>
    Kind* wanderer() {
        // The box is one unit thick and centred half a unit down, so its top lies at y 0, and its
        // edges at x and z of plus and minus 10.
        engine::SceneObject* floor = e->createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<engine::BoxCollider>()->size = {20, 1, 20};
        engine::SceneObject* o = model("Wanderer", {0, 0, 0});
        auto* w = o->addComponent<Kind>();
        auto& body = testing_support::the(o->getComponent<engine::CharacterBody>());
        body.radius = 0.3f;
        body.height = 1.8f;
        // Half of the height of 1.8, so the body's lower end is at the object's origin and a
        // standing wanderer keeps y near 0.
        body.center = {0, 0.9f, 0};
        return w;
    }
};

TEST_F(WandererTest, EachKindBringsItsBodyAndItsOwnDeathHandler) {
    enter(7);
    Enemy* plain = wanderer<Enemy>();
    Enemy* other = wanderer<Enemy1>();
    EXPECT_TRUE(plain->getComponent<DamageManager>());
    EXPECT_FALSE(plain->getComponent<DamageManager3>());
    EXPECT_TRUE(other->getComponent<DamageManager3>());
    EXPECT_FALSE(other->getComponent<DamageManager>());
}

TEST_F(WandererTest, KeepsEachDecisionForAHundredToFourHundredNinetyNineFrames) {
    enter(7);
    Enemy* w = wanderer<Enemy>();
    engine::SceneObject& o = w->object();
    std::vector<int> decided; // frames in which a new decision was taken
    std::set<int> states;
    int last = -1;
    float moved = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        const Vec3 before = o.transform().position();
        frames(1);
        // The count falls while a decision lasts, so a rise marks a new one; starting from -1 lets
        // the first frame count too.
        if (w->timethink > last) decided.push_back(frame);
        last = w->timethink;
        states.insert(w->state);
        EXPECT_TRUE(animationOf(&o).isPlaying(w->state == 0 ? "Run" : "Idle"));
        const Vec3 after = o.transform().position();
        // Height is left out, so settling onto the floor does not pass for walking.
        const float step = engine::math::distance({before.x, 0, before.z}, {after.x, 0, after.z});
        if (w->state == 1) {
            EXPECT_LT(step, 1e-3f) << "standing still";
        }
        EXPECT_LE(step, w->Speed / 60 + 1e-3f);
        moved += step;
        EXPECT_LT(std::fabs(after.x), 10.5f) << "never off the ground";
        EXPECT_LT(std::fabs(after.z), 10.5f);
        EXPECT_NEAR(after.y, 0, 0.1f);
        EXPECT_EQ(w->targetPosition.x, std::floor(w->targetPosition.x));
        EXPECT_GE(w->targetPosition.x, -200);
        EXPECT_LT(w->targetPosition.z, 200);
        // A dot product above 0.95 allows about 18 degrees between the facing and the goal.
        if (w->timethink == 0) { // the last frame of a decision: turned towards its goal by now
            const Vec3 toGoal = engine::math::normalizedOrZero(w->targetPosition - after);
            EXPECT_GT(engine::math::dot(o.transform().forward(), toGoal), 0.95f) << frame;
        }
    }
    // Decisions 500 frames apart from frame 0 on would give only six, the last at 2500, so seven
    // needs some shorter ones.
    ASSERT_GE(decided.size(), 7u);
    for (std::size_t i = 1; i < decided.size(); ++i) {
        // The drawn count is seen in its own frame and runs down to 0 before the next draw: 100
        // gives a gap of 101, 499 one of 500.
        EXPECT_GE(decided[i] - decided[i - 1], 101);
        EXPECT_LE(decided[i] - decided[i - 1], 500);
    }
    // Both states must have come up, or the checks made for one of them would have tested nothing.
    EXPECT_EQ(states, (std::set<int>{0, 1}));
    EXPECT_GT(moved, 3) << "running, it walked";
}

} // namespace
