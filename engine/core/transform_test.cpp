/*
 * Checks transforms through real scene objects of a test engine: how local values combine down a
 * parent and child, how world setters convert back, and what reparenting does to a pose. Many of
 * the rotations are quarter turns about the y axis, which carry forward (+z) to right (+x), so
 * expected values can be worked out by hand.
 */
#include "engine/core/transform.h"

#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
namespace math = engine::math;

namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct TransformTest : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
    SceneObject* parent = e->createObject("parent");
    SceneObject* child = e->createObject("child", parent);
};

TEST_F(TransformTest, WorldValuesComposeDownTheHierarchy) {
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalRotationDegrees({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    child->transform().setLocalPosition({0, 0, 1});

    // (0, 0, 1) doubled by the scale is (0, 0, 2), turned to (2, 0, 0), plus the parent's 10 gives
    // 12.
    expectNear(child->transform().position(), {12, 0, 0}); // parent's forward is world right
    expectNear(child->transform().forward(), math::Right);
    expectNear(child->transform().lossyScale(), {2, 2, 2});
    expectNear(parent->transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});

    // Moving the parent moves the cached world value of the child.
    parent->transform().setPosition({0, 5, 0});
    // The child's pose was read and cached above, so this fails if the move does not reach it.
    expectNear(child->transform().position(), {2, 5, 0});
}

TEST_F(TransformTest, SettingWorldValuesUnderARotatedParent) {
    parent->transform().setLocalRotationDegrees({0, 90, 0});
    child->transform().setPosition({3, 4, 5});
    child->transform().setRotation(Quat(1, 0, 0, 0));
    expectNear(child->transform().position(), {3, 4, 5});
    expectNear(child->transform().forward(), math::Forward);
    // To face world forward under a parent turned 90, the child turns back by 90, which reads as
    // 270.
    expectNear(child->transform().localRotationDegrees(), {0, 270, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNot) {
    parent->transform().setPosition({1, 2, 3});
    parent->transform().setRotationDegrees({0, 45, 0});
    SceneObject* loose = e->createObject("loose");
    loose->transform().setPosition({5, 5, 5});
    loose->setParent(parent);
    expectNear(loose->transform().position(), {5, 5, 5});
    expectNear(loose->transform().forward(), math::Forward);

    SceneObject* other = e->createObject("other");
    other->transform().setLocalPosition({1, 0, 0});
    other->setParent(parent, false);
    expectNear(other->transform().localPosition(), {1, 0, 0});
    // The kept local offset now lies under a parent at (1, 2, 3), about (1.71, 2, 2.29) in the
    // world.
    EXPECT_GT(glm::distance(other->transform().position(), Vec3(1, 0, 0)), 0.5f);
}

TEST_F(TransformTest, LookAtTranslateAndRotateAround) {
    parent->transform().setPosition({0, 0, 0});
    parent->transform().lookAt({0, 10, 10});
    expectNear(parent->transform().forward(), glm::normalize(Vec3(0, 1, 1)));

    parent->transform().setRotation(math::fromEuler({0, 90, 0}));
    parent->transform().translate({0, 0, 2}); // along its own forward, which is world right
    expectNear(parent->transform().position(), {2, 0, 0});
    parent->transform().translate({0, 0, 2}, engine::Space::World);
    expectNear(parent->transform().position(), {2, 0, 2});

    // The offset from the pivot is (2, 0, 0); a quarter turn about up makes it (0, 0, -2), landing
    // on the origin.
    parent->transform().rotateAround({0, 0, 2}, math::Up, 90);
    expectNear(parent->transform().position(), {0, 0, 0});
}

TEST_F(TransformTest, ACycleIsRefused) {
    // child is already below parent, so the call must leave parent a root and log a message.
    parent->setParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_TRUE(e->log().contains("descendant"));
}

} // namespace
