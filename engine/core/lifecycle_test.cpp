/*
 * Checks the order in which the engine calls component hooks, by comparing journals of text lines.
 * In the table-driven cases an action drives a fresh engine, probes note their hooks as they run,
 * and the whole journal must equal the expected lines. The separate tests below cover what one
 * journal comparison does not express: self-removing copies, references, shutdown and reparenting.
 * The journal is static and outlives the engines, so tests that compare it clear it before the
 * part they check.
 */
#include "tests/support/journal.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

using engine::Engine;
using engine::SceneObject;
using testing_support::JournalProbe;

namespace {

using Lines = std::vector<std::string>;

// The label is set only after addComponent returns. Hooks that run inside that call cannot carry
// it, so callers that check the wake line keep the object inactive meanwhile.
JournalProbe* probe(SceneObject& o, const std::string& label) {
    auto* p = o.addComponent<JournalProbe>();
    p->label = label;
    return p;
}

// Adds a probe to an object that is inactive while it is set up, so the label is in place
// before any hook can run; the object's own flag is restored afterwards.
JournalProbe* quietProbe(SceneObject& o, const std::string& label) {
    bool wasActive = o.activeSelf();
    o.setActive(false);
    JournalProbe* p = probe(o, label);
    o.setActive(wasActive);
    return p;
}

// A new active object with two labelled probes, woken together.
std::pair<JournalProbe*, JournalProbe*> twoProbes(Engine& e) {
    SceneObject* o = e.createObject("o");
    o->setActive(false);
    JournalProbe* a = probe(*o, "a");
    JournalProbe* b = probe(*o, "b");
    o->setActive(true);
    return {a, b};
}

// The "|" goes in before the engine runs, so lines ahead of it come from calls made between frames
// and lines after it from the frame itself.
void frame(Engine& e) {
    JournalProbe::note("|");
    e.frame(1.0 / 60.0);
}

struct LifecycleCase {
    const char* name;
    std::function<void(Engine&)> act;
    Lines expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, HooksArriveInOrder) {
    auto e = testing_support::makeTestEngine();
    e->time().setFixedStep(1.0f); // keep physics steps out of these journals
    // Needed even though the test clears at its end: the engine is destroyed after that last
    // clear, and its shutdown hooks write to the same journal.
    JournalProbe::journal.clear();
    GetParam().act(*e);
    EXPECT_EQ(JournalProbe::journal, GetParam().expected);
    JournalProbe::journal.clear();
}

const LifecycleCase lifecycleCases[] = {
    {"CreatedActive",
     [](Engine& e) {
         SceneObject* o = e.createObject("o");
         o->setActive(false);
         probe(*o, "a");
         o->setActive(true);
         frame(e);
         frame(e);
     },
     {"a:wake", "a:enable", "|", "a:start", "a:frame", "|", "a:frame"}},
    {"InactiveGetsNothingUntilActivated",
     [](Engine& e) {
         SceneObject* o = e.createObject("o");
         o->setActive(false);
         probe(*o, "a");
         frame(e);
         o->setActive(true);
         frame(e);
     },
     {"|", "a:wake", "a:enable", "|", "a:start", "a:frame"}},
    {"DeactivateAndReactivateDoNotWakeOrStartAgain",
     [](Engine& e) {
         SceneObject* o = e.createObject("o");
         quietProbe(*o, "a");
         frame(e);
         // The disable line lands before the next "|" because setActive runs the hook at once
         // instead of waiting for a frame. Reactivation then adds only an enable line.
         o->setActive(false);
         frame(e);
         o->setActive(true);
         frame(e);
     },
     {"a:wake", "a:enable", "|", "a:start", "a:frame", "a:disable", "|", "a:enable", "|", "a:frame"}},
    {"ChildOfInactiveParentWakesWithIt",
     [](Engine& e) {
         SceneObject* parent = e.createObject("p");
         parent->setActive(false);
         // The child's own flag is never switched off; the inactive parent alone holds it back. On
         // activation the parent finishes both wake and enable before the child begins, while in
         // the frame both starts precede both frame calls.
         SceneObject* child = e.createObject("c", parent);
         probe(*parent, "p");
         probe(*child, "c");
         frame(e);
         parent->setActive(true);
         frame(e);
     },
     {"|", "p:wake", "p:enable", "c:wake", "c:enable", "|", "p:start", "c:start", "p:frame", "c:frame"}},
    {"DisabledComponentWakesButDoesNotEnable",
     [](Engine& e) {
         SceneObject* o = e.createObject("o");
         o->setActive(false);
         JournalProbe* a = probe(*o, "a");
         // Disabled while the object is still inactive, so activation finds it that way: it wakes
         // with its object, but enable and start wait for setEnabled(true).
         a->setEnabled(false);
         o->setActive(true);
         frame(e);
         a->setEnabled(true);
         frame(e);
     },
     {"a:wake", "|", "a:enable", "|", "a:start", "a:frame"}},
    {"DestroyTakesEffectAtEndOfFrame",
     [](Engine& e) {
         // The request comes from the second probe, when both have had their frame call. Both
         // disable lines come before either destroy line.
         twoProbes(e).second->whenFrame = [](JournalProbe& self) {
             self.engine().destroy(self.object());
             JournalProbe::note("destroy requested");
         };
         frame(e);
         frame(e);
     },
     {"a:wake", "a:enable", "b:wake", "b:enable", "|", "a:start", "b:start", "a:frame", "b:frame",
      "destroy requested", "a:disable", "b:disable", "a:destroy", "b:destroy", "|"}},
    {"DestroyedBeforeStartNeverStarts",
     [](Engine& e) {
         SceneObject* o = e.createObject("o");
         quietProbe(*o, "a");
         // Wake and enable have already run here, so the frame still owes a disable and a destroy,
         // but start is skipped.
         e.destroy(*o);
         frame(e);
     },
     {"a:wake", "a:enable", "|", "a:disable", "a:destroy"}},
    {"DelayedDestroyWaitsForGameTime",
     [](Engine& e) {
         SceneObject* o = e.createObject("o");
         o->setActive(false);
         probe(*o, "a")->setEnabled(false); // keeps frame lines out of the journal
         o->setActive(true);
         // Two frames give about 0.033 s and three give 0.05 s, so 0.04 s is first passed in the
         // third. No disable line appears, as the probe was never enabled.
         e.destroy(*o, 0.04f); // due in the third frame of 1/60 s
         frame(e);
         frame(e);
         frame(e);
         frame(e);
     },
     {"a:wake", "|", "|", "|", "a:destroy", "|"}},
    {"ComponentDestroyedAloneLeavesItsObject",
     [](Engine& e) {
         JournalProbe* a = twoProbes(e).first;
         frame(e);
         // Requested between frames: the probe gets no frame call in the next one, yet its disable
         // and destroy wait for that frame's end, after b has run.
         e.destroy(*a);
         frame(e);
         frame(e);
     },
     {"a:wake", "a:enable", "b:wake", "b:enable", "|", "a:start", "b:start", "a:frame", "b:frame", "|",
      "b:frame", "a:disable", "a:destroy", "|", "b:frame"}},
    {"ObjectMadeDuringFrameStartsNextFrame",
     [](Engine& e) {
         SceneObject* o = e.createObject("o");
         JournalProbe* a = quietProbe(*o, "a");
         a->whenFrame = [](JournalProbe& self) {
             // The count reads 1 during the first frame. Without this check the second frame would
             // make another "n" and add its lines to the journal.
             if (self.engine().time().frameCount() != 1) return;
             quietProbe(*self.engine().createObject("n"), "n");
         };
         frame(e);
         frame(e);
     },
     {"a:wake", "a:enable", "|", "a:start", "a:frame", "n:wake", "n:enable", "|", "n:start", "a:frame",
      "n:frame"}},
    {"ObjectMadeDuringStartStartsInTheSamePass",
     [](Engine& e) {
         SceneObject* o = e.createObject("o");
         // The new object joins the start pass already under way, so its start comes before the
         // first frame call, unlike an object made in a frame hook.
         quietProbe(*o, "a")->whenStart = [](JournalProbe& self) {
             quietProbe(*self.engine().createObject("n"), "n");
         };
         frame(e);
     },
     {"a:wake", "a:enable", "|", "a:start", "n:wake", "n:enable", "n:start", "a:frame", "n:frame"}},
    {"StartComesBeforeFirstPhysicsStep",
     [](Engine& e) {
         // Replaces the 1 s step set by the test body. With a step as long as the frame, one
         // physics step falls due, between start and the frame call.
         e.time().setFixedStep(1.0f / 60.0f);
         SceneObject* o = e.createObject("o");
         quietProbe(*o, "a");
         frame(e);
     },
     {"a:wake", "a:enable", "|", "a:start", "a:step", "a:frame"}},
};

// The case name becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Lifecycle, ::testing::ValuesIn(lifecycleCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A component that lives once per run: a later copy removes itself while waking.
class OnePerRun : public engine::Component {
public:
    // Static, so it outlives an engine; onDestroy has to clear it or the next engine's first copy
    // would compare itself with a dead object.
    static OnePerRun* instance;
    int frames = 0;

private:
    void onWake() override {
        if (instance && instance != this) {
            // Destruction is deferred, so this component stays valid while its wake returns.
            // Leaving early keeps the instance pointer on the first copy.
            engine().destroy(object());
            return;
        }
        instance = this;
        engine().keepAcrossLoads(object());
    }
    void onFrame() override { ++frames; }
    void onDestroy() override {
        // A surplus copy passes through here too, and must not clear the pointer to the one that
        // stays.
        if (instance == this) instance = nullptr;
    }
};
OnePerRun* OnePerRun::instance = nullptr;

TEST(LifecycleRules, LaterCopyOfOnePerRunObjectRemovesItselfInItsWake) {
    auto e = testing_support::makeTestEngine();
    SceneObject* first = e->createObject("first");
    first->addComponent<OnePerRun>();
    SceneObject* second = e->createObject("second");
    OnePerRun* copy = second->addComponent<OnePerRun>();
    e->frame(1.0 / 60.0);
    EXPECT_EQ(OnePerRun::instance, first->getComponent<OnePerRun>());
    EXPECT_EQ(e->find("second"), nullptr);
    EXPECT_EQ(OnePerRun::instance->frames, 1);
    (void)copy; // freed with its object at the end of the frame
    // Ends the engine inside the test so that the first copy's onDestroy runs before the pointer
    // is checked.
    e.reset();
    EXPECT_EQ(OnePerRun::instance, nullptr);
}

// A class without a frame hook, and one derived from it that has one: the engine learns from
// the first that it has none, which must not cost the second its calls.
struct Quiet : engine::Component {};
// The journal line comes only from this override, so a class wrongly treated like its base would
// show up as missing lines.
struct LoudAfterAll : Quiet {
    std::string label;

private:
    void onFrame() override { JournalProbe::note(label + ":frame"); }
};

TEST(LifecycleRules, OnlyClassesWithAFrameHookAreCalledAndInCreationOrder) {
    auto e = testing_support::makeTestEngine();
    JournalProbe::journal.clear();
    auto loud = [&](const std::string& label) {
        auto* l = e->createObject(label)->addComponent<LoudAfterAll>();
        l->label = label;
        return l;
    };
    e->createObject("q1")->addComponent<Quiet>();
    loud("a");
    e->createObject("q2")->addComponent<Quiet>();
    LoudAfterAll* b = loud("b");
    frame(*e);
    frame(*e); // the quiet ones have left the walk by now
    e->createObject("q3")->addComponent<Quiet>();
    loud("c");
    b->setEnabled(false);
    frame(*e);
    // Enabled again after c was created, yet b is expected ahead of c: the frame walk keeps
    // creation order, not the order of enabling.
    b->setEnabled(true);
    e->destroy(*e->find("a"));
    frame(*e); // a is called no more, and goes at the end of this frame
    frame(*e);
    EXPECT_EQ(JournalProbe::journal,
              (Lines{"|", "a:frame", "b:frame", "|", "a:frame", "b:frame", "|", "a:frame", "c:frame", "|",
                     "b:frame", "c:frame", "|", "b:frame", "c:frame"}));
    JournalProbe::journal.clear();
}

TEST(LifecycleRules, RefsGoNullOnlyWhenDestructionTakesEffect) {
    auto e = testing_support::makeTestEngine();
    SceneObject* o = e->createObject("o");
    engine::Ref<SceneObject> ref = o;
    engine::Ref<JournalProbe> probeRef = probe(*o, "a");
    e->destroy(*o);
    EXPECT_TRUE(ref); // still there for the rest of the frame
    e->frame(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    JournalProbe::journal.clear();
}

TEST(LifecycleRules, EngineShutdownEndsEveryObjectWithItsHooks) {
    JournalProbe::journal.clear();
    {
        // The inner scope destroys the engine before the checks, so the lines written by its
        // shutdown are in the journal by then.
        auto e = testing_support::makeTestEngine();
        quietProbe(*e->createObject("o"), "a");
        e->frame(1.0 / 60.0);
    }
    // Stops the test here if fewer than two lines exist, since the index size() - 2 would
    // otherwise wrap around.
    ASSERT_GE(JournalProbe::journal.size(), 2u);
    EXPECT_EQ(JournalProbe::journal[JournalProbe::journal.size() - 2], "a:disable");
    EXPECT_EQ(JournalProbe::journal.back(), "a:destroy");
    JournalProbe::journal.clear();
}

TEST(LifecycleRules, ReparentingUnderInactiveParentDisables) {
    auto e = testing_support::makeTestEngine();
    SceneObject* parent = e->createObject("p");
    parent->setActive(false);
    SceneObject* o = e->createObject("o");
    JournalProbe::journal.clear();
    quietProbe(*o, "a");
    // No frame runs in this test: reparenting itself calls the hooks. The object's own flag stays
    // on, so returning to the root enables it again without a second wake.
    o->setParent(parent);
    EXPECT_FALSE(o->activeInHierarchy());
    o->setParent(nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_EQ(JournalProbe::journal, (Lines{"a:wake", "a:enable", "a:disable", "a:enable"}));
    JournalProbe::journal.clear();
}

} // namespace
