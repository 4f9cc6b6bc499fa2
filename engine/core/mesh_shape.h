#pragma once
// The geometry of an object, as a primitive shape or a custom triangle list. Whatever draws the
// object, collides with it or walks on it reads the mesh from here.

#include "engine/core/component.h"
#include "engine/core/mesh_data.h"

#include <string>
#include <vector>

namespace engine {

class MeshShape : public Component {
public:
    // "box", "sphere", "capsule", "cylinder", "plane" or "custom".
    std::string shape = "box";
    Vec3 size{1, 1, 1};  // box: edges; sphere: diameter in x; capsule and cylinder: diameter in x,
                         // height in y; plane: x by z
    Axis axis = Axis::Y; // capsule and cylinder: the long axis
    int segments = 16;
    std::vector<Vec3> vertices; // custom
    std::vector<int> triangles; // custom: three corners per triangle, counter-clockwise from outside

    // The generated mesh, made again when a field has changed since the last call.
    const MeshData& mesh() const;
    // Rises every time the mesh is made anew, so users can tell when to rebuild what they derived.
    unsigned version() const { return version_; }

private:
    struct Key {
        std::string shape;
        Vec3 size;
        int axis, segments;
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
        bool operator==(const Key&) const = default;
    };
    Key key() const { return {shape, size, static_cast<int>(axis), segments, vertices, triangles}; }

    mutable MeshData mesh_;
    mutable Key built_;
    mutable bool valid_ = false;
    mutable unsigned version_ = 0;
};

} // namespace engine
