/*
 * Hides a prize picture by scaling it to zero and grows it back once its box is open.
 */
#include "ui/gird_img.h"

#include "engine/core/component_type.h"
#include "engine/render/picture.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_layout.h"
#include "engine/widgets/widget_tweens.h"

void GirdImg::InitItem(std::shared_ptr<engine::Picture> picture) {
    reward = getComponent<engine::Image>();
    engine::Image* image = reward.get();
    if (!image) return;
    if (picture) image->setPicture(std::move(picture));
    if (auto* rect = getComponent<engine::RectLayout>()) rect->scale = {0, 0};
    // A box already open when the panel is built gets its picture without another draw.
    if (state == 1) ShowImg();
}

void GirdImg::ShowImg() {
    auto* rect = getComponent<engine::RectLayout>();
    if (!rect || !reward) return;
    // The callback runs a second later, when the image may be gone, so it checks a Ref instead of
    // keeping a pointer.
    engine::Ref<engine::Image> image = reward;
    engine::scaleTo(*rect, {1, 1}, 1).clock(engine::TweenClock::Real).onComplete([image] {
        if (engine::Image* shown = image.get()) shown->setNativeSize();
    });
}

REGISTER_COMPONENT(GirdImg,
                   FIELD(id),
                   FIELD(type),
                   FIELD(state),
                   FIELD(reward));
