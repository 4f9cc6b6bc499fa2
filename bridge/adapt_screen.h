#pragma once
// Keeps a full-screen layout out of the phone's unsafe edges: once the channel record says how
// wide they are (safeSize, canvas units), a portrait layout's top edge moves out by that much
// and a landscape layout is inset by it at both sides.

#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <cstdint>

namespace engine {
class RectLayout;
}

class AdaptScreen : public engine::Component {
public:
    engine::Ref<engine::RectLayout> formTransForm; // the rectangle to inset
    bool IsPortrait = false;
    std::int32_t hight = 0; // the inset last applied in portrait
    std::int32_t width = 0; // the inset last applied in landscape

    // The inset for safe size `s`: portrait moves the top edge out, landscape insets both sides.
    void apply(std::int32_t s);

protected:
    void onStart() override;
};
