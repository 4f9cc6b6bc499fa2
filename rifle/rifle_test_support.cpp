/*
 * Builds the world the rifle tests run in. SetUp fills the data folder, starts an engine on it,
 * loads the range, runs frames until the touch controls are active, and then looks up the holder,
 * the look controller and the gun. A failed ASSERT leaves SetUp early with the later pointers
 * still null.
 */
#include "rifle/rifle_test_support.h"

#include "engine/data/scene_manager.h"
#include "engine/input/input_test_support.h"
#include "rifle/fps_controller.h"
#include "rifle/gun.h"
#include "rifle/gun_handdle.h"
#include "tests/support/test_engine.h"

#include <filesystem>

namespace rifle_testing {

void writeRangeData(const testing_support::TempFolder& folder) {
    namespace fs = std::filesystem;
    fs::copy(testing_support::gameAssets(), folder.path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Comes after the copy, which overwrites existing files and would put the game's own template
    // back.
    folder.write("templates/Bullets/SniperBullet.json", R"({
  "name": "SniperBullet", "layer": 2,
  "components": { "SphereCollider": { "radius": 0.02 }, "RigidBody": { "mass": 0.01, "useGravity": false } }
})");
}

void RangeTest::SetUp() {
    writeRangeData(data);
    e = testing_support::makeTestEngine({.assetsDir = data.path()});
    input = &engine::Input::of(*e);
    ASSERT_TRUE(e->scenes().loadNow("ShootingRange"));
    // The bullet camera owns the time scale while it is shown; these tests set it themselves.
    if (engine::SceneObject* actionCamera = e->find("ActionCameraa")) actionCamera->setActive(false);
    // The mission HUD shows the touch controls half a second into the mission.
    ASSERT_GT(framesUntil(
                  [&] {
                      // Looked up again on each pass; framesUntil gives -1 on a timeout, which
                      // fails the comparison with 0.
                      engine::SceneObject* touch = e->find("MissionPlayer/Player/TouchSystem");
                      return touch && touch->activeInHierarchy();
                  },
                  60),
              0);
    holder = e->findComponent<GunHanddle>();
    look = e->findComponent<FPSController>();
    ASSERT_TRUE(holder && look);
    gun = holder->CurrentGun.get();
    ASSERT_TRUE(gun);
}

std::vector<engine::SceneObject*> RangeTest::roots(const std::string& name) const {
    std::vector<engine::SceneObject*> found;
    // Roots already being destroyed are skipped, so they do not count as live bullets.
    for (const auto& root : e->activeScene().roots())
        if (root->name() == name && !root->isDestroying()) found.push_back(root.get());
    return found;
}

void RangeTest::dragLook(int dx, int dy) {
    input->handleEvent(input_testing::mouseMotion(640, 360, dx, dy));
    frames(1);
}

} // namespace rifle_testing
