#include "engine/physics/collision.h"
#include "engine/physics/physics_test_support.h"
#include "engine/physics/physics_world.h"
#include "tests/support/present.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using engine::Collider;
using engine::Collision;
using engine::Vec3;
using namespace physics_test;

namespace {

constexpr double Step = 0.02; // one physics step per frame

struct Recorder : engine::Component {
    std::vector<std::string> entered; // names of the other sides' objects
    std::vector<Collision> contacts;
    bool destroyWhatEnters = false;

    void onTriggerEnter(Collider& other) override {
        entered.push_back(other.object().name());
        if (destroyWhatEnters) engine().destroy(other.object());
    }
    void onCollision(const Collision& c) override { contacts.push_back(c); }
};

struct Listener : engine::Component {
    static inline int heard = 0;
    void onTriggerEnter(Collider&) override { ++heard; }
};

struct EventsTest : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();

    void frames(int n) { testing_support::runFrames(*e, n, Step); }

    // A trigger box of edge 2 at the origin, with a recorder.
    Recorder* zone() {
        engine::BoxCollider* c = box(*e, "Zone", Vec3(0), Vec3(2));
        c->isTrigger = true;
        return c->object().addComponent<Recorder>();
    }
    static Recorder& heard(Collider* c) {
        Recorder* r = c->object().getComponent<Recorder>();
        if (!r) throw std::logic_error("no recorder");
        return *r;
    }
    // A small ball moved by its transform, as a script or an animation moves things.
    engine::SphereCollider* ball(const std::string& name, Vec3 at) {
        auto* c = place(*e, name, at)->addComponent<engine::SphereCollider>();
        c->radius = 0.2f;
        c->object().addComponent<Recorder>();
        return c;
    }
};

TEST_F(EventsTest, TriggerReportsOneEntryPerEntryOnBothSides) {
    Recorder* z = zone();
    engine::SphereCollider* b = ball("Ball", Vec3(-4, 0, 0));
    Recorder* r = &heard(b);
    auto walk = [&](float from, float to) {
        for (int i = 0; i <= 40; ++i) {
            b->transform().setPosition(Vec3(from + (to - from) * static_cast<float>(i) / 40, 0, 0));
            frames(1);
        }
    };
    walk(-4, 0); // in, and staying in for many steps
    frames(20);
    EXPECT_EQ(z->entered, (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(r->entered, (std::vector<std::string>{"Zone"}));
    walk(0, 4); // out the other side
    walk(4, 0); // and back in
    EXPECT_EQ(z->entered.size(), 2u);
    EXPECT_EQ(r->entered.size(), 2u);
    EXPECT_TRUE(z->contacts.empty());
}

TEST_F(EventsTest, BodyFallingIntoTriggerEntersOnceAndIsNotHeldBack) {
    Recorder* z = zone();
    engine::RigidBody* crate = dynamicBox(*e, "Crate", Vec3(0, 4, 0), Vec3(0.5f));
    frames(100); // two seconds: through the zone and on down
    EXPECT_EQ(z->entered, (std::vector<std::string>{"Crate"}));
    EXPECT_LT(crate->transform().position().y, -5);
}

TEST_F(EventsTest, ContactBeginsOnceOnBothSides) {
    Recorder* g = ground(*e)->object().addComponent<Recorder>();
    engine::RigidBody* crate = dynamicBox(*e, "Crate", Vec3(0, 2, 0));
    Recorder* c = crate->object().addComponent<Recorder>();
    frames(150); // falls 1.5 units, lands, settles
    ASSERT_EQ(c->contacts.size(), 1u);
    ASSERT_EQ(g->contacts.size(), 1u);

    const Collision& onCrate = c->contacts[0];
    EXPECT_EQ(onCrate.collider->object().name(), "Ground");
    EXPECT_EQ(onCrate.body, nullptr);
    EXPECT_NEAR(onCrate.normal.y, 1, 1e-3f); // from the ground toward the crate
    EXPECT_NEAR(onCrate.point.y, 0, 0.05f);
    // Falling from 1.5 units: about sqrt(2 g h) downward at impact.
    EXPECT_NEAR(onCrate.relativeVelocity.y, -std::sqrt(2 * 9.81f * 1.5f), 0.4f);

    const Collision& onGround = g->contacts[0];
    EXPECT_EQ(onGround.body, crate);
    EXPECT_NEAR(onGround.normal.y, -1, 1e-3f);
    EXPECT_NEAR(onGround.relativeVelocity.y, -onCrate.relativeVelocity.y, 1e-4f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(EventsTest, HandlersMayDestroyWhatTheyMeetWhileEventsAreDelivered) {
    Recorder* z = zone();
    z->destroyWhatEnters = true;
    engine::SphereCollider* a = ball("A", Vec3(-3, 0, 0));
    engine::SphereCollider* b = ball("B", Vec3(3, 0, 0));
    a->object().addComponent<Listener>();
    b->object().addComponent<Listener>();
    frames(1);
    // Both step into the zone in the same step.
    a->transform().setPosition(Vec3(-0.5f, 0, 0));
    b->transform().setPosition(Vec3(0.5f, 0, 0));
    frames(1);
    EXPECT_EQ(z->entered.size(), 2u);
    // Their own handlers were on doomed objects, now freed: they heard nothing.
    EXPECT_EQ(z->entered, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Listener::heard, 0);
    frames(5);
    EXPECT_EQ(e->find("A"), nullptr);
    engine::RayHit hit;
    EXPECT_FALSE(engine::PhysicsWorld::of(*e).castRay(Vec3(0, 5, 0), Vec3(0, -1, 0), hit));
}

TEST_F(EventsTest, DisablingAColliderInAHandlerStopsItsPendingEvents) {
    // Two zones entered in one step by the same ball; the first handler turns the ball off.
    struct Switch : engine::Component {
        Collider* target = nullptr;
        int calls = 0;
        void onTriggerEnter(Collider&) override {
            ++calls;
            target->setEnabled(false);
        }
    };
    engine::SphereCollider* b = ball("Ball", Vec3(-6, 0, 0));
    for (float x : {-0.6f, 0.6f}) {
        engine::BoxCollider* z = box(*e, "Zone", Vec3(x, 0, 0), Vec3(1));
        z->isTrigger = true;
        z->object().addComponent<Switch>()->target = b;
    }
    frames(1);
    b->transform().setPosition(Vec3(0, 0, 0));
    frames(1);
    int calls = 0;
    for (Switch* s : e->findComponents<Switch>())
        calls += s->calls;
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(heard(b).entered.empty());
}

TEST_F(EventsTest, AReportedEntryIsHeardOnceOnBothSidesBeforeTheStepsOwn) {
    Recorder* z = zone();
    Collider& zoneCollider = testing_support::the(z->getComponent<engine::BoxCollider>());
    engine::BoxCollider* far = box(*e, "Far", Vec3(10, 0, 0), Vec3(2));
    far->isTrigger = true;
    Recorder* f = far->object().addComponent<Recorder>();
    engine::SphereCollider* b = ball("Ball", Vec3(-4, 0, 0));
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(*e);
    frames(1);

    // Through the zone and on into the far one within a step: the mover reports the zone it
    // crossed, the step finds the one it stopped in.
    EXPECT_TRUE(world.reportTriggerEntry(*b, zoneCollider));
    b->transform().setPosition(Vec3(10, 0, 0));
    frames(1);
    EXPECT_EQ(heard(b).entered, (std::vector<std::string>{"Zone", "Far"}));
    EXPECT_EQ(z->entered, (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(f->entered, (std::vector<std::string>{"Ball"}));

    EXPECT_FALSE(world.reportTriggerEntry(*b, *far)) << "it is in already";
    // Reported on the way in and found inside after the step: one entry, however long it stays.
    EXPECT_TRUE(world.reportTriggerEntry(*b, zoneCollider));
    b->transform().setPosition(Vec3(0, 0, 0));
    frames(5);
    EXPECT_EQ(z->entered.size(), 2u);

    EXPECT_FALSE(world.reportTriggerEntry(zoneCollider, *b)) << "the ball is no trigger";
    b->setEnabled(false);
    EXPECT_FALSE(world.reportTriggerEntry(*b, *far)) << "the ball has left the world";
    frames(1);
    EXPECT_EQ(f->entered.size(), 1u);
    EXPECT_EQ(heard(b).entered.size(), 3u);
}

} // namespace
