/*
 * On waking, a shape asks its engine's picture cache for its kind, size and radius and hands the
 * result to the image on the same object. The cache paints on the first request for a combination
 * and returns that same picture from then on.
 */
#include "ui/ui_shape.h"

#include "engine/core/component_type.h"
#include "engine/core/engine.h"
#include "engine/core/engine_module.h"
#include "engine/render/picture.h"
#include "engine/widgets/image.h"
#include "ui/shape_painter.h"

#include <map>
#include <tuple>

namespace {

// One engine's painted pictures: their textures belong to that engine's window.
class PaintedPictures : public engine::EngineModule {
public:
    explicit PaintedPictures(engine::Engine&) {}

    // The radius is compared exactly, so 24 and 24.5 give two pictures even where they would look
    // alike.
    std::shared_ptr<engine::Picture> get(UIShapeKind kind, int size, float radius) {
        auto key = std::make_tuple(kind, size, radius);
        auto it = made_.find(key);
        if (it == made_.end()) it = made_.emplace(key, paintShape(kind, size, radius)).first;
        return it->second;
    }

private:
    std::map<std::tuple<UIShapeKind, int, float>, std::shared_ptr<engine::Picture>> made_;
};

} // namespace

void UIShape::onWake() {
    auto* image = getComponent<engine::Image>();
    if (!image) {
        engine().log().fail("{} 上的 UIShape 没有图片组件", object().name());
        return;
    }
    image->setPicture(engine().moduleOrAdd<PaintedPictures>().get(shape, size, radius));
    // The uncut border is as wide as the radius on all four sides, so the round corners lie wholly
    // outside the stretched middle.
    if (isSlicedShape(shape)) image->slice = {radius, radius, radius, radius};
}

REGISTER_COMPONENT(UIShape,
                   FIELD(shape),
                   FIELD(size),
                   FIELD(radius));
