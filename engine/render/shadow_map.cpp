/*
 * Makes a depth texture that can be drawn into and sampled with comparison, and works out the
 * sun's view that fills it. For a frame, fit() sets the matrix, the casters are drawn with it
 * between begin() and end(), and textureMatrix() then lets the lit pass find its place in the map.
 * The matrix used for drawing and for lookup must come from the same fit(), or shadows land in the
 * wrong place.
 */
#include "engine/render/shadow_map.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"

#include "engine/render/gl_context.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Casters this far beyond the viewed area toward the sun still throw shadows into it.
constexpr float CasterReach = 250;

} // namespace

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // Linear filtering of a compared depth texture gives four comparisons per tap for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup returns how much of the sample is lit, not a depth; the
    // shader's sampler2DShadow depends on this mode.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so drawing and reading of colour are both turned off for this
    // framebuffer.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log().fail("the shadow map could not be made; shadows are off");
        // A zero framebuffer is what makes valid() false. Check it before begin(), which would
        // otherwise bind framebuffer 0 and clear the window's depth.
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    // GL calls need a current context, so the names are left alone once it is gone.
    if (!glContextCurrent()) return;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::fit(const Camera& camera, Vec3 towardSun, float distance) {
    Camera::Lens lens = camera.lens();
    float far = std::clamp(distance, lens.nearClip + 1.0f, lens.farClip);
    float a = camera.aspect();
    Mat4 slice = lens.orthographic
                     ? glm::ortho(-lens.orthographicSize * a, lens.orthographicSize * a,
                                  -lens.orthographicSize, lens.orthographicSize, lens.nearClip, far)
                     : glm::perspective(lens.fieldOfView * math::Deg2Rad, a, lens.nearClip, far);
    // The inverse takes the corners of the clip cube back to the world corners of the visible
    // slice; the divide by w below is needed for perspective.
    Mat4 toWorld = glm::inverse(slice * camera.viewMatrix());
    std::array<Vec3, 8> corners;
    Vec3 centre(0);
    for (int i = 0; i < 8; ++i) {
        Vec4 p = toWorld * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[static_cast<std::size_t>(i)] = Vec3(p) / p.w;
        centre += corners[static_cast<std::size_t>(i)] / 8.0f;
    }
    float radius = 0;
    for (const Vec3& c : corners)
        radius = std::max(radius, glm::length(c - centre));
    // A sphere around the slice has the same size whichever way the camera turns, and rounding up
    // to eighths hides float noise: 10.03 becomes 10.125.
    radius = std::ceil(radius * 8.0f) / 8.0f; // a steady size keeps texels steady while turning

    Vec3 sun = math::normalizedOrZero(towardSun);
    if (sun == Vec3(0)) sun = math::Up;
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical sun uses
    // another axis.
    Vec3 up = std::abs(sun.y) > 0.99f ? math::Forward : math::Up;
    Mat4 view = glm::lookAt(centre + sun * (radius + CasterReach), centre, up);
    // The eye sits radius + CasterReach from the centre, so the far plane just touches the far
    // side of the sphere.
    Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2 * radius + CasterReach);
    Mat4 vp = projection * view;

    // Measures where the world origin falls in texels and moves the map by the fraction to the
    // nearest whole one: at 307.4 texels the shift is -0.4 texel, turned back into clip units by 2
    // / size.
    Vec4 origin = vp * Vec4(0, 0, 0, 1) * (static_cast<float>(size_) * 0.5f);
    Vec2 shift = (glm::round(Vec2(origin)) - Vec2(origin)) * (2.0f / static_cast<float>(size_));
    vp = glm::translate(Mat4(1.0f), Vec3(shift, 0)) * vp;
    lightViewProjection_ = vp;
    texelWorld_ = 2 * radius / static_cast<float>(size_);
}

Mat4 ShadowMap::textureMatrix() const {
    // Scales first and moves second, taking -1..1 to 0..1 on all three axes.
    Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    return bias * lightViewProjection_;
}

void ShadowMap::begin() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so writing has to be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast, so open shapes (a ground plane seen from below) still shadow; the offset
    // keeps surfaces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
}

// Leaves culling on whatever it was before, and the viewport at the map's size, so the next pass
// has to set its own.
void ShadowMap::end() const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
