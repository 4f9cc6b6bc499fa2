#pragma once
// The sun's depth picture for shadows (private to the renderer): one square depth texture
// covering the part of the world a camera sees up to the shadow distance.

#include "engine/core/math.h"

namespace engine {

class Camera;

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Aims the map at what `camera` sees within `distance` world units, lit from `towardSun`.
    // The area moves in whole texels so that shadow edges do not crawl as the camera moves.
    void fit(const Camera& camera, Vec3 towardSun, float distance);
    // Draws into the map until end(); depth only.
    void begin() const;
    void end() const;

    bool valid() const { return framebuffer_ != 0; }
    unsigned texture() const { return texture_; }
    int size() const { return size_; }
    const Mat4& lightViewProjection() const { return lightViewProjection_; }
    Mat4 textureMatrix() const; // world to map coordinates 0..1 and depth 0..1
    float texelWorldSize() const { return texelWorld_; }

private:
    int size_;
    unsigned texture_ = 0;
    unsigned framebuffer_ = 0;
    Mat4 lightViewProjection_{1.0f};
    float texelWorld_ = 0;
};

} // namespace engine
