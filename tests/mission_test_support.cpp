/*
 * Gives the mission tests a world small enough to reason about. The data folder is written first,
 * because the engine is then made on it; after that a scene is loaded and the referee, counters,
 * player and characters are built in it by code. The fixture's pointers refer to objects of the
 * scene loaded last, so a test that loads another scene must place the referee again before using
 * them.
 */
#include "tests/mission_test_support.h"

#include "ballistics/player_health.h"
#include "core/pref_keys.h"
#include "engine/data/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/platform/pref_store.h"
#include "engine/widgets/image.h"

#include <filesystem>

namespace mission_testing {

namespace {
constexpr int MissionScenes = 30; // "Level0" .. "Level29"

// Pelvis, Spine, Head as the character has them, and a jaw only the ragdoll has.
constexpr const char* RagdollJson = R"({
  "name": "TestRagdoll%", "tag": "TestRagdoll",
  "children": [
    { "name": "Pelvis", "position": [0, 1.0, 0], "children": [
      { "name": "Spine", "position": [0, 0.3, 0], "children": [
        { "name": "Head", "position": [0, 0.38, 0], "children": [
          { "name": "Jaw", "position": [0, -0.08, 0.06] } ] } ] } ] } ]
})";
} // namespace

void writeMissionData(const testing_support::TempFolder& folder, const char* atIndex, int index) {
    namespace fs = std::filesystem;
    fs::copy(testing_support::gameAssets(), folder.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The array is left open here; the loop appends a comma and a name for each scene, and the
    // closing brackets come with the write of build.json.
    std::string list = R"({ "scenes": ["Boot", "Start")";
    for (int n = 0; n < MissionScenes; ++n) {
        const std::string name = "Level" + std::to_string(n);
        // Boot and Start take indices 0 and 1, hence the 2. With index 14 the given scene stands
        // in for Level12, which then gets neither an entry nor a file; an index outside 2 to 31
        // matches nothing, and the scene is not listed.
        if (atIndex && n + 2 == index) {
            list += R"(, ")" + std::string(atIndex) + R"(")";
            continue;
        }
        list += R"(, ")" + name + R"(")";
        folder.write("scenes/" + name + ".json", R"({ "objects": [] })");
    }
    folder.write("build.json", list + "] }");
    for (int n = 0; n < 3; ++n) {
        // The one % in the JSON becomes the template's number, so a test can tell by the root's
        // name which dead body was chosen.
        std::string json = RagdollJson;
        json.replace(json.find('%'), 1, std::to_string(n));
        folder.write("templates/" + ragdollTemplate(n) + ".json", json);
    }
}

void MissionTest::SetUp() {
    writeMissionData(data);
    e = testing_support::makeTestEngine({.assetsDir = data.path()});
}

void MissionTest::TearDown() {
    // The referee's and the counters' statics outlive the engine; leave nothing pointing into it.
    GuiScript::Instance = nullptr;
}

// A failed assertion returns from this function only, so the test goes on with no referee placed
// in the scene.
void MissionTest::enter(int buildIndex) {
    ASSERT_TRUE(e->scenes().loadNow("Level" + std::to_string(buildIndex - 2)));
    ASSERT_EQ(e->scenes().activeBuildIndex(), buildIndex);
    placeReferee();
}

void MissionTest::placeReferee() {
    engine::SceneObject* hud = e->createObject("HUD");
    counters = hud->addComponent<General>();
    auto* bar = e->createObject("HealthBar", hud)->addComponent<engine::Image>();
    counters->HealthBar = bar;
    failScreen = e->createObject("FailUI", hud);
    failScreen->setActive(false);
    pauseScreen = e->createObject("PauseUI", hud);
    pauseScreen->setActive(false);
    referee = e->createObject("Referee")->addComponent<GuiScript>();
    // The links are set before any frame runs, so the starts find them in place.
    referee->generalScript = hud;
    referee->FailUI = failScreen;
    referee->Pauseui = pauseScreen;
    player = e->createObject("Player");
    player->setTag("Player");
    player->addComponent<PlayerHealth>();
}

Character MissionTest::makeCharacter(engine::Vec3 feet, float yawDegrees) {
    engine::SceneObject* root = e->createObject("Character");
    root->transform().setPosition(feet);
    root->transform().setRotationDegrees({0, yawDegrees, 0});
    // Position and bend are local to the parent, so each bend also carries the bones below it.
    auto bone = [&](const char* name, engine::SceneObject* parent, engine::Vec3 at, engine::Vec3 bend) {
        engine::SceneObject* o = e->createObject(name, parent);
        o->transform().setLocalPosition(at);
        o->transform().setLocalRotationDegrees(bend);
        return o;
    };
    // A bent pose: every shared bone away from the template's own.
    engine::SceneObject* pelvis = bone("Pelvis", root, {0, 0.95f, 0.05f}, {10, 5, 0});
    engine::SceneObject* spine = bone("Spine", pelvis, {0, 0.3f, 0}, {25, 0, -8});
    engine::SceneObject* head = bone("Head", spine, {0, 0.38f, 0}, {-15, 30, 0});
    auto capsule = [](engine::SceneObject* o, float radius, float height) {
        auto* c = o->addComponent<engine::CapsuleCollider>();
        c->radius = radius;
        c->height = height;
    };
    capsule(spine, 0.25f, 0.55f); // the trunk, clear of the head
    capsule(head, 0.15f, 0.3f);
    auto* body = spine->addComponent<Hit_Body>();
    auto* headPart = head->addComponent<Hit_Head>();
    // Both hit parts name the same root, the object on which character() then puts the handler.
    body->RootObject = root;
    headPart->RootObject = root;
    return {root, pelvis, spine, head, body, headPart};
}

int MissionTest::cashSaved() const {
    return e->prefs().getInt(PrefKeys::cash.name, 0);
}

std::vector<engine::SceneObject*> MissionTest::ragdolls() const {
    return e->findAllWithTag("TestRagdoll");
}

} // namespace mission_testing
