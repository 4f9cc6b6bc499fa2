/*
 * Runs an engine over scene files written to a temporary folder and checks when scenes change,
 * which objects survive, and how failed loads are reported. Probe components add a line to a
 * static journal for each hook they get, and the fixture's frame() writes a "|" before running a
 * frame, so a comparison with the journal checks both the order of hooks and the frame they fell
 * in. The journals outlive each engine, so the fixture clears them between tests.
 */
#include "engine/data/assets.h"
#include "engine/data/scene_manager.h"
#include "tests/support/journal.h"
#include "tests/support/test_engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Engine;
using engine::Ref;
using engine::SceneManager;
using engine::SceneObject;
using testing::HasSubstr;
using testing_support::JournalProbe;
using testing_support::makeTestEngine;
using testing_support::TempFolder;

namespace {

using Lines = std::vector<std::string>;

// Keeps the first copy for the whole run; any later copy removes its own object as it wakes.
struct LoaderOnePerRun : engine::Component {
    // Shared by all engines in the process; it returns to null only when the kept copy is
    // destroyed.
    static inline LoaderOnePerRun* instance = nullptr;
    static inline Lines journal;
    std::string label;

    void onWake() override {
        journal.push_back(label + ":wake");
        // The wake line is written before this check, so a rejected copy still shows in the
        // journal. It returns without touching instance or asking to be kept.
        if (instance && instance != this) {
            engine().destroy(object());
            return;
        }
        instance = this;
        engine().keepAcrossLoads(object());
    }
    void onStart() override { journal.push_back(label + ":start"); }
    void onFrame() override { journal.push_back(label + ":frame"); }
    void onDisable() override { journal.push_back(label + ":disable"); }
    void onDestroy() override {
        journal.push_back(label + ":destroy");
        // A rejected copy is destroyed too, and must not clear the pointer to the one that stays.
        if (instance == this) instance = nullptr;
    }
};

REGISTER_COMPONENT(LoaderOnePerRun,
                   FIELD(label));

// An object entry with a journal probe, optionally with children.
std::string probed(const std::string& name, const std::string& label, const std::string& children = "") {
    // Name and label are pasted in unescaped, so they must not contain quotes or backslashes.
    // Children is a ready-made, comma-separated list of entries.
    std::string entry =
        R"({ "name": ")" + name + R"(", "components": { "JournalProbe": { "label": ")" + label + R"(" } })";
    if (!children.empty()) entry += R"(, "children": [ )" + children + " ]";
    return entry + " }";
}

std::string scene(const std::string& entries) {
    return R"({ "objects": [ )" + entries + " ] }";
}

// Hub and Arena both use this name, so the test that loads one after the other ends up with two
// candidates for "Director".
std::string director(const std::string& label) {
    return R"({ "name": "Director", "components": { "LoaderOnePerRun": { "label": ")" + label + R"(" } } })";
}

class SceneLoading : public testing::Test {
protected:
    void SetUp() override {
        // The position in this list is the build index: Menu 0, Level1 1, Level2 2. The other
        // scenes written below are not listed and can be loaded by name only.
        folder.write("build.json", R"({ "scenes": ["Menu", "Level1", "Level2"] })");
        folder.write("scenes/Menu.json", scene(probed("MenuCam", "menu")));
        folder.write("scenes/Level1.json", scene(probed("Level1Cam", "level1")));
        folder.write("scenes/Level2.json", scene(probed("Level2Cam", "level2")));
        folder.write("scenes/Extra.json", scene(probed("ExtraCam", "extra")));
        folder.write("scenes/Lobby.json", scene(probed("Lobby", "lobby") + ", " +
                                                probed("Music", "music", probed("Track", "track"))));
        folder.write("scenes/Hub.json", scene(director("first")));
        folder.write("scenes/Arena.json", scene(probed("ArenaCam", "arena") + ", " + director("second")));
        e = makeTestEngine({.assetsDir = folder.path()});
        e->time().setFixedStep(1.0f); // keep physics steps out of the journals
        JournalProbe::journal.clear();
        LoaderOnePerRun::journal.clear();
    }

    void TearDown() override {
        // The engine goes first, because destroying its objects can still write to the journal
        // that is cleared next.
        e.reset();
        JournalProbe::journal.clear();
    }

    void frame() {
        JournalProbe::note("|");
        e->frame(1.0 / 60.0);
    }

    SceneManager& scenes() { return e->scenes(); }

    // Declared before the engine so that it is destroyed after it.
    TempFolder folder;
    std::unique_ptr<Engine> e;
};

TEST_F(SceneLoading, ARequestTakesEffectAtTheEndOfTheFrame) {
    const std::pair<const char*, std::function<bool(SceneManager&)>> requests[] = {
        {"by name", [](SceneManager& s) { return s.load("Level1"); }},
        {"by build index", [](SceneManager& s) { return s.load(1); }},
    };
    for (const auto& [how, request] : requests) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(scenes().loadNow("Menu"));
        // This frame uses up Menu's start hook, so the journal compared below has no "menu:start".
        // It also matters in the second round, where Menu has just replaced Level1.
        frame();
        JournalProbe::journal.clear();

        EXPECT_TRUE(request(scenes()));
        EXPECT_TRUE(scenes().loadPending());
        EXPECT_EQ(scenes().activeName(), "Menu");
        frame();
        // The old scene runs the whole frame and is gone before the new one wakes.
        EXPECT_EQ(JournalProbe::journal,
                  (Lines{"|", "menu:frame", "menu:disable", "menu:destroy", "level1:wake", "level1:enable"}));
        EXPECT_EQ(scenes().activeName(), "Level1");
        EXPECT_EQ(scenes().activeBuildIndex(), 1);
        EXPECT_FALSE(scenes().loadPending());
    }
}

// Level1 leaves no line at all: the second request overwrites the first before anything is built.
// "menu:start" appears because no frame ran between loading Menu and clearing the journal.
TEST_F(SceneLoading, TheLastRequestOfAFrameWins) {
    ASSERT_TRUE(scenes().loadNow("Menu"));
    JournalProbe::journal.clear();
    EXPECT_TRUE(scenes().load("Level1"));
    EXPECT_TRUE(scenes().load(2));
    frame();
    EXPECT_EQ(scenes().activeName(), "Level2");
    EXPECT_EQ(JournalProbe::journal, (Lines{"|", "menu:start", "menu:frame", "menu:disable", "menu:destroy",
                                            "level2:wake", "level2:enable"}));
}

TEST_F(SceneLoading, RefusesScenesThatDoNotExist) {
    // Index 3 is one past the end of the three-scene list, and -1 lies before its start. The last
    // case goes through loadNow, whose message carries the shown file name instead of the quoted
    // scene name.
    const std::pair<std::function<bool(SceneManager&)>, const char*> requests[] = {
        {[](SceneManager& s) { return s.load("Nowhere"); }, "'Nowhere'"},
        {[](SceneManager& s) { return s.load("../Menu"); }, "'../Menu'"},
        {[](SceneManager& s) { return s.load(3); }, "build index 3"},
        {[](SceneManager& s) { return s.load(-1); }, "build index -1"},
        {[](SceneManager& s) { return s.loadNow("Nowhere"); }, "scenes/Nowhere.json"},
    };
    ASSERT_TRUE(scenes().loadNow("Menu"));
    std::vector<std::string> told;
    engine::Subscription listening =
        scenes().loadFailed.listen([&](std::string_view, std::string_view why) { told.emplace_back(why); });
    for (const auto& [request, mention] : requests) {
        SCOPED_TRACE(mention);
        // Log and told are emptied for each request, so the counts of one below prove that a
        // refusal is reported exactly once in each place.
        e->log().clearCaptured();
        told.clear();
        EXPECT_FALSE(request(scenes()));
        ASSERT_EQ(e->log().captured().size(), 1u);
        EXPECT_EQ(e->log().captured()[0].level, engine::Log::Level::Error);
        EXPECT_THAT(e->log().captured()[0].text, HasSubstr(mention));
        ASSERT_EQ(told.size(), 1u);
        EXPECT_THAT(told[0], HasSubstr(mention));
        EXPECT_EQ(scenes().lastError(), told[0]);
        EXPECT_FALSE(scenes().loadPending());
        // A frame is run to show that nothing was left waiting: Menu and its object are still
        // there afterwards.
        frame();
        EXPECT_EQ(scenes().activeName(), "Menu");
        EXPECT_NE(e->find("MenuCam"), nullptr);
    }
}

// The file exists and is well-formed JSON, so load accepts it. The unknown component type is found
// only when the file is compiled at the end of the frame, which is why told is empty before
// frame() and has one entry after it.
TEST_F(SceneLoading, ABrokenFileAskedForIsToldAtTheEndOfTheFrame) {
    folder.write("scenes/Broken.json",
                 R"({ "objects": [ { "name": "X", "components": { "NoSuchThing": {} } } ] })");
    ASSERT_TRUE(scenes().loadNow("Menu"));
    std::vector<std::string> told;
    engine::Subscription listening =
        scenes().loadFailed.listen([&](std::string_view name, std::string_view why) {
            told.push_back(std::string(name) + ": " + std::string(why));
        });
    EXPECT_TRUE(scenes().load("Broken"));
    EXPECT_TRUE(told.empty());
    frame();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], HasSubstr("Broken: scene 'Broken' was not loaded"));
    EXPECT_THAT(told[0], HasSubstr("NoSuchThing"));
    EXPECT_EQ(scenes().activeName(), "Menu");
}

TEST_F(SceneLoading, ActiveSceneNameAndBuildIndex) {
    // Extra has a scene file but no place in build.json, so its index is -1.
    const std::pair<const char*, int> cases[] = {{"Level2", 2}, {"Menu", 0}, {"Extra", -1}};
    for (const auto& [name, index] : cases) {
        ASSERT_TRUE(scenes().loadNow(name));
        EXPECT_EQ(scenes().activeName(), name);
        EXPECT_EQ(scenes().activeBuildIndex(), index) << name;
    }
}

// The "loaded" line falls after wake and enable but before start, which waits for the next frame.
// Level2's lines have no "|" before them because loadNow works outside a frame, and the failed
// load of Nowhere adds nothing.
TEST_F(SceneLoading, LoadedFiresOncePerLoadAfterTheNewSceneWoke) {
    engine::Subscription listening = scenes().loaded.listen([this](engine::Scene& s) {
        EXPECT_EQ(&s, &e->activeScene());
        JournalProbe::note("loaded " + s.name());
    });
    EXPECT_TRUE(scenes().load("Level1"));
    frame();
    frame();
    EXPECT_TRUE(scenes().loadNow("Level2"));
    EXPECT_FALSE(scenes().loadNow("Nowhere"));
    EXPECT_EQ(
        JournalProbe::journal,
        (Lines{"|", "level1:wake", "level1:enable", "loaded Level1", "|", "level1:start", "level1:frame",
               "level1:disable", "level1:destroy", "level2:wake", "level2:enable", "loaded Level2"}));
}

// Only the root Music is marked as kept, and its child Track survives with it, while Lobby from
// the same scene is destroyed. In the frame after the load, level1 starts first, then the kept
// objects run ahead of the new scene's own.
TEST_F(SceneLoading, KeptObjectsSurviveLoadsWithTheirChildrenAndKeepRunning) {
    ASSERT_TRUE(scenes().loadNow("Lobby"));
    SceneObject* music = e->find("Music");
    ASSERT_NE(music, nullptr);
    e->keepAcrossLoads(*music);
    // Refs are held across the load so that ASSERT_TRUE can tell whether the objects are still
    // alive.
    Ref<SceneObject> kept = music;
    Ref<SceneObject> track = e->find("Music/Track");
    frame();
    JournalProbe::journal.clear();

    EXPECT_TRUE(scenes().load("Level1"));
    frame();
    frame();
    ASSERT_TRUE(kept);
    ASSERT_TRUE(track);
    EXPECT_EQ(kept->scene(), &e->persistentScene());
    EXPECT_EQ(e->find("Music/Track"), track.get());
    EXPECT_EQ(e->find("Lobby"), nullptr);
    EXPECT_EQ(JournalProbe::journal, (Lines{"|", "lobby:frame", "music:frame", "track:frame", "lobby:disable",
                                            "lobby:destroy", "level1:wake", "level1:enable", "|",
                                            "level1:start", "music:frame", "track:frame", "level1:frame"}));
}

TEST_F(SceneLoading, ALaterCopyOfAOnePerRunComponentRemovesItself) {
    ASSERT_TRUE(scenes().loadNow("Hub"));
    LoaderOnePerRun* first = LoaderOnePerRun::instance;
    ASSERT_NE(first, nullptr);
    // Gives the first copy its start and first frame before the second scene is asked for.
    frame();

    EXPECT_TRUE(scenes().load("Arena"));
    frame();
    ASSERT_EQ(scenes().activeName(), "Arena");
    // The copy removed itself while the load woke it, and is gone with that same frame.
    EXPECT_EQ(e->findComponents<LoaderOnePerRun>(), std::vector<LoaderOnePerRun*>{first});
    EXPECT_EQ(e->find("Director"), &first->object());
    frame();

    EXPECT_EQ(LoaderOnePerRun::instance, first);
    EXPECT_NE(e->find("ArenaCam"), nullptr);
    // The first copy has one frame line from Hub, one from the frame that ends by loading Arena,
    // and one from the frame after. The second copy wakes and is destroyed between the last two,
    // with no start or frame of its own.
    EXPECT_EQ(LoaderOnePerRun::journal, (Lines{"first:wake", "first:start", "first:frame", "first:frame",
                                               "second:wake", "second:destroy", "first:frame"}));
    // Destroying the engine also destroys the kept object, whose onDestroy clears instance.
    // Without that, a later engine would start with a dangling pointer.
    e.reset();
    EXPECT_EQ(LoaderOnePerRun::instance, nullptr);
}

} // namespace

TEST(BuildList, AFileItCannotUseGivesAnEmptyListAndOneLineNamingIt) {
    // The cases are a list nested 50000 deep against a limit of 64, valid JSON with a number among
    // the names, and text cut off before its closing brace. In the second case "Menu" is usable,
    // yet the whole list is dropped.
    const std::pair<std::string, const char*> cases[] = {
        {R"({ "scenes": )" + std::string(50000, '[') + std::string(50000, ']') + " }",
         "build.json: nested deeper than 64 levels"},
        {R"({ "scenes": [ "Menu", 3 ] })", "build.json: every scene must be a name"},
        {R"({ "scenes": [ "Menu" )", "build.json: malformed JSON"},
    };
    for (const auto& [text, mention] : cases) {
        SCOPED_TRACE(mention);
        // Each case gets its own folder and engine, so the single captured log line belongs to
        // that build.json.
        TempFolder folder;
        folder.write("build.json", text);
        auto e = makeTestEngine({.assetsDir = folder.path()});
        EXPECT_TRUE(e->assets().buildList().empty());
        ASSERT_EQ(e->log().captured().size(), 1u);
        EXPECT_THAT(e->log().captured()[0].text, HasSubstr(mention));
    }
}
