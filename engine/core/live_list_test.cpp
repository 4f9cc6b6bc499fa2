#include "engine/core/component_type.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using engine::Component;
using engine::SceneObject;

namespace {

struct LiveProbe : Component {
    std::function<void()> onWalk; // what visiting this one does to the others
};
struct SpecialLiveProbe : LiveProbe {};
struct UnlistedProbe : LiveProbe {}; // derived in C++ but registered without its base

// Counts the other live probes as it is disabled.
struct Watcher : LiveProbe {
    std::vector<std::size_t>* counts = nullptr;
    void onDisable() override {
        std::size_t n = 0;
        for (LiveProbe* p : engine().live<LiveProbe>())
            n += p != this ? 1 : 0;
        counts->push_back(n);
    }
};

REGISTER_COMPONENT(LiveProbe);
REGISTER_COMPONENT(Watcher,
                   BASE(LiveProbe));
REGISTER_COMPONENT(SpecialLiveProbe,
                   BASE(LiveProbe));
REGISTER_COMPONENT(UnlistedProbe);

struct LiveListTest : ::testing::Test {
    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();

    template <class T = LiveProbe>
    T* probe(const char* name, SceneObject* parent = nullptr) {
        return e->createObject(name, parent)->addComponent<T>();
    }
    // One walk of the LiveProbe list, running each visited probe's onWalk.
    std::vector<LiveProbe*> walk() {
        std::vector<LiveProbe*> seen;
        for (LiveProbe* p : e->live<LiveProbe>()) {
            seen.push_back(p);
            if (p->onWalk) p->onWalk();
        }
        return seen;
    }
    using List = std::vector<LiveProbe*>;
};

TEST_F(LiveListTest, HoldsTheEnabledComponentsOfActiveObjectsWithTheirRegisteredDerivedClasses) {
    LiveProbe* a = probe("A");
    SpecialLiveProbe* b = probe<SpecialLiveProbe>("B");
    UnlistedProbe* c = probe<UnlistedProbe>("C");
    SceneObject* parent = e->createObject("Parent");
    LiveProbe* d = probe("D", parent);
    EXPECT_EQ(walk(), (List{a, b, d}));
    EXPECT_EQ(e->live<SpecialLiveProbe>().size(), 1u);
    EXPECT_EQ(e->live<UnlistedProbe>().size(), 1u);
    (void)c;

    a->setEnabled(false);
    parent->setActive(false);
    EXPECT_EQ(walk(), (List{b}));
    parent->setActive(true); // back, after those that stayed
    a->setEnabled(true);
    EXPECT_EQ(walk(), (List{b, d, a}));

    e->destroy(b->object());
    EXPECT_EQ(walk(), (List{b, d, a})) << "destruction takes effect at the end of the frame";
    e->frame(1.0 / 60.0);
    EXPECT_EQ(walk(), (List{d, a}));
    EXPECT_EQ(e->live<SpecialLiveProbe>().size(), 0u);

    d->object().addComponent<SpecialLiveProbe>();
    e->destroy(*d);
    e->frame(1.0 / 60.0);
    EXPECT_EQ(walk().size(), 2u);
}

TEST_F(LiveListTest, ChangesDuringAWalkShowInTheNextWalk) {
    LiveProbe* a = probe("A");
    LiveProbe* b = probe("B");
    LiveProbe* c = probe("C");
    LiveProbe* d = probe("D");
    LiveProbe* added = nullptr;
    // A (visited first) disables C before it is reached, turns D off and on again, and adds one.
    a->onWalk = [&] {
        c->setEnabled(false);
        d->setEnabled(false);
        d->setEnabled(true);
        added = probe("Added");
    };
    EXPECT_EQ(walk(), (List{a, b}));
    a->onWalk = nullptr;
    EXPECT_EQ(walk(), (List{a, b, d, added}));

    // A walk inside a walk sees the same list; the outer walk goes on where it was.
    std::vector<std::size_t> inner;
    b->onWalk = [&] {
        inner.push_back(0);
        for (LiveProbe* p : e->live<LiveProbe>()) {
            (void)p;
            ++inner.back();
        }
        a->setEnabled(false);
    };
    EXPECT_EQ(walk(), (List{a, b, d, added}));
    EXPECT_EQ(inner, (std::vector<std::size_t>{4}));
    b->onWalk = nullptr;
    EXPECT_EQ(walk(), (List{b, d, added}));
}

TEST_F(LiveListTest, DestructionDuringAWalkDropsTheComponentsNotYetVisited) {
    // onDisable hooks walk the list while a batch of objects is torn down around them.
    std::vector<std::size_t> counts;
    SceneObject* group = e->createObject("Group");
    for (int i = 0; i < 3; ++i)
        e->createObject("Watcher", group)->addComponent<Watcher>()->counts = &counts;
    LiveProbe* outside = probe("Outside");
    e->destroy(*group);
    e->frame(1.0 / 60.0);
    // Each has left before its own onDisable, and the batch leaves one by one.
    EXPECT_EQ(counts, (std::vector<std::size_t>{3, 2, 1}));
    EXPECT_EQ(walk(), (List{outside}));
}

} // namespace
