// What the first shot, a marker, the escape flag and the kill score do to crowds, bystanders,
// cars and bikes; the rotor; the group that goes.

#include "actors/ai_changer.h"
#include "actors/bike.h"
#include "actors/cars.h"
#include "actors/crowd.h"
#include "actors/level_characters.h"
#include "actors/movers_test_support.h"
#include "actors/rotate_helicoptor.h"
#include "engine/physics/physics_test_support.h"

namespace {

using namespace movers_testing;
using engine::math::angle;
using engine::math::angleAxis;

const std::vector<Vec3> Street{{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}};

TEST_F(MoversTest, ACrowdWalksUntilTheFirstShotAndRunsForTheRestOfTheMission) {
    BezierMover& walkers = mover(path(Street), 1);
    engine::Animation& anim = animated(walkers.object());
    e->createObject("Crowd")->addComponent<Crowd>()->crowds = &walkers.object();
    frames(30);
    EXPECT_FLOAT_EQ(walkers.speed, 0.5f);
    EXPECT_TRUE(anim.isPlaying("walk"));
    walkers.speed = 7; // held: the crowd sets its pace every frame
    frames(1);
    EXPECT_FLOAT_EQ(walkers.speed, 0.5f);
    Gun::shot = true;
    frames(1);
    EXPECT_FLOAT_EQ(walkers.speed, 2.5f);
    EXPECT_TRUE(anim.isPlaying("run"));
    EXPECT_FALSE(anim.isPlaying("walk"));
    frames(120);
    EXPECT_FLOAT_EQ(walkers.speed, 2.5f);
    EXPECT_TRUE(anim.isPlaying("run"));
}

// One second of game time after the first shot, in slow motion too. The bystanders' object is
// made after the changer, so their animation starts after the changer asked for "idle".
TEST_F(MoversTest, BystandersRunOneSecondOfGameTimeAfterTheFirstShot) {
    struct Case {
        float timeScale;
        int framesStill, framesRunning; // after the shot, at 60 frames a second
    };
    for (const Case c : {Case{1, 55, 65}, Case{0.5f, 115, 125}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale);
        engine::SceneObject* changerObject = e->createObject("Changer");
        auto* changer = changerObject->addComponent<AiChanger>();
        BezierMover& people = mover(path(Street), 1, "People");
        engine::Animation& anim = animated(people.object());
        changer->People = &people.object();
        frames(120); // no shot yet: they stand
        EXPECT_FALSE(people.enabled());
        EXPECT_TRUE(anim.isPlaying("idle"));
        EXPECT_EQ(people.time, 0);

        e->time().setScale(c.timeScale);
        Gun::shot = true;
        frames(c.framesStill);
        EXPECT_FALSE(people.enabled());
        frames(c.framesRunning - c.framesStill);
        EXPECT_TRUE(people.enabled());
        EXPECT_FLOAT_EQ(people.speed, 2);
        EXPECT_TRUE(anim.isPlaying("run"));
        EXPECT_GT(people.time, 0);

        Gun::shot = false;
        e->time().setScale(1);
        e->destroy(*changerObject);
        e->destroy(people.object());
        frames(1);
    }
}

TEST_F(MoversTest, BystandersWhoAreGoneAreLeftAlone) {
    auto* changer = e->createObject("Changer")->addComponent<AiChanger>();
    BezierMover& people = mover(path(Street), 1, "People");
    changer->People = &people.object();
    frames(1);
    e->destroy(people.object());
    Gun::shot = true;
    frames(90);
    EXPECT_EQ(changer->People.get(), nullptr);
}

// A car on a street with a trigger of another kind and a stopper on it: it passes the first,
// halts at the second and shows its passenger; with the escape flag up it drives off at 10.
TEST_F(MoversTest, ACarStopsAtTheStopperShowsItsPassengerAndEscapesWithTheFlag) {
    BezierMover& car = mover(path({{0, 0, 0}, {60, 0, 0}, {60, 0, 30}, {0, 0, 30}}), 8, "Car");
    car.object().addComponent<engine::BoxCollider>()->size = {2, 1.5f, 4};
    auto* driver = car.object().addComponent<cars>();
    driver->vehicel = &car.object();
    engine::SceneObject* passenger = e->createObject("Passenger");
    passenger->setActive(false);
    driver->bitch = passenger;
    cars::walkBitch = true; // from an earlier mission: cleared at start
    auto trigger = [&](const char* name, float x, const char* tag) {
        engine::BoxCollider* zone = physics_test::box(*e, name, {x, 0, 0}, {1, 4, 8});
        zone->isTrigger = true;
        zone->object().setTag(tag);
    };
    trigger("Crossing", 10, "Untagged");
    trigger("Stopper", 25, "stopper");

    frames(1);
    EXPECT_FALSE(cars::walkBitch);
    frames(210); // 28 units at 8 a second, were it not stopped
    EXPECT_FALSE(car.enabled());
    EXPECT_EQ(car.speed, 0);
    EXPECT_TRUE(cars::walkBitch);
    EXPECT_TRUE(passenger->activeSelf());
    const float stoppedAt = car.transform().position().x;
    EXPECT_GT(stoppedAt, 22.0f);
    EXPECT_LT(stoppedAt, 25.0f);
    frames(60);
    EXPECT_EQ(car.transform().position().x, stoppedAt);

    MissionEscapes::Level02Walk = true;
    frames(1);
    EXPECT_TRUE(car.enabled());
    EXPECT_FLOAT_EQ(car.speed, 10);
    frames(30);
    EXPECT_GT(car.transform().position().x, stoppedAt + 4);
}

// Tyres turn 8 degrees a frame; once the kill score passes 9 the bike leaves its path and falls.
TEST_F(MoversTest, ABikeDropsOnceTheTargetIsDown) {
    physics_test::ground(*e);
    BezierMover& bike = mover(path({{0, 1, 0}, {0, 1, 60}, {30, 1, 60}}), 6, "Bike");
    bike.object().addComponent<engine::BoxCollider>()->size = {0.4f, 1.2f, 2};
    engine::SceneObject* front = e->createObject("Front", &bike.object());
    engine::SceneObject* back = e->createObject("Back", &bike.object());
    auto* rider = e->createObject("Rider")->addComponent<Bike>();
    rider->bike = &bike.object();
    rider->tire1 = front;
    rider->tire2 = back;
    frames(3);
    for (engine::SceneObject* tyre : {front, back})
        EXPECT_LT(angle(tyre->transform().localRotation(), angleAxis(24, engine::math::Right)), 0.01f);

    General::score = 9;
    frames(10);
    EXPECT_TRUE(bike.enabled());
    EXPECT_EQ(bike.object().getComponent<engine::RigidBody>(), nullptr);

    General::score = 10;
    frames(1);
    EXPECT_FALSE(bike.enabled());
    auto* body = bike.object().getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity);
    const float z = bike.transform().position().z;
    frames(90);
    EXPECT_NEAR(bike.transform().position().z, z, 0.5f); // off the path
    EXPECT_LT(bike.transform().position().y, 0.7f);      // down on the ground
    EXPECT_EQ(bike.object().getComponents<engine::RigidBody>().size(), 1u);
}

TEST_F(MoversTest, ABikeThatAlreadyHasABodyKeepsIt) {
    BezierMover& bike = mover(path({{0, 1, 0}, {0, 1, 60}}), 6, "Bike");
    auto* own = bike.object().addComponent<engine::RigidBody>();
    own->isKinematic = true;
    e->createObject("Rider")->addComponent<Bike>()->bike = &bike.object();
    General::score = 10;
    frames(5);
    EXPECT_EQ(bike.object().getComponents<engine::RigidBody>(), std::vector<engine::RigidBody*>{own});
    EXPECT_TRUE(own->isKinematic);
    EXPECT_FALSE(bike.enabled());
}

TEST_F(MoversTest, TheRotorTurnsTwentyDegreesAboutItsOwnZEveryPhysicsStep) {
    engine::SceneObject* rotor = e->createObject("Rotor");
    const engine::Quat tilted = angleAxis(30, engine::math::Up) * angleAxis(90, engine::math::Right);
    rotor->transform().setRotation(tilted);
    rotor->addComponent<Rotate_helicoptor>();
    const std::int64_t steps = engine::PhysicsWorld::of(*e).stepCount();
    frames(7, e->time().fixedStep()); // one step a frame
    const auto turned = static_cast<float>(engine::PhysicsWorld::of(*e).stepCount() - steps);
    EXPECT_EQ(turned, 7);
    EXPECT_LT(angle(rotor->transform().rotation(), tilted * angleAxis(20 * turned, engine::math::Forward)),
              0.01f);
}

TEST_F(MoversTest, TheGroupHasGoneOnceItIsNoLongerActive) {
    engine::SceneObject* group = e->createObject("Group");
    engine::SceneObject* member = e->createObject("Member", group);
    LevelCharacters::success = true; // from an earlier mission: cleared at start
    e->time().setScale(0.2f);
    auto* watch = e->createObject("Watch")->addComponent<LevelCharacters>();
    watch->characters = member;
    frames(5);
    EXPECT_FALSE(LevelCharacters::success);
    EXPECT_EQ(e->time().scale(), 1);
    group->setActive(false); // the member is no longer active in the scene
    frames(1);
    EXPECT_TRUE(LevelCharacters::success);
}

} // namespace
