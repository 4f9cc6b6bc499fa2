#pragma once
// How the action camera films one bullet. The bullet tells its preset when it is fired, when its
// launch ray or predicted path finds a hit part, when its look-ahead finds one, and when it is
// spent; the preset answers through the action camera. Every operation does nothing while the
// preset has no action camera.
//
// The base behaviour of a detection marks the camera's target as detected and remembers the hit
// part's root object; the variants add their camera work before it.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/collision.h"

class AS_ActionCamera;
class AS_Bullet;
class AS_BulletHiter;

class AS_ActionPreset : public engine::Component {
public:
    engine::Ref<AS_ActionCamera> ActionCam; // the scene's action camera, found by Initialize

    virtual void Shoot(engine::SceneObject& bullet);
    virtual void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point);
    virtual void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point);
    // Offered to presets that react to the strike itself; bullets do not call it.
    virtual void TargetHited(AS_Bullet& bullet, AS_BulletHiter& target, engine::Vec3 point);
    // The bullet is spent: the shot ends (unless the camera holds a hit target) and time returns to 1.
    virtual void OnBulletDestroy();

    void Initialize();
    // The ground straight below `position`; without any, a hit at `position` itself.
    engine::RayHit PositionOnTerrain(engine::Vec3 position);
    engine::Vec3 TerrainFloor(engine::Vec3 position);
    // `position` moved by x and z offsets drawn from -size to size.
    engine::Vec3 GetRandomArea(engine::Vec3 position, float size);

protected:
    // The camera when there is one: each operation's guard.
    AS_ActionCamera* camera() const;
    void detectBase(AS_BulletHiter& target);
};

// The variants' one tunable: how far to the side the camera is put.
class AS_ZoomedPreset : public AS_ActionPreset {
public:
    float ZoomMulti = 1;
};
