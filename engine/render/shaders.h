#pragma once
// GLSL bodies of the renderer's programs (private to the renderer), written once for both
// OpenGL ES 3.0 and GL 3.3 core; GlProgram puts the version line in front.
//
// Mesh vertex inputs: 0 position, 1 normal, 2 uv (per vertex); 3..6 model matrix columns,
// 7 colour (per instance).

#include <string_view>

namespace engine::shaders {

inline constexpr int MaxSpotLights = 4;

extern const std::string_view meshVertex;   // lit or unlit objects, instanced
extern const std::string_view meshFragment; // sun, shadows, spot lights, fog
extern const std::string_view depthVertex;  // shadow casters, instanced
extern const std::string_view depthFragment;
extern const std::string_view skyVertex;   // one triangle over the whole frame
extern const std::string_view skyFragment; // three-colour gradient by view direction

} // namespace engine::shaders
