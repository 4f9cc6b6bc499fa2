/*
 * Helpers for tests that judge a scene by what the camera sees: two work on positions alone, the
 * third draws real frames and saves the last.
 */
#include "tests/mission_view.h"

#include "engine/platform/window.h"
#include "engine/render/picture.h"
#include "engine/render/renderer.h"
#include "tests/support/test_engine.h"

#include <filesystem>
#include <memory>

namespace testing_support {

bool inView(const engine::Camera& camera, engine::Vec3 point, float share) {
    // Shares are centred: 0.8 gives an edge of 0.1, so x and y must lie strictly between 0.1 and
    // 0.9. The z test drops points behind the camera.
    const engine::Vec3 v = camera.worldToViewport(point);
    const float edge = (1 - share) / 2;
    return v.z > 0 && v.x > edge && v.x < 1 - edge && v.y > edge && v.y < 1 - edge;
}

engine::Vec3 chest(const engine::SceneObject& person) {
    return person.transform().position() + engine::Vec3(0, 1.3f, 0);
}

int drawAndSave(engine::Engine& e, int width, int height, const std::string& file, int frames) {
    engine::Renderer& renderer = openScreen(e, width, height);
    engine::Window& window = *e.module<engine::Window>();
    // Counts from 1 because the last frame is drawn below, where it is captured before being
    // presented.
    for (int i = 1; i < frames; ++i) {
        e.frame(1.0 / 60.0);
        window.present();
    }
    e.frame(1.0 / 60.0);
    std::shared_ptr<engine::Picture> shown = renderer.capture();
    window.present();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    shown->savePng(file);
    return renderer.stats().drawCalls;
}

} // namespace testing_support
