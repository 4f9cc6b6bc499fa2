// The game's build list: every scene it names is there and reads cleanly, and every place the
// code reaches a scene by build index or by name finds the scene meant for it. The rows follow
// the table in the README.

#include "actors/attackers.h"
#include "core/classic_missions.h"
#include "engine/core/component_type.h"
#include "engine/data/assets.h"
#include "engine/data/prototype.h"
#include "rifle/gui_script.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A scene's position here is its build index, counted from 0: Privacy is 0, Level1 is 4, MainMenu
// 22, Loading 24 and Street 34. Inserting a name anywhere but at the end shifts the ones after it,
// and with them the numbers in the tests below.
const std::vector<std::string> Layout{
    "Privacy",       "Start",    "Survival",     "ScoreMode",      "Level1",         "Level2",
    "Level3",        "Level4",   "Level5",       "Level6",         "Level7",         "Level8",
    "Level9",        "Level10",  "Level11",      "Level12",        "Level13",        "Level14",
    "Level15",       "Level16",  "Level17",      "Level18",        "MainMenu",       "Thief",
    "Loading",       "Escort",   "MainMenu_2",   "LoadMainMenu_2", "JPrivacyPolicy", "Demo",
    "ShootingRange", "LuckyBag", "LuckyBagRain", "Shops",          "Street"};

// Gives each test a new engine and lets it look inside scene files without loading them as the
// active scene. The tests turn an index into a name with at(), then ask carries() whether that
// scene's data holds the expected component.
class BuildList : public ::testing::Test {
protected:
    // The scene's checked file, or a failed test.
    engine::Prototype scene(const std::string& name) {
        const std::string shown = "scenes/" + name + ".json";
        return engine::compilePrototype(engine::readJsonFile(e->assets().scenePath(name), shown), shown,
                                        false, e->assets());
    }
    // An index without a scene becomes "(none)", which equals no name in the tables, so the
    // comparison fails with a readable value instead of reading an empty optional.
    std::string at(int index) { return e->assets().sceneAt(index).value_or("(none)"); }
    // Whether the scene, its templates or their overrides carry a component of that type.
    bool carries(const std::string& name, const std::string& component) {
        // Kept in a local because the walk below works on references into it. The scene is
        // compiled anew on each call.
        const engine::Prototype proto = scene(name);
        for (const engine::ProtoObject& root : proto.roots)
            if (carries(root, component)) return true;
        return false;
    }
    // Searches depth first and stops at the first match: the object's own components, then the
    // template it is based on, its children and its overrides. A component that comes only from a
    // template therefore counts, although the scene's own file does not name it.
    static bool carries(const engine::ProtoObject& o, const std::string& component) {
        // An entry may have no type, so the pointer is tested before its name is read.
        for (const engine::ProtoComponent& c : o.components)
            if (c.type && c.type->name() == component) return true;
        if (o.base)
            for (const engine::ProtoObject& root : o.base->roots)
                if (carries(root, component)) return true;
        for (const engine::ProtoObject& child : o.children)
            if (carries(child, component)) return true;
        // An override's edits form an object of the same kind, so the same walk finds a component
        // that the scene adds to a templated object.
        for (const engine::ProtoOverride& edit : o.overrides)
            if (carries(edit.edits, component)) return true;
        return false;
    }

    std::unique_ptr<engine::Engine> e = testing_support::makeTestEngine();
};

TEST_F(BuildList, NamesEverySceneOnceAtItsIndexAndEachFileReads) {
    const std::vector<std::string>& list = e->assets().buildList();
    // Compares order as well as names, so two swapped scenes fail here even though both are still
    // listed.
    EXPECT_EQ(list, Layout);
    std::set<std::string> seen;
    for (const std::string& name : list) {
        // insert() reports false in second when the name is already in the set.
        EXPECT_TRUE(seen.insert(name).second)
            << name << " is listed twice: a load by name would find the first";
        // Reading and compiling the file is the whole check; the result is dropped. As an EXPECT,
        // it lets the remaining scenes be tried after one fails.
        EXPECT_NO_THROW(scene(name)) << name;
    }
    EXPECT_EQ(list.back(), "Street");
}

// A load by build index, with the scene it must find and what that scene must carry.
struct ByIndex {
    // Says which use of the index the row stands for; it appears only in the failure trace.
    const char* reference;
    int index;
    const char* scene;
    // Name of a component type, matched exactly by carries().
    const char* carrying;
};

// Rows built on a constant take the index from the game's code, so changing that constant is
// checked here at once. Rows with a plain number hold their own copy, which has to be changed by
// hand along with the code it describes.
TEST_F(BuildList, EveryLoadByIndexFindsItsScene) {
    const std::vector<ByIndex> rows{
        {"privacy consent, then the plain privacy scene: build index 1", 1, "Start", "StartScene"},
        {"classic HUD next", GuiScript::NextSceneIndex, "Start", "StartScene"},
        {"classic HUD main menu", GuiScript::MainMenuSceneIndex, "MainMenu", "MenuScene"},
        {"classic gun screen play", ClassicScenes::LoadingSceneIndex, "Loading", "Loading"},
        {"classic survival mode", ClassicScenes::indexOf(ClassicScenes::SurvivalValue), "Survival",
         "GuiScript"},
        {"classic score mode", ClassicScenes::indexOf(ClassicScenes::ScoreModeValue), "ScoreMode",
         "GuiScript"},
        {"counters: timed with a health bar", 2, "Survival", "General"},
        {"counters: timed, no health bar", 3, "ScoreMode", "General"},
        {"counters: the counter box", 6, "Level3", "GameScene"},
        {"no distance read-out", 10, "Level7", "GameScene"},
        {"no distance read-out", 15, "Level12", "GameScene"},
        {"follow-camera gate", 17, "Level14", "GuiScript"},
        {"follow-camera gate", 19, "Level16", "GuiScript"},
        {"gunmen's walker held", Attackers::MoverHeldBuildIndex, "Level11", "GameScene"},
        {"gunmen complete at 30", 12, "Level9", "GameScene"},
        {"gunmen complete at 200", 13, "Level10", "GameScene"},
        {"death handler completes at 10, the car's 15-unit escape", 16, "Level13", "GuiScript"},
        {"death handler completes at 100 or 90", 19, "Level16", "GuiScript"},
        {"vehicle mission", 20, "Level17", "GuiScript"},
        {"car pick-up escape flag, mission 19", 21, "Level18", "GuiScript"},
        {"the bike thief", 23, "Thief", "GuiScript"},
        {"the escort", 25, "Escort", "GuiScript"},
    };
    for (const ByIndex& row : rows) {
        SCOPED_TRACE(row.reference);
        // A wrong index ends the test at that row, so later rows go unreported until it is
        // corrected; a lacking component lets the loop go on.
        ASSERT_EQ(at(row.index), row.scene) << "build index " << row.index;
        EXPECT_TRUE(carries(row.scene, row.carrying)) << row.scene << " lacks " << row.carrying;
    }
}

TEST_F(BuildList, EveryCareerMissionLoadsAMissionSceneAndNeverTheLoadingScene) {
    for (int mission = 1; mission <= ClassicScenes::Missions; ++mission) {
        SCOPED_TRACE("career mission " + std::to_string(mission));
        // Goes from mission number to stored value to build index: mission 12 ends at index 13,
        // Level10. The dereference needs a value for every mission from 1 to Missions, since
        // reading an empty optional is undefined.
        const int index = ClassicScenes::indexOf(*ClassicScenes::missionValue(mission));
        // Loading sits at 24, between Thief at 23 and Escort at 25, both of which are career
        // missions, so an index that is off by one could land on it.
        EXPECT_NE(index, ClassicScenes::LoadingSceneIndex);
        EXPECT_NE(index, GuiScript::MainMenuSceneIndex);
        EXPECT_TRUE(carries(at(index), "GameScene")) << at(index);
    }
    // Numbers just outside the career, 0 and 21, give an empty optional, so a caller with an
    // unchecked number must test the result before using it.
    EXPECT_FALSE(ClassicScenes::missionValue(0));
    EXPECT_FALSE(ClassicScenes::missionValue(21));
    // The missions the briefings name: 6 the bike thief, 11 the escort, 12 the convoy's car.
    EXPECT_EQ(at(ClassicScenes::indexOf(*ClassicScenes::missionValue(6))), "Thief");
    EXPECT_EQ(at(ClassicScenes::indexOf(*ClassicScenes::missionValue(11))), "Escort");
    EXPECT_EQ(at(ClassicScenes::indexOf(*ClassicScenes::missionValue(12))), "Level10");
    EXPECT_TRUE(carries(at(ClassicScenes::LoadingSceneIndex), "Loading"));
}

TEST_F(BuildList, EveryLoadByNameFindsAListedSceneCarryingItsEntry) {
    struct ByName {
        const char* scene;
        const char* carrying;
    };
    for (const ByName& row : std::vector<ByName>{{"MainMenu", "MenuScene"},
                                                 {"MainMenu_2", "Camera"},
                                                 {"JPrivacyPolicy", "JPrivacyPolicy"},
                                                 {"Privacy", "JPP"}}) {
        // Only being listed matters for these scenes, so any index from 0 up passes.
        EXPECT_GE(e->assets().buildIndexOf(row.scene), 0) << row.scene;
        EXPECT_TRUE(carries(row.scene, row.carrying)) << row.scene << " lacks " << row.carrying;
    }
    // Covers Level1 at index 4 through Level18 at 21. MainMenu follows directly at 22, so the n +
    // 3 rule cannot stretch to a nineteenth level without moving it.
    for (int n = 1; n <= 18; ++n) {
        const std::string name = "Level" + std::to_string(n);
        SCOPED_TRACE(name);
        // "Level" n sits at n + 3, so the mission number (index - 2) is the level number + 1.
        EXPECT_EQ(e->assets().buildIndexOf(name), n + 3);
        EXPECT_TRUE(carries(name, "GameScene"));
    }
    // The vehicle missions named by scene and by build index are the same four scenes.
    const std::vector<std::pair<const char*, int>> vehicles{
        {"Level6", 9}, {"Level10", 13}, {"Level13", 16}, {"Level17", 20}};
    for (const auto& [name, index] : vehicles)
        EXPECT_EQ(e->assets().buildIndexOf(name), index) << name;
    EXPECT_EQ(e->assets().buildIndexOf("Privacy"), 0) << "the game starts at build index 0";
}

} // namespace
