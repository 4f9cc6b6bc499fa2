// The receiver's screen adaptation: layouts made for the reference size keep their proportions
// on a screen of another shape, and an orthographic main camera widens to show as much.
#include "bridge/client_ide_message.h"

#include "engine/core/decimal.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/widgets/canvas.h"

#include <optional>

namespace {

// Splits at the first underscore, so "1920_1080" gives 1920 and 1080. Both numbers must parse and
// be above zero; `w` and `h` are written only then, and stay untouched on failure.
bool readSize(const std::string& info, float& w, float& h) {
    std::size_t cut = info.find('_');
    if (cut == std::string::npos) return false;
    std::optional<int> iw = engine::parseDecimal(std::string_view(info).substr(0, cut));
    std::optional<int> ih = engine::parseDecimal(std::string_view(info).substr(cut + 1));
    if (!iw || !ih || *iw <= 0 || *ih <= 0) return false;
    w = static_cast<float>(*iw);
    h = static_cast<float>(*ih);
    return true;
}

} // namespace

void ClientIdeMessage::onSceneLoaded() {
    engine::Camera* main = engine::Camera::findMain(engine());
    // Kept as the base for every later adaptation; starting from the camera's current size instead
    // would widen it again at each resize.
    if (main && main->orthographic) OldorthographicSize = main->orthographicSize;
    AdjustCanvasScalers("");
}

void ClientIdeMessage::onFrame() {
    const engine::Input* input = engine().module<engine::Input>();
    if (input && input->screenSize() != adaptedTo_) AdjustCanvasScalers("");
}

void ClientIdeMessage::AdjustCanvasScalers(const std::string& info) {
    float cw = 0, ch = 0;
    engine::Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    if (auto* input = engine().module<engine::Input>()) screen = input->screenSize();
    // Records the real screen even when `info` names another size, and before any early return, so
    // onFrame() does not adapt again until the screen itself changes.
    adaptedTo_ = screen;
    if (info.empty()) {
        cw = screen.x;
        ch = screen.y;
    } else if (!readSize(info, cw, ch)) {
        engine().log().fail("屏幕尺寸 '{}' 无法读取, 应为 宽_高", info);
        return;
    }
    if (cw <= 0 || ch <= 0 || width <= 0 || height <= 0) return;
    float cur = cw / ch;
    float ref = static_cast<float>(width) / static_cast<float>(height);

    engine::Camera* main = engine::Camera::findMain(engine());
    if (main && main->orthographic) {
        // Keeps the visible width of the reference shape: with a reference of 16:9 and a 4:3
        // screen, a size of 5 becomes 5 * 1.778 / 1.333, about 6.67. On a wider screen the result
        // would be below 5, so the base size stays.
        float widened = OldorthographicSize * ref / cur;
        main->orthographicSize = widened > OldorthographicSize ? widened : OldorthographicSize;
    }
    for (engine::Canvas* canvas : engine().findComponents<engine::Canvas>(true)) {
        if (!canvas->scaleWithScreen) continue;
        // On a screen narrower than the reference the width is the tight side and the canvas
        // follows it (0); otherwise it follows the height (1).
        canvas->matchWidthOrHeight = cur < ref ? 0.0f : 1.0f;
        engine().log().info("Canvas ReferenceResolution: ({:.1f}, {:.1f})", canvas->referenceResolution.x,
                            canvas->referenceResolution.y);
    }
}
