#include "engine/data/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/physics_world.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <map>

using engine::Joint;
using engine::RigidBody;
using engine::Vec3;
using namespace physics_test;

namespace {

// Where each joint's pivot is as seen from the body it connects to, in that body's local frame:
// a joint that holds keeps the two views of its pivot together.
struct PivotWatch {
    std::map<Joint*, Vec3> onConnected;

    explicit PivotWatch(const std::vector<Joint*>& joints) {
        for (Joint* j : joints) {
            const engine::Transform& other = j->connectedBody->transform();
            onConnected[j] = other.inverseTransformPoint(j->transform().transformPoint(j->anchor));
        }
    }
    float worstGap() const {
        float worst = 0;
        for (const auto& [j, local] : onConnected) {
            const Vec3 a = j->transform().transformPoint(j->anchor);
            const Vec3 b = j->connectedBody->transform().transformPoint(local);
            worst = std::max(worst, glm::length(a - b));
        }
        return worst;
    }
};

// The middle of the collider a body's object carries, in the world.
Vec3 limbCentre(const RigidBody& b) {
    const auto* capsule = b.getComponent<engine::CapsuleCollider>();
    return b.transform().transformPoint(capsule ? capsule->center : Vec3(0));
}

// The world's own solver setting first, then others around it: a ragdoll that landed whole at
// one setting only would be luck, not sound joints and contacts.
struct SolverSetting {
    int passes;
    float jointCorrection;
};
constexpr SolverSetting AroundTheWorlds[] = {
    {engine::physics_detail::SolverPasses, engine::physics_detail::JointCorrection},
    {5, 0.8f},
    {6, 0.8f},
    {7, 0.8f},
    {9, 0.8f},
    {10, 0.8f},
    {11, 0.8f},
    {12, 0.8f},
    {8, 0.6f},
    {8, 1.0f},
};

TEST(Ragdoll, DroppedFromTwoUnitsHoldsTogetherAndComesToRest) {
    for (const SolverSetting setting : AroundTheWorlds) {
        SCOPED_TRACE(::testing::Message() << setting.passes << " passes, joints closing "
                                          << setting.jointCorrection << " of their gap a step");
        auto e = testing_support::makeTestEngine();
        engine::physics_detail::World& inside = engine::PhysicsWorld::of(*e).internals();
        inside.dynamics.getSolverInfo().m_numIterations = setting.passes;
        inside.jointCorrection = setting.jointCorrection;
        ground(*e);
        engine::SceneObject* doll = e->scenes().instantiate("Ragdolls/Humanoid", Vec3(0, 2, 0),
                                                            engine::math::fromEuler(Vec3(0, 30, 0)));
        ASSERT_NE(doll, nullptr);
        std::vector<RigidBody*> bodies = doll->getComponentsInTree<RigidBody>();
        std::vector<Joint*> joints = doll->getComponentsInTree<Joint>();
        ASSERT_EQ(bodies.size(), 11u);
        ASSERT_EQ(joints.size(), 10u);
        const PivotWatch watch(joints);
        // A push, so that it falls over rather than stands.
        e->findComponent<RigidBody>()->addForce(Vec3(3, 0, 1), engine::PushMode::VelocityChange);

        float worstGap = 0;
        float lowest = 10;
        for (int frame = 0; frame < 300; ++frame) { // five seconds
            testing_support::runFrames(*e, 1);
            worstGap = std::max(worstGap, watch.worstGap());
            for (RigidBody* b : bodies) // a limb's middle: its pivot sits at the joint, near its end
                lowest = std::min(lowest, limbCentre(*b).y);
        }
        for (Joint* j : joints)
            EXPECT_TRUE(j->isJoined()) << j->object().name();
        EXPECT_LT(worstGap, 0.1f);
        EXPECT_GT(lowest, 0.0f); // nothing sank through the ground
        for (RigidBody* b : bodies) {
            EXPECT_TRUE(b->asleep() || glm::length(b->velocity()) < 0.05f) << b->object().name();
            EXPECT_LT(b->transform().position().y, 0.5f) << b->object().name(); // lying down
        }
        EXPECT_TRUE(e->log().captured().empty()) << e->log().captured().front().text;
    }
}

TEST(Joints, HingeTurnsOnlyAboutItsAxisWithinLimits) {
    auto e = testing_support::makeTestEngine();
    // A door held to the world at its left edge, hinged about the vertical.
    RigidBody* door = dynamicBox(*e, "Door", Vec3(0.5f, 1, 0), Vec3(1, 2, 0.1f), 10);
    auto* hinge = door->object().addComponent<engine::HingeJoint>();
    hinge->anchor = Vec3(-0.5f, 0, 0);
    hinge->axis = Vec3(0, 1, 0);
    hinge->minAngle = -60;
    hinge->maxAngle = 60;
    door->setAngularVelocity(Vec3(0, 4, 0));
    testing_support::runFrames(*e, 120);
    EXPECT_NEAR(door->transform().position().y, 1, 0.02f); // gravity does not pull it down
    const Vec3 edge = door->transform().transformPoint(Vec3(-0.5f, 0, 0));
    EXPECT_LT(glm::length(edge - Vec3(0, 1, 0)), 0.02f);
    const float turned = engine::math::angle(door->transform().rotation(), engine::Quat(1, 0, 0, 0));
    EXPECT_GT(turned, 30.0f);
    EXPECT_LT(turned, 63.0f);
}

TEST(Joints, BodiesHeldToTheSameBodyMeetOnlyOnceLetGo) {
    auto e = testing_support::makeTestEngine();
    engine::PhysicsWorld::of(*e).setGravity(Vec3(0));
    // Two boxes overlapping by 0.3, both held to a hub: a contact between them would push them
    // apart against their joints.
    RigidBody* hub = dynamicBox(*e, "Hub", Vec3(0), Vec3(0.2f));
    RigidBody* left = dynamicBox(*e, "Left", Vec3(1, 0, 0), Vec3(0.5f));
    RigidBody* right = dynamicBox(*e, "Right", Vec3(1.2f, 0, 0), Vec3(0.5f));
    std::vector<engine::ConeTwistJoint*> held;
    for (RigidBody* b : {left, right}) {
        auto* joint = b->object().addComponent<engine::ConeTwistJoint>();
        joint->connectedBody = hub;
        joint->anchor = hub->transform().position() - b->transform().position();
        held.push_back(joint);
    }
    auto apart = [&] { return glm::length(right->transform().position() - left->transform().position()); };
    testing_support::runFrames(*e, 60); // long enough to fall asleep
    EXPECT_NEAR(apart(), 0.2f, 1e-3f);
    EXPECT_TRUE(left->asleep());

    held[0]->setEnabled(false); // the left box is let go: it wakes, and the two push apart
    testing_support::runFrames(*e, 60);
    EXPECT_GT(apart(), 0.45f);
    EXPECT_TRUE(e->log().captured().empty()) << e->log().captured().front().text;
}

TEST(Joints, BadJointsAreReportedOnceAndHoldNothing) {
    auto e = testing_support::makeTestEngine();
    auto* lone = place(*e, "Lone", Vec3(0))->addComponent<engine::ConeTwistJoint>();
    RigidBody* b = dynamicBox(*e, "Selfish", Vec3(5, 0, 0));
    auto* selfish = b->object().addComponent<engine::HingeJoint>();
    selfish->connectedBody = b;
    testing_support::runFrames(*e, 10);
    EXPECT_FALSE(lone->isJoined());
    EXPECT_FALSE(selfish->isJoined());
    EXPECT_TRUE(e->log().contains("ConeTwistJoint on 'Lone': its object has no RigidBody"));
    EXPECT_TRUE(e->log().contains("HingeJoint on 'Selfish': connectedBody is its own body"));
    EXPECT_EQ(e->log().captured().size(), 2u);
}

TEST(Joints, JointRejoinsWhenItsBodyComesBack) {
    auto e = testing_support::makeTestEngine();
    RigidBody* anchorBody = dynamicBox(*e, "Post", Vec3(0, 2, 0));
    anchorBody->isKinematic = true;
    RigidBody* bob = dynamicBox(*e, "Bob", Vec3(0, 0.5f, 0), Vec3(0.3f));
    auto* cone = bob->object().addComponent<engine::ConeTwistJoint>();
    cone->connectedBody = anchorBody;
    cone->anchor = Vec3(0, 1, 0);
    testing_support::runFrames(*e, 5);
    EXPECT_TRUE(cone->isJoined());
    anchorBody->setEnabled(false);
    testing_support::runFrames(*e, 5);
    EXPECT_FALSE(cone->isJoined());
    anchorBody->setEnabled(true);
    testing_support::runFrames(*e, 5);
    EXPECT_TRUE(cone->isJoined());
}

} // namespace
