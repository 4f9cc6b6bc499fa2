#pragma once
// Where the renderer's programs keep their uniforms (private to the renderer): looked up once,
// after linking, so the frame sets them by location. A name a program lacks is -1, which GL ignores.

namespace engine {

class GlProgram;

struct MeshUniforms {
    explicit MeshUniforms(const GlProgram& program);
    int viewProjection, shadowMatrix, shadowNormalOffset, cameraPosition;
    int sunDirection, sunColor, shadowOn, shadowStrength, shadowTexel, ambient;
    int fogMode, fogColor, fog;
    int spotCount, spotPosition, spotDirection, spotColor, spotShape;
    int picture, shadowMap, lit, tileOrigin;
};

struct DepthUniforms {
    explicit DepthUniforms(const GlProgram& program);
    int lightViewProjection;
};

struct SkyUniforms {
    explicit SkyUniforms(const GlProgram& program);
    int forward, across, upward, top, horizon, bottom, sunDirection, sunGlow;
};

} // namespace engine
