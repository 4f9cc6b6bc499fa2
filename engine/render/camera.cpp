/*
 * Picks cameras by depth and turns a camera's fields into matrices, rays and visibility tests. The
 * public fields may hold impossible values, so the projection, the culling distances and all that
 * builds on them go through lens(), which returns a repaired copy. Projection times view carries
 * world points to the frame, and its inverse carries frame points back out as rays. sight()
 * gathers the same results once, so that many spheres can be tested cheaply.
 */
#include "engine/render/camera.h"

#include "engine/core/engine.h"
#include "engine/core/small_sort.h"
#include "engine/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

REGISTER_COMPONENT(engine::Camera,
                   FIELD(fieldOfView),
                   FIELD(nearClip),
                   FIELD(farClip),
                   FIELD(orthographic),
                   FIELD(orthographicSize),
                   FIELD(clearFlags),
                   FIELD(backgroundColor),
                   FIELD(depth),
                   LAYER_MASK(cullingMask),
                   FIELD(layerCullDistances));

namespace engine {

namespace {

// One bit each, so warned_ can hold several at once; a new fault needs the next free power of two.
enum Fault : std::uint32_t {
    BadFieldOfView = 1,
    BadNearClip = 2,
    BadFarClip = 4,
    BadOrthographicSize = 8,
    BadClear = 16,
    BadCullDistances = 32,
};

// Headless runs have no frame; game code that asks for the screen still gets a landscape phone.
constexpr Vec2 HeadlessScreen{1280, 720};

bool finitePositive(float v) {
    return std::isfinite(v) && v > 0;
}

} // namespace

Camera* Camera::findMain(const Engine& engine) {
    // The first in draw order of the tagged ones, else of all.
    Camera *tagged = nullptr, *first = nullptr;
    for (Camera* c : engine.live<Camera>()) {
        if (c->isDestroying()) continue;
        // Strictly less, so at equal depth the camera met first wins, as in the stable sort of
        // drawOrder().
        if (!first || c->depth < first->depth) first = c;
        if (c->object().compareTag("MainCamera") && (!tagged || c->depth < tagged->depth)) tagged = c;
    }
    return tagged ? tagged : first;
}

void Camera::drawOrder(const Engine& engine, std::vector<Camera*>& cameras) {
    cameras.clear();
    for (Camera* c : engine.live<Camera>())
        if (!c->isDestroying()) cameras.push_back(c);
    stableSortSmall(cameras, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

Vec2 Camera::screenSize() const {
    if (const Renderer* r = engine().module<Renderer>()) {
        Vec2 size = r->frameSize();
        // A zero height would make aspect() divide by zero, so an empty frame counts as none.
        if (size.x > 0 && size.y > 0) return size;
    }
    return HeadlessScreen;
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.x / s.y;
}

Camera::Lens Camera::lens() const {
    auto warn = [this](Fault fault, const char* what) {
        // lens() runs for every matrix and culling distance; without this bit one bad field would
        // flood the log.
        if (warned_ & fault) return;
        warned_ |= fault;
        log().fail("camera on '{}': {}", object().name(), what);
    };
    Lens l{fieldOfView, nearClip, farClip, orthographicSize, orthographic, clearFlags};
    if (!(std::isfinite(l.fieldOfView) && l.fieldOfView > 0.01f && l.fieldOfView < 179.0f)) {
        warn(BadFieldOfView, "fieldOfView must lie between 0 and 179 degrees; 60 is used");
        l.fieldOfView = 60;
    }
    if (!finitePositive(l.nearClip)) {
        warn(BadNearClip, "nearClip must be above 0; 0.3 is used");
        l.nearClip = 0.3f;
    }
    // Must follow the nearClip repair, since it compares with the repaired value: near -1 and far
    // 0.2 become 0.3 and then 1000.3.
    if (!(std::isfinite(l.farClip) && l.farClip > l.nearClip)) {
        warn(BadFarClip, "farClip must be beyond nearClip; nearClip + 1000 is used");
        l.farClip = l.nearClip + 1000;
    }
    if (!finitePositive(l.orthographicSize)) {
        warn(BadOrthographicSize, "orthographicSize must be above 0; 5 is used");
        l.orthographicSize = 5;
    }
    int clear = static_cast<int>(l.clear);
    if (clear < 0 || clear > static_cast<int>(CameraClear::Nothing)) {
        warn(BadClear,
             "clearFlags must be 0 (sky), 1 (solid colour), 2 (depth only) or 3 (nothing); sky is used");
        l.clear = CameraClear::Sky;
    }
    return l;
}

float Camera::cullDistance(int layer) const {
    float far = lens().farClip;
    if (layer < 0 || layer >= LayerCount) return far;
    if (layerCullDistances.size() != static_cast<std::size_t>(LayerCount) && !(warned_ & BadCullDistances)) {
        warned_ |= BadCullDistances;
        log().fail("camera on '{}': layerCullDistances has {} values, not {}; missing layers use farClip",
                   object().name(), layerCullDistances.size(), LayerCount);
    }
    if (static_cast<std::size_t>(layer) >= layerCullDistances.size()) return far;
    float d = layerCullDistances[static_cast<std::size_t>(layer)];
    // A layer can only shorten the view: with farClip 1000, 50 gives 50, 5000 gives 1000, and
    // zero, negative or NaN gives 1000.
    return finitePositive(d) ? std::min(d, far) : far;
}

Camera::Sight Camera::sight() const {
    Sight s;
    s.volume = Frustum::of(projectionMatrix() * viewMatrix());
    s.eye = transform().position();
    s.layers = static_cast<std::uint32_t>(cullingMask);
    // Worked out here once, so mightSee() reads an array instead of repairing the lens for every
    // sphere.
    for (int layer = 0; layer < LayerCount; ++layer)
        s.reach[static_cast<std::size_t>(layer)] = cullDistance(layer);
    return s;
}

bool Camera::Sight::mightSee(Vec3 centre, float radius, std::uint32_t onLayers) const {
    std::uint32_t drawn = onLayers & layers;
    if (!drawn || !volume.touchesSphere(centre, radius)) return false;
    // Distance to the sphere's nearest point, negative when the eye is inside it. A centre 60 away
    // with radius 15 gives 45, which a reach of 50 still covers.
    const float nearest = glm::length(centre - eye) - radius;
    // Each step clears the lowest set bit, so only layers in both masks are tried: binary 1010
    // tests layer 1, then 3. One layer with enough reach is sufficient.
    for (; drawn; drawn &= drawn - 1)
        if (nearest <= reach[static_cast<std::size_t>(std::countr_zero(drawn))]) return true;
    return false;
}

// A point 5 units ahead of the camera has z 5 in its own space and -5 in the result.
Mat4 Camera::viewMatrix() const {
    // Scale on the camera's object must not squash the view, so build it from position and rotation.
    const Transform& t = transform();
    Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our cameras look along +Z; GL's look along -Z, with X and Y kept.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    Lens l = lens();
    float a = aspect();
    if (l.orthographic) {
        float h = l.orthographicSize;
        // The size is half the height and the width follows the aspect: size 5 at 1280 x 720 shows
        // 10 units by about 17.8.
        return glm::ortho(-h * a, h * a, -h, h, l.nearClip, l.farClip);
    }
    return glm::perspective(l.fieldOfView * math::Deg2Rad, a, l.nearClip, l.farClip);
}

Vec3 Camera::worldToViewport(Vec3 world) const {
    Vec4 clip = projectionMatrix() * viewMatrix() * Vec4(world, 1);
    // Measured along the view direction because clip depth is not linear in perspective. Callers
    // need its sign: behind a perspective camera w is negative, so x and y come out mirrored and
    // may still land inside 0..1.
    float along = glm::dot(world - transform().position(), transform().forward());
    // In perspective, w is zero for points level with the eye; the frame's centre is returned
    // rather than infinities.
    if (std::abs(clip.w) < 1e-12f) return {0.5f, 0.5f, along};
    Vec3 ndc = Vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, along};
}

Vec3 Camera::worldToScreen(Vec3 world) const {
    Vec3 v = worldToViewport(world);
    Vec2 s = screenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Ray Camera::viewportToRay(Vec2 viewport) const {
    Mat4 inverse = glm::inverse(projectionMatrix() * viewMatrix());
    Vec2 ndc = viewport * 2.0f - Vec2(1);
    // Clip z -1 is the near plane and 1 the far one. The inverse leaves w other than 1 in
    // perspective, so both points are divided by it before they are subtracted.
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    Vec3 from = Vec3(nearPoint) / nearPoint.w;
    Vec3 to = Vec3(farPoint) / farPoint.w;
    Vec3 direction = math::normalizedOrZero(to - from);
    // Should the two points give no usable direction, the ray runs straight ahead, so it never
    // carries a zero vector.
    return {from, direction == Vec3(0) ? transform().forward() : direction};
}

Ray Camera::screenToRay(Vec2 pixels) const {
    // On a 1280 x 720 frame, pixel (640, 180) becomes (0.5, 0.25).
    return viewportToRay(pixels / screenSize());
}

} // namespace engine
