#include "engine/render/geometry_cache.h"

#include "engine/core/mesh_data.h"
#include "engine/core/mesh_shape.h"

#include "engine/render/gl_context.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

enum ShapeKind { Box, Sphere, Plane, Cylinder, Capsule, Custom };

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
    const int axis = std::clamp(shape.axis, 0, 2);
    Key key;
    Vec3 scale{1, 1, 1};
    const std::string& kind = shape.shape;
    if (kind == "sphere") {
        key = {Sphere, 1, 1, 1, 0, segments, 0};
        scale = Vec3(size.x);
    } else if (kind == "plane") {
        key = {Plane, 1, 1, 1, 0, std::max(1, shape.segments / 16), 0};
        scale = {size.x, 1, size.z};
    } else if (kind == "cylinder") {
        key = {Cylinder, 1, 1, 1, axis, segments, 0};
        Vec3 s(size.x);
        s[axis] = size.y;
        scale = s;
    } else if (kind == "capsule") {
        key = {Capsule, size.x, size.y, 0, axis, segments, 0};
    } else if (kind == "custom") {
        key = {Custom, 0, 0, 0, 0, 0, contentHash(shape)};
    } else {
        if (kind != "box") shape.mesh(); // logs the unknown shape once; drawn as a box like elsewhere
        key = {Box, 1, 1, 1, 0, 0, 0};
        scale = size;
    }
    auto found = meshes_.find(key);
    if (found != meshes_.end()) return {found->second.get(), scale};

    switch (std::get<0>(key)) {
    case Sphere:
        return {upload(key, mesh::sphere(0.5f, segments)), scale};
    case Plane:
        return {upload(key, mesh::plane({1, 1}, std::get<5>(key))), scale};
    case Cylinder:
        return {upload(key, mesh::cylinder(0.5f, 1, Axis(axis), segments)), scale};
    case Capsule:
    case Custom:
        return {upload(key, shape.mesh()), scale};
    default:
        return {upload(key, mesh::box({1, 1, 1})), scale};
    }
}

const GpuMesh* GeometryCache::upload(const Key& key, const MeshData& data) {
    auto m = std::make_unique<GpuMesh>();
    m->id = static_cast<int>(meshes_.size());
    std::vector<Vertex> vertices(data.positions.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {data.positions[i], i < data.normals.size() ? data.normals[i] : Vec3(0, 1, 0),
                       i < data.uvs.size() ? data.uvs[i] : Vec2(0)};
    m->indexCount = static_cast<int>(data.indices.size());
    Vec3 lo = data.boundsMin(), hi = data.boundsMax();
    m->boundsCentre = (lo + hi) * 0.5f;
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
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &m->indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);

    const GpuMesh* made = m.get();
    meshes_.emplace(key, std::move(m));
    return made;
}

void GeometryCache::bindInstances(const GpuMesh& mesh, std::size_t byteOffset) {
    glBindVertexArray(mesh.vertexArray);
    constexpr GLsizei stride = sizeof(InstanceData);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(byteOffset + offsetof(InstanceData, model) + column * sizeof(Vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, at(byteOffset + offsetof(InstanceData, color)));
}

} // namespace engine
