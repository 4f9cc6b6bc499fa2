// The death handlers: hits taken through the body and head parts from real bullets, the swap for
// a ragdoll in the character's pose, the ragdoll's and the character's lifetimes, the score each
// handler adds and the kill score each build index completes at.

#include "ballistics/as_bullet.h"
#include "ballistics/damage_manager2.h"
#include "ballistics/damage_manager3.h"
#include "engine/core/scene_object.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/rigid_body.h"
#include "tests/mission_test_support.h"
#include "ui/ui_manager.h"
#include "ui/win_panel.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace {

using engine::Vec3;
using mission_testing::Character;
using mission_testing::MissionTest;

struct DeathTest : MissionTest {
    // A real bullet from 50 units in front, at the part; frames until it is gone.
    void shoot(engine::SceneObject& part) {
        const Vec3 target = part.transform().position();
        const Vec3 muzzle = target + Vec3(0, 0, -50);
        engine::SceneObject* b =
            e->scenes().instantiate("Bullets/SniperBullet", muzzle, engine::math::lookRotation({0, 0, 1}));
        ASSERT_TRUE(b && b->getComponent<AS_Bullet>());
        testing_support::the(b->getComponent<engine::RigidBody>()).useGravity = false;
        b->transform().setForward({0, 0, 1});
        e->destroy(*b, 5);
        engine::Ref<engine::SceneObject> bullet = b;
        for (int i = 0; i < 120 && bullet && !bullet->isDestroying(); ++i)
            frames(1);
        frames(1);
    }
    static float degreesBetween(engine::Quat a, engine::Quat b) {
        const float dot = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
        return 2 * std::acos(std::fmin(1.0f, dot)) * engine::math::Rad2Deg;
    }
};

// Each death handler, with the score its kill adds.
struct HandlerCase {
    const char* what;
    Character (MissionTest::*make)(Vec3 feet, float yawDegrees);
    int scoreAdded;
};
const std::array<HandlerCase, 3> Handlers{{
    {"DamageManager", &MissionTest::character<DamageManager>, 10},
    {"DamageManager2", &MissionTest::character<DamageManager2>, 0},
    {"DamageManager3", &MissionTest::character<DamageManager3>, 20},
}};

TEST_F(DeathTest, FourBodyHitsOfThirtyKillAFullCharacterWithRagdollTwo) {
    enter(7);
    Character man = character({0, 0, 0});
    frames(1);
    DamageManagerBase* handler = man.handler;
    for (int hit = 1; hit <= 3; ++hit) {
        shoot(*man.spine);
        EXPECT_EQ(handler->hp, 100 - 30 * hit) << "the bullet's own damage message adds nothing";
        EXPECT_TRUE(man.root->activeSelf());
    }
    EXPECT_NEAR(handler->distancedamage, 50, 1);
    const engine::Ref<engine::SceneObject> root = man.root; // the shot's frames may outlast it
    shoot(*man.spine);
    EXPECT_TRUE(!root || !root->activeSelf()) << "inactive at once";
    ASSERT_EQ(ragdolls().size(), 1u);
    EXPECT_EQ(ragdolls()[0]->name(), "TestRagdoll2");
    EXPECT_EQ(General::score, 10);
}

// The hit parts find whichever death handler the character carries, so shots kill them all.
TEST_F(DeathTest, EveryHandlerDiesFromShotsAndScoresItsKill) {
    for (const HandlerCase& c : Handlers) {
        SCOPED_TRACE(c.what);
        enter(7);
        Character man = (this->*c.make)({0, 0, 0}, 0);
        frames(1);
        const engine::Ref<engine::SceneObject> root = man.root; // the shot's frames may outlast it
        for (int hit = 1; hit <= 3; ++hit) {
            shoot(*man.spine);
            EXPECT_EQ(man.handler->hp, 100 - 30 * hit);
        }
        shoot(*man.spine);
        EXPECT_TRUE(!root || !root->activeSelf());
        ASSERT_EQ(ragdolls().size(), 1u);
        EXPECT_EQ(ragdolls()[0]->name(), "TestRagdoll2");
        EXPECT_EQ(General::score, c.scoreAdded);
    }
}

TEST_F(DeathTest, AHeadShotWithAHighMultiplierKillsAtOnceWithRagdollZero) {
    enter(7);
    Character man = character({0, 0, 0});
    man.headPart->DamageMult = 20;
    frames(1);
    const engine::Ref<engine::SceneObject> root = man.root; // the shot's frames may outlast it
    shoot(*man.head);
    EXPECT_TRUE(!root || !root->activeSelf());
    ASSERT_EQ(ragdolls().size(), 1u);
    EXPECT_EQ(ragdolls()[0]->name(), "TestRagdoll0");
}

TEST_F(DeathTest, TheRagdollTakesTheCharactersPoseBoneForBone) {
    enter(7);
    Character man = character({3, 0, 8}, 35);
    frames(2);
    man.handler->ApplyDamage(100, {}, 40, 1);
    ASSERT_EQ(ragdolls().size(), 1u);
    engine::SceneObject* ragdoll = ragdolls()[0];
    for (engine::SceneObject* bone : {man.root, man.pelvis, man.spine, man.head}) {
        SCOPED_TRACE(bone->name());
        engine::SceneObject* copy = bone == man.root ? ragdoll : ragdoll->findChild("Pelvis");
        if (bone == man.spine) copy = ragdoll->findChild("Pelvis/Spine");
        if (bone == man.head) copy = ragdoll->findChild("Pelvis/Spine/Head");
        ASSERT_TRUE(copy);
        EXPECT_LT(engine::math::distance(copy->transform().position(), bone->transform().position()), 0.01f);
        EXPECT_LT(degreesBetween(copy->transform().rotation(), bone->transform().rotation()), 1.0f);
    }
    engine::SceneObject* jaw = ragdoll->findChild("Pelvis/Spine/Head/Jaw");
    ASSERT_TRUE(jaw);
    EXPECT_LT(engine::math::distance(jaw->transform().localPosition(), Vec3(0, -0.08f, 0.06f)), 1e-4f)
        << "a bone only the ragdoll has keeps the template's pose";
}

// Where the ragdoll lies and how long it stays, by handler and scene; the character goes after 1 s.
TEST_F(DeathTest, RagdollAndCharacterLifetimesByHandlerAndScene) {
    struct Case {
        const char* what;
        int buildIndex;
        std::function<Character(DeathTest&)> make;
        float ragdollSeconds;
        bool onCar;
    };
    const std::array<Case, 5> cases{{
        {"DamageManager, Level5", 7,
         [](DeathTest& t) {
             return t.character<DamageManager>({0, 0, 0});
         },
         5, false},
        {"DamageManager, Level10", 12,
         [](DeathTest& t) {
             return t.character<DamageManager>({0, 0, 0});
         },
         0.5f, true},
        {"DamageManager, index 13 (Level11)", 13,
         [](DeathTest& t) {
             return t.character<DamageManager>({0, 0, 0});
         },
         5, false},
        {"DamageManager2, index 13", 13,
         [](DeathTest& t) {
             return t.character<DamageManager2>({0, 0, 0});
         },
         0.5f, true},
        {"DamageManager3, index 9", 9,
         [](DeathTest& t) {
             return t.character<DamageManager3>({0, 0, 0});
         },
         0.5f, true},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enter(c.buildIndex);
        Character man = c.make(*this);
        engine::SceneObject* car = e->createObject("Car");
        car->transform().setPosition({0, 0, 2});
        DamageManagerBase* handler = man.handler;
        handler->car = car;
        frames(1);
        handler->ApplyDamage(150, {}, 30); // the per-frame check completes the death
        EXPECT_EQ(handler->hp, -50);
        EXPECT_TRUE(ragdolls().empty());
        frames(1);
        ASSERT_EQ(ragdolls().size(), 1u);
        EXPECT_EQ(ragdolls()[0]->parent() == car, c.onCar);
        EXPECT_EQ(handler->ragdog.get() == ragdolls()[0], c.onCar);
        engine::Ref<engine::SceneObject> character = man.root;
        run(c.ragdollSeconds - 0.1f);
        EXPECT_EQ(ragdolls().size(), 1u);
        run(0.2f);
        EXPECT_TRUE(ragdolls().empty());
        run(std::max(0.0f, 1.1f - c.ragdollSeconds - 0.1f));
        EXPECT_FALSE(character) << "the character is destroyed after 1 s";
    }
}

TEST_F(DeathTest, EachHandlerScoresItsOwnAmountAndAsksTheReferee) {
    for (const HandlerCase& c : Handlers) {
        SCOPED_TRACE(c.what);
        enter(27); // mission 25: the referee's score never wins it, a script's flag does
        Character man = (this->*c.make)({0, 0, 0}, 0);
        frames(1);
        General::score = 30;
        GuiScript::completed = true;
        man.handler->ApplyDamage(100, {}, 10);
        frames(1);
        EXPECT_EQ(General::score, 30 + c.scoreAdded);
        EXPECT_TRUE(referee->isScheduled("CompleteActive")) << "the kill asked the referee";
        frames(2);
        EXPECT_EQ(General::score, 30 + c.scoreAdded) << "one death, one score";
    }
}

// The kill score (before the kill) at which a DamageManager kill completes, by build index.
TEST_F(DeathTest, TheKillScoreThatCompletesEachBuildIndex) {
    std::array<std::optional<int>, 25> needed{};
    needed[10] = 100;
    needed[12] = 30;
    needed[13] = 20;
    needed[15] = 30;
    needed[16] = 10;
    needed[19] = 90;
    for (int index = 2; index < static_cast<int>(needed.size()); ++index) {
        SCOPED_TRACE(index);
        enter(index);
        std::vector<DamageManagerBase*> handlers;
        for (int i = 0; i < 2; ++i)
            handlers.push_back(character({static_cast<float>(i * 3), 0, 0}).handler);
        frames(1);
        for (int i = 0; i < 2; ++i) {
            const int before = needed[index] ? *needed[index] - 10 + 10 * i : 0;
            General::score = before;
            GuiScript::completed = false;
            referee->currentlevelno = 24; // a mission the referee's own table never completes
            handlers[i]->ApplyDamage(100, {}, 10, 0);
            EXPECT_EQ(referee->isScheduled("CompleteActive"), needed[index] && before >= *needed[index])
                << "score before the kill " << before;
        }
    }
}

// At build index 16 the second kill completes (score 10 before it); the win panel follows.
TEST_F(DeathTest, AtIndexSixteenTheSecondKillWins) {
    enter(16);
    Character first = character({0, 0, 0});
    Character second = character({3, 0, 0});
    frames(1);
    first.handler->ApplyDamage(100, {}, 10, 0);
    EXPECT_EQ(General::score, 10);
    EXPECT_FALSE(referee->isScheduled("CompleteActive"));
    second.handler->ApplyDamage(100, {}, 10, 0);
    EXPECT_EQ(General::score, 20);
    run(2.6f);
    EXPECT_TRUE(UIManager::Instance().GetPanel<WinPanel>());
}

// A hit part whose suffix no dead body answers: the character stays up for a frame, then the
// frame's check completes the death with a valid ragdoll, scoring once.
TEST_F(DeathTest, ASuffixOutsideTheDeadBodiesStillScoresOnce) {
    enter(7);
    Character man = character({0, 0, 0});
    frames(1);
    man.handler->ApplyDamage(100, {}, 10, 7);
    EXPECT_TRUE(man.root->activeSelf());
    EXPECT_TRUE(ragdolls().empty());
    frames(1);
    EXPECT_FALSE(man.root->activeSelf());
    EXPECT_EQ(ragdolls().size(), 1u);
    EXPECT_EQ(General::score, 10);
}

} // namespace
