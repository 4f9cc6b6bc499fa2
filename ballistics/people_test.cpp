// The people of the missions: every role's ragdolls share its bones, its shots go through the
// hit parts on those bones into its death handler, and the swap leaves the body where the
// character stood and lays it down.

#include "ballistics/ballistics_test_support.h"
#include "engine/anim/animation.h"
#include "engine/core/mesh_shape.h"
#include "engine/physics/joint.h"
#include "engine/render/camera.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vec3;

const char* const Roles[] = {"Bystander", "Woman", "Target", "Police", "Gunman", "Driver"};
// The dead body each killing part selects: the index is the hit part's suffix.
const char* const Variants[] = {"Head", "Arms", "Torso", "Legs"};

// Every object of the tree that is not a drawn part, by its path under the root: the bones, and
// the holders of what a role wears.
void collectBones(const SceneObject& o, const std::string& path,
                  std::map<std::string, const SceneObject*>& out) {
    for (const auto& child : o.childList()) {
        if (child->getComponent<engine::MeshShape>()) continue;
        const std::string at = path.empty() ? child->name() : path + "/" + child->name();
        out[at] = child.get();
        collectBones(*child, at, out);
    }
}

std::map<std::string, const SceneObject*> bones(const SceneObject& root) {
    std::map<std::string, const SceneObject*> out;
    collectBones(root, "", out);
    return out;
}

struct People : range::Range {
    // An eye on the people, so that their clips pose them (unseen ones are left unposed).
    void SetUp() override {
        engine::SceneObject* eye = e->createObject("Eye");
        eye->addComponent<engine::Camera>();
        eye->transform().setPositionAndRotation(Vec3(0, 1.5f, -2), engine::math::lookRotation(Vec3(0, 0, 1)));
    }
    SceneObject* person(const std::string& role, Vec3 feet, float heading = 0) {
        const engine::Quat facing = engine::math::fromEuler(Vec3(0, heading, 0));
        SceneObject* p =
            e->scenes().instantiate("Characters/" + role, feet,
                                    engine::math::lookRotation(engine::math::rotate(facing, Vec3(0, 0, -1))));
        if (!p) throw std::runtime_error("no template Characters/" + role);
        return p;
    }
    // The newest top-level object of that name.
    SceneObject* newest(const std::string& name) {
        SceneObject* found = nullptr;
        for (const auto& root : e->activeScene().roots())
            if (root->name() == name && !root->isDestroying()) found = root.get();
        return found;
    }
    struct Death {
        SceneObject* character;
        SceneObject* doll; // null when none was made
    };
    Death killed(const std::string& role, Vec3 feet, float heading = 0);
    void expectLiesStill(const std::vector<engine::RigidBody*>& bodies, float still);
};

TEST_F(People, EveryRagdollVariantHasTheBonesOfItsCharacter) {
    for (const char* role : Roles) {
        SCOPED_TRACE(role);
        SceneObject* character = person(role, Vec3(0));
        auto* handler = character->getComponent<DamageManager>();
        ASSERT_NE(handler, nullptr);
        ASSERT_EQ(handler->deadbody.size(), std::size(Variants));
        const auto shared = bones(*character);
        EXPECT_GE(shared.size(), 19u); // the skeleton's bones, and holders of what the role wears
        EXPECT_TRUE(shared.count("Hips/Spine/Chest/Neck/Head") && shared.count("Hips/ThighR/ShinR/FootR"));
        for (std::size_t i = 0; i < handler->deadbody.size(); ++i) {
            SCOPED_TRACE(handler->deadbody[i].path);
            EXPECT_EQ(handler->deadbody[i].path, std::string("Ragdolls/") + role + "/" + Variants[i]);
            SceneObject* doll = e->scenes().instantiate(handler->deadbody[i].path);
            ASSERT_NE(doll, nullptr);
            const auto own = bones(*doll);
            for (const auto& [path, bone] : shared)
                EXPECT_TRUE(own.count(path)) << "the ragdoll has no " << path;
            for (const auto& [path, bone] : own)
                EXPECT_TRUE(shared.count(path)) << "the character has no " << path;
            EXPECT_EQ(doll->getComponentsInTree<engine::RigidBody>().size(), 11u);
            EXPECT_EQ(doll->getComponentsInTree<engine::Joint>().size(), 10u);
            e->destroy(*doll);
        }
        e->destroy(*character);
    }
    e->frame(1.0 / 60.0);
}

TEST_F(People, EachRoleIsAFewHundredTriangles) {
    for (const char* role : Roles) {
        SCOPED_TRACE(role);
        std::size_t triangles = 0;
        for (const engine::MeshShape* shape : person(role, Vec3(0))->getComponentsInTree<engine::MeshShape>())
            triangles += shape->mesh().triangleCount();
        EXPECT_GE(triangles, 200u);
        EXPECT_LE(triangles, 800u);
    }
}

TEST_F(People, HitPartCollidersFollowTheAnimatedBones) {
    SceneObject* driver = person("Driver", Vec3(0, 0, 10)); // seated: the thighs lie level
    for (int i = 0; i < 30; ++i)
        e->frame(1.0 / 60.0);
    SceneObject* thigh = driver->findChild("Hips/ThighL");
    ASSERT_TRUE(thigh);
    // From above, onto the middle of the thigh as the clip holds it, well in front of the hips.
    const Vec3 middle = thigh->transform().transformPoint(Vec3(0, -0.22f, 0));
    ASSERT_LT(middle.y, 0.7f);
    ASSERT_GT(std::fabs(middle.z - 10), 0.15f);
    engine::RayHit hit;
    ASSERT_TRUE(world.castRay(middle + Vec3(0, 1, 0), Vec3(0, -1, 0), hit, 2));
    EXPECT_EQ(hit.object, thigh);
    EXPECT_TRUE(thigh->getComponent<Hit_Body>());
}

// A shot aimed at a bone's middle from 60 units in front.
Vec3 aimAt(const SceneObject& bone, float up) {
    return bone.transform().transformPoint(Vec3(0, up, 0));
}

TEST_F(People, AHeadShotKillsAtOnceAndFourTorsoShotsKillWithTheTorsoRagdoll) {
    struct Case {
        const char* bone;
        float up;  // the aim point above the bone's origin
        int shots; // to kill a character of 100 hit points with the rifle's bullet
        const char* ragdoll;
    };
    const Case cases[] = {{"Hips/Spine/Chest/Neck/Head", 0.08f, 1, "BystanderHead"},
                          {"Hips/Spine/Chest", 0.12f, 4, "BystanderTorso"},
                          {"Hips/ThighL", -0.2f, 5, "BystanderLegs"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        SceneObject* character = person("Bystander", Vec3(0, 0, 60));
        auto* handler = character->getComponent<DamageManager>();
        e->frame(1.0 / 60.0);
        for (int shot = 1; shot <= c.shots; ++shot) {
            const Vec3 muzzle(0, 1.3f, 0);
            const int before = handler->hp;
            fire(muzzle, engine::math::normalizedOrZero(aimAt(*character->findChild(c.bone), c.up) - muzzle));
            ASSERT_TRUE(runUntil([&] { return handler->hp < before; }, 60)) << "shot " << shot;
            EXPECT_EQ(character->activeSelf(), shot < c.shots) << "shot " << shot;
        }
        EXPECT_LE(handler->hp, 0);
        EXPECT_NE(newest(c.ragdoll), nullptr);
        runUntil([] { return false; }, 90);
    }
}

// The character of `role` at `feet`, facing `heading` degrees about the vertical from -z, played
// into its clip and then killed by a torso shot, and its torso ragdoll.
People::Death People::killed(const std::string& role, Vec3 feet, float heading) {
    SceneObject* character = person(role, feet, heading);
    auto* animation = character->getComponent<engine::Animation>();
    if (!animation) throw std::runtime_error(role + " has no Animation");
    if (role == "Bystander") animation->play("walk");
    for (int i = 0; i < 40; ++i) // into the clip, away from the rest pose
        e->frame(1.0 / 60.0);
    auto* handler = character->getComponent<DamageManager>();
    if (!handler) throw std::runtime_error(role + " has no DamageManager");
    handler->ApplyDamage(100, Vec3(0), 20, 2);
    return {character, newest(role + "Torso")};
}

// After the rest of five seconds from the kill, every body of the dead body lies on the ground,
// asleep or moving slower than `still` units a second, and none turns faster than a limb that
// spins in place would (see below).
void People::expectLiesStill(const std::vector<engine::RigidBody*>& bodies, float still) {
    for (int i = 0; i < 290; ++i)
        e->frame(1.0 / 60.0);
    for (engine::RigidBody* b : bodies) {
        SCOPED_TRACE(b->object().name());
        EXPECT_TRUE(b->asleep() || glm::length(b->velocity()) < still) << glm::length(b->velocity());
        EXPECT_LT(glm::length(b->angularVelocity()), 2.0f);
        EXPECT_LT(b->transform().position().y, 0.6f); // lying down
        EXPECT_GT(b->transform().transformPoint(b->getComponent<engine::Collider>()->center).y, 0.0f);
    }
}

TEST_F(People, TheRagdollTakesThePoseAtTheSwapAndLiesStillWithinFiveSeconds) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(200, 1, 200), "scene");
    for (const char* role : Roles) {
        SCOPED_TRACE(role);
        const auto [character, doll] = killed(role, Vec3(0, 0, 20));
        ASSERT_NE(doll, nullptr);
        ASSERT_FALSE(character->activeSelf());
        const auto own = bones(*doll);
        for (const auto& [path, bone] : bones(*character)) {
            SCOPED_TRACE(path);
            const engine::Transform& from = bone->transform();
            const engine::Transform& to = own.at(path)->transform();
            EXPECT_LT(glm::length(from.position() - to.position()), 0.01f);
            EXPECT_LT(engine::math::angle(from.rotation(), to.rotation()), 1.0f);
        }
        const engine::Ref<SceneObject> watched = doll; // null once it is destroyed
        // A body dropped from the seated pose still stirs a little at 5 s (about 0.06 units a
        // second): its joints' limits are measured from the pose it died in.
        expectLiesStill(doll->getComponentsInTree<engine::RigidBody>(),
                        std::string(role) == "Driver" ? 0.1f : 0.05f);
        for (int i = 0; i < 30; ++i)
            e->frame(1.0 / 60.0);
        EXPECT_TRUE(!watched || watched->isDestroying());
    }
}

// The gunman's right upper arm used to land swung far out at its shoulder and then spin about its
// own length at 4 to 10 radians a second for as long as it was watched, thrown between the
// shoulder's twist limit and the elbow each step, at about one heading in four. Every 7.5 degrees
// round; at one or two headings a limb still rocks a little at 5 s, as the seated driver's do.
TEST_F(People, TheGunmanLiesStillWithinFiveSecondsAtEveryHeading) {
    box("Ground", Vec3(0, -0.5f, 0), Vec3(200, 1, 200), "scene");
    for (int step = 0; step < 48; ++step) {
        const float heading = 7.5f * static_cast<float>(step);
        SCOPED_TRACE(::testing::Message() << "heading " << heading);
        SceneObject* doll = killed("Gunman", Vec3(0, 0, 20), heading).doll;
        ASSERT_NE(doll, nullptr);
        expectLiesStill(doll->getComponentsInTree<engine::RigidBody>(), 0.1f);
        e->destroy(*doll);
        e->frame(1.0 / 60.0);
    }
}

} // namespace
