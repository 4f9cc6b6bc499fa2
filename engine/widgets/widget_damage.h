#pragma once
// Whether a frame's widget mesh would draw anything different from the one drawn before it: the
// same triangles, colours, clips and textures, with no glyph page grown and no picture replaced.

#include "engine/widgets/widget_mesh.h"

#include <cstdint>
#include <vector>

namespace engine {

class GlyphAtlas;

class WidgetDamage {
public:
    // Compares with the mesh seen last, then keeps this one as the last.
    bool changed(const WidgetMesh& mesh, const GlyphAtlas& glyphs);

private:
    bool seenAny_ = false;
    std::vector<WidgetVertex> vertices_;
    std::vector<WidgetBatch> batches_;
    // A picture freed and another made at its address is told apart by its serial.
    std::vector<std::uint64_t> pictures_;
    std::vector<int> pageVersions_;
};

} // namespace engine
