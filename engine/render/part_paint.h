#pragma once
// Colours the parts of a hierarchy by their names, once, when it wakes: every MeshRenderer on a
// descendant named parts[i] takes colors[i]. One shared body with parts named "Skin", "Top",
// "Shoes" ... dresses differently per template by listing other colours, without a copy of the
// body. A name without a colour (colors shorter than parts) is left as the template has it.

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <string>
#include <vector>

namespace engine {

class PartPaint : public Component {
public:
    std::vector<std::string> parts; // object names, matched exactly
    std::vector<Color> colors;      // one per name, in the same order

    // Paints the hierarchy again (parts added since it woke, colours changed by code).
    void paint();

private:
    void onWake() override;
};

} // namespace engine
