/*
 * Tells whether a frame's mesh would look different from the last one, by comparing vertices,
 * batches, picture serials and glyph page versions with kept copies. The same call stores the new
 * state, so asking again with nothing altered gives false.
 */
#include "engine/widgets/widget_damage.h"

#include "engine/render/picture.h"
#include "engine/widgets/glyph_atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

bool sameVertices(const std::vector<WidgetVertex>& a, const std::vector<WidgetVertex>& b) {
    // Plain floats with no padding between them: equal bytes are an equal picture. Empty lists
    // may hold no storage at all, which memcmp must not be handed.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(WidgetVertex)) == 0);
}

bool sameBatch(const WidgetBatch& a, const WidgetBatch& b) {
    return a.texture == b.texture && a.clip == b.clip && a.first == b.first && a.count == b.count;
}

} // namespace

bool WidgetDamage::changed(const WidgetMesh& mesh, const GlyphAtlas& glyphs) {
    const std::vector<WidgetBatch>& batches = mesh.batches();
    // The first mesh counts as changed even when it is empty, though it equals the empty lists
    // kept so far.
    bool differs = !seenAny_ || !sameVertices(vertices_, mesh.vertices()) ||
                   !std::equal(batches_.begin(), batches_.end(), batches.begin(), batches.end(), sameBatch);
    pictures_.resize(batches.size());
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const Picture* p = batches[i].texture.picture;
        const std::uint64_t serial = p ? p->serial() : 0;
        // No early exit: the remaining serials still have to be stored for the next call.
        if (pictures_[i] != serial) differs = true;
        pictures_[i] = serial;
    }
    const std::vector<GlyphAtlas::Page>& pages = glyphs.pages();
    // Pages new to this list start at -1, so that they show up as changed.
    pageVersions_.resize(pages.size(), -1);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pageVersions_[i] != pages[i].version) differs = true;
        pageVersions_[i] = pages[i].version;
    }
    if (differs) {
        vertices_ = mesh.vertices();
        batches_ = batches;
    }
    seenAny_ = true;
    return differs;
}

} // namespace engine
