#pragma once
// A view into the world. Every enabled camera on an active object draws each frame, in order of
// `depth` (lowest first, so a weapon camera with a higher depth draws over the view). A camera
// looks along its object's +Z with +Y up and +X to the right of the picture.
//
// Screen points are pixels from the bottom-left corner of the frame; viewport points are the
// same place as fractions 0..1 of the frame's width and height.

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/frustum.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// A half line: where it starts and the unit direction it runs along.
struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};
    Vec3 pointAt(float distance) const { return origin + direction * distance; }
};

// What a camera does with the frame before it draws.
enum class CameraClear : int {
    Sky = 0,        // the scene's sky gradient (RenderSettings), then its objects
    SolidColor = 1, // fill with backgroundColor
    DepthOnly = 2,  // keep what earlier cameras drew, draw in front of it
    Nothing = 3,    // keep colour and depth as they are
};
ENUM_NAMES(CameraClear, Sky, SolidColor, DepthOnly, Nothing);

class Camera : public Component {
public:
    static constexpr int LayerCount = 32;

    float fieldOfView = 60; // vertical, degrees (perspective)
    float nearClip = 0.3f;  // world units
    float farClip = 1000;   // world units
    bool orthographic = false;
    float orthographicSize = 5; // half the height of the view, world units (orthographic)
    CameraClear clearFlags = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1}; // for CameraClear::SolidColor
    float depth = 0;                              // draw order: lower first
    int cullingMask = -1;                         // bit n set: objects on layer n are drawn (-1: every layer)
    std::vector<float> layerCullDistances =
        std::vector<float>(LayerCount, 0.0f); // world units
                                              // per layer beyond which its objects are not drawn; 0: farClip

    // ---- looking up ----
    // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
    static Camera* findMain(const Engine& engine);
    // Every enabled camera on an active object, in draw order, into `cameras` (whose room is kept).
    static void drawOrder(const Engine& engine, std::vector<Camera*>& cameras);

    // ---- the frame it draws into ----
    // Pixels of the frame: the renderer's drawable size, 1280 x 720 where nothing draws (headless).
    Vec2 screenSize() const;
    float aspect() const; // width over height

    // ---- matrices (GL conventions: the view looks down -Z, clip space -1..1) ----
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;

    // ---- between the world and the screen ----
    // x and y in pixels from the bottom-left; z the distance in front of the camera, world units
    // (negative behind it).
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 worldToViewport(Vec3 world) const; // x and y in 0..1 inside the frame
    // The ray from the camera through a point of the frame: from the near plane, away from the camera.
    Ray screenToRay(Vec2 pixels) const;
    Ray viewportToRay(Vec2 viewport) const;

    // ---- values as drawn ----
    // The fields above with impossible values replaced by safe ones (each fault is logged once).
    struct Lens {
        float fieldOfView, nearClip, farClip, orthographicSize;
        bool orthographic;
        CameraClear clear;
    };
    Lens lens() const;
    // How far objects on `layer` are drawn, world units.
    float cullDistance(int layer) const;
    bool drawsLayer(int layer) const {
        return (static_cast<std::uint32_t>(cullingMask) >> (layer & 31)) & 1u;
    }

    // ---- what it can see ----
    // The camera's view volume as it is now, for testing many spheres against it at once.
    struct Sight {
        Frustum volume;
        Vec3 eye{0, 0, 0};
        std::uint32_t layers = 0;              // bit n set: layer n is drawn
        std::array<float, LayerCount> reach{}; // cullDistance of each layer
        // Whether the camera may draw something inside the sphere on a layer set in `onLayers`
        // (bit n: layer n): inside the volume, on a drawn layer, within that layer's reach.
        bool mightSee(Vec3 centre, float radius, std::uint32_t onLayers) const;
    };
    Sight sight() const;

private:
    mutable std::uint32_t warned_ = 0; // faults already logged, one bit each
};

} // namespace engine
