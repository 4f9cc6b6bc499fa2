/*
 * Turns a shape description into a shared GPU mesh and a scale. lookup reduces the shape to a key;
 * round kinds go on to round, which builds a chain of ever coarser copies, and the others are
 * found in the map or uploaded directly. upload records the vertex layout but leaves the
 * per-instance pointers unset, so bindInstances has to run before an instanced draw. The map owns
 * the meshes and nothing erases from it, so the pointers handed out stay valid as it grows, until
 * the cache itself goes.
 */
#include "engine/render/geometry_cache.h"

#include "engine/core/mesh_data.h"
#include "engine/core/mesh_shape.h"

#include "engine/render/gl_context.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// First part of the key. It keeps kinds apart whose other numbers agree, such as a unit box and a
// unit plane.
enum ShapeKind { Box, Sphere, Plane, Cylinder, Capsule, Custom };

// Where coarser copies stop: a sphere or capsule of four segments is an octahedron around its
// ends, a cylinder of three a prism.
constexpr int FewestCurvedSegments = 4;
constexpr int FewestRingSegments = 3;

// Runs over every byte of the vertices and triangles on each lookup of a custom shape. Shapes of
// equal content share one mesh; changed content gets a new key, while the mesh of the old content
// stays in the map.
std::uint64_t contentHash(const MeshShape& s) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < bytes; ++i)
            h = (h ^ p[i]) * 1099511628211ull;
    };
    mix(s.vertices.data(), s.vertices.size() * sizeof(Vec3));
    mix(s.triangles.data(), s.triangles.size() * sizeof(int));
    return h;
}

// Interleaved vertex as it lies in the buffer. upload passes its offsets and size to GL, so a new
// field also needs an attribute there to reach a shader.
struct Vertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

// The attribute address of byte `offset` in a GL buffer.
const void* at(std::size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

} // namespace

GpuMesh::~GpuMesh() {
    if (!glContextCurrent()) return;
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

GeometryCache::Use GeometryCache::lookup(const MeshShape& shape) {
    const Vec3 size = shape.size;
    const int segments = std::max(3, shape.segments);
    // The clamp matters because the axis indexes a vector below.
    const int axis = std::clamp(static_cast<int>(shape.axis), 0, 2);
    Key key;
    Vec3 scale{1, 1, 1};
    const std::string& kind = shape.shape;
    if (kind == "sphere") {
        // The unit sphere has radius 0.5, so size.x is a diameter: 3 gives a radius of 1.5.
        key = {Sphere, 1, 1, 1, 0, segments, 0};
        scale = Vec3(size.x);
    } else if (kind == "plane") {
        // Up to 31 segments give a plane of 1, and 32 give 2.
        key = {Plane, 1, 1, 1, 0, std::max(1, shape.segments / 16), 0};
        scale = {size.x, 1, size.z};
    } else if (kind == "cylinder") {
        key = {Cylinder, 1, 1, 1, axis, segments, 0};
        // size.x is the diameter and size.y the length, whichever way the axis points: diameter 2
        // and length 5 along axis 0 give the scale {5, 2, 2}.
        Vec3 s(size.x);
        s[axis] = size.y;
        scale = s;
    } else if (kind == "capsule") {
        // Stretching a unit capsule would flatten or lengthen its round ends, so each pair of
        // sizes gets a mesh of its own and the scale stays 1.
        key = {Capsule, size.x, size.y, 0, axis, segments, 0};
    } else if (kind == "custom") {
        key = {Custom, 0, 0, 0, 0, 0, contentHash(shape)};
    } else {
        if (kind != "box") shape.mesh(); // logs the unknown shape once; drawn as a box like elsewhere
        key = {Box, 1, 1, 1, 0, 0, 0};
        scale = size;
    }
    switch (std::get<0>(key)) {
    case Sphere:
    case Capsule:
        return {round(key, segments, FewestCurvedSegments), scale};
    case Cylinder:
        return {round(key, segments, FewestRingSegments), scale};
    default:
        break;
    }
    auto found = meshes_.find(key);
    if (found != meshes_.end()) return {found->second.get(), scale};
    switch (std::get<0>(key)) {
    case Plane:
        return {upload(key, mesh::plane({1, 1}, std::get<5>(key))), scale};
    case Custom:
        return {upload(key, shape.mesh()), scale};
    default:
        return {upload(key, mesh::box({1, 1, 1})), scale};
    }
}

// Calls itself with half the segments until the next step would fall below `fewest`: a sphere of
// 24 gets copies of 12 and 6, a cylinder of 24 also one of 3. A copy already in the map is reused
// with the chain it has.
const GpuMesh* GeometryCache::round(Key key, int segments, int fewest) {
    std::get<5>(key) = segments;
    auto found = meshes_.find(key);
    if (found != meshes_.end()) return found->second.get();
    const int kind = std::get<0>(key);
    const auto axis = static_cast<Axis>(std::get<4>(key));
    const float radius = kind == Capsule ? std::get<1>(key) * 0.5f : 0.5f;
    GpuMesh* m = upload(key, kind == Sphere    ? mesh::sphere(radius, segments)
                             : kind == Capsule ? mesh::capsule(radius, std::get<2>(key), axis, segments)
                                               : mesh::cylinder(radius, 1, axis, segments));
    // A cylinder's rings are polygons and its sides straight; the faces of a sphere or of a
    // capsule's ends bend both ways, so their middles sit deeper, by the step's cosine twice.
    const float bend = std::cos(math::Pi / static_cast<float>(segments));
    // With 8 segments the cosine is about 0.924, so a cylinder sags by 0.076 of its radius and a
    // sphere by 0.146.
    m->sag = kind == Cylinder ? 1 - bend : 1 - bend * bend;
    m->roundRadius = radius;
    m->roundAxis = kind == Cylinder ? static_cast<int>(axis) : -1;
    // Made after the finer mesh, so that batches of near (fine) copies draw before far ones.
    m->coarser = segments / 2 >= fewest ? round(key, segments / 2, fewest) : nullptr;
    return m;
}

// Call it just for a key the map does not hold: emplace would not insert a second mesh, and the
// returned pointer would dangle.
GpuMesh* GeometryCache::upload(const Key& key, const MeshData& data) {
    auto m = std::make_unique<GpuMesh>();
    // Unique because the map never shrinks.
    m->id = static_cast<int>(meshes_.size());
    std::vector<Vertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {data.positions[i], i < data.normals.size() ? data.normals[i] : Vec3(0, 1, 0),
                       i < data.uvs.size() ? data.uvs[i] : Vec2(0)};
    m->indexCount = static_cast<int>(data.indices.size());
    Vec3 lo = data.boundsMin(), hi = data.boundsMax();
    m->boundsCentre = (lo + hi) * 0.5f;
    m->boundsMin = lo;
    m->boundsRadius = glm::length(hi - lo) * 0.5f;

    glGenVertexArrays(1, &m->vertexArray);
    glBindVertexArray(m->vertexArray);
    glGenBuffers(1, &m->vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    // Locations 3 to 6 take the model matrix's columns, 7 the colour and 8 the tiling. Divisor 1
    // advances them once per instance instead of once per vertex.
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &m->indexBuffer);
    // The vertex array remembers this binding, so it must be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);

    GpuMesh* made = m.get();
    meshes_.emplace(key, std::move(m));
    return made;
}

// GL ties each pointer to the buffer bound at the time of the call, so the instance buffer must be
// bound first. The vertex array stays bound for the draw. One instance takes 96 bytes, so a batch
// starting at instance 10 needs offset 960.
void GeometryCache::bindInstances(const GpuMesh& mesh, std::size_t byteOffset) {
    glBindVertexArray(mesh.vertexArray);
    constexpr GLsizei stride = sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(byteOffset + offsetof(InstanceData, model) + column * sizeof(Vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(byteOffset + offsetof(InstanceData, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, at(byteOffset + offsetof(InstanceData, tile)));
}

} // namespace engine
