/*
 * Ties each field to a uniform by its exact GLSL name, one struct per program; a renamed uniform
 * still compiles here but is no longer found.
 */
#include "engine/render/uniforms.h"

#include "engine/render/gl_program.h"

namespace engine {

// The names cover both the vertex and the fragment source, since they link into one program. For
// the spot arrays, the bare name gives the location of element 0, from which a single call can set
// several elements.
MeshUniforms::MeshUniforms(const GlProgram& p)
    : viewProjection(p.uniform("uViewProjection")), shadowMatrix(p.uniform("uShadowMatrix")),
      shadowNormalOffset(p.uniform("uShadowNormalOffset")), cameraPosition(p.uniform("uCameraPosition")),
      sunDirection(p.uniform("uSunDirection")), sunColor(p.uniform("uSunColor")),
      shadowOn(p.uniform("uShadowOn")), shadowStrength(p.uniform("uShadowStrength")),
      shadowTexel(p.uniform("uShadowTexel")), ambient(p.uniform("uAmbient")), fogMode(p.uniform("uFogMode")),
      fogColor(p.uniform("uFogColor")), fog(p.uniform("uFog")), spotCount(p.uniform("uSpotCount")),
      spotPosition(p.uniform("uSpotPosition")), spotDirection(p.uniform("uSpotDirection")),
      spotColor(p.uniform("uSpotColor")), spotShape(p.uniform("uSpotShape")), picture(p.uniform("uPicture")),
      shadowMap(p.uniform("uShadowMap")), lit(p.uniform("uLit")), tileOrigin(p.uniform("uTileOrigin")) {}

DepthUniforms::DepthUniforms(const GlProgram& p) : lightViewProjection(p.uniform("uLightViewProjection")) {}

// The sun's direction is looked up again although the mesh program has the same name, because
// locations belong to one program.
SkyUniforms::SkyUniforms(const GlProgram& p)
    : forward(p.uniform("uForward")), across(p.uniform("uAcross")), upward(p.uniform("uUpward")),
      top(p.uniform("uTop")), horizon(p.uniform("uHorizon")), bottom(p.uniform("uBottom")),
      sunDirection(p.uniform("uSunDirection")), sunGlow(p.uniform("uSunGlow")) {}

} // namespace engine
