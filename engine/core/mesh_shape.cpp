/*
 * Turns the component's shape fields into a mesh and keeps it until a field changes. Each call
 * compares a fresh copy of the fields with the one the mesh was built from.
 */
#include "engine/core/mesh_shape.h"

#include "engine/core/log.h"

// A new field that affects the mesh must also go into key(), or changes to it would leave the old
// mesh in use.
REGISTER_COMPONENT(engine::MeshShape,
                   FIELD(shape),
                   FIELD(size),
                   FIELD(axis),
                   FIELD(segments),
                   FIELD(vertices),
                   FIELD(triangles));

namespace engine {

const MeshData& MeshShape::mesh() const {
    Key now = key();
    if (valid_ && now == built_) return mesh_;
    float radius = size.x * 0.5f;
    if (shape == "box")
        mesh_ = mesh::box(size);
    else if (shape == "sphere")
        mesh_ = mesh::sphere(radius, segments);
    else if (shape == "capsule")
        mesh_ = mesh::capsule(radius, size.y, axis, segments);
    else if (shape == "cylinder")
        mesh_ = mesh::cylinder(radius, size.y, axis, segments);
    else if (shape == "plane")
        mesh_ = mesh::plane({size.x, size.z}, std::max(1, segments / 16));
    else if (shape == "custom")
        mesh_ = mesh::custom(vertices, triangles);
    else {
        // The fallback box is cached too, so this is logged once per rebuild, not on every call.
        log().fail("object '{}': unknown mesh shape '{}', drawn as a box", object().name(), shape);
        mesh_ = mesh::box(size);
    }
    built_ = std::move(now);
    valid_ = true;
    ++version_;
    return mesh_;
}

} // namespace engine
