#pragma once
// A fleeing target: the runner follows its path (its BezierMover) to an escape point, and the
// mission is lost while it stands within EscapeDistance of it. Every 0.5 s from 1 s after the
// start, in order: the escape check, the win from the kill score, the runner's speed by its hit
// points (below 500: 2.5, below 300: 2; from 500 up it keeps its start speed of 4), and the
// read-outs: its health bar (hit points / 500) and the optional count.
//
// The distance is the runner's own to the escape point, so the component may sit on the runner
// or on an object of its own; a dead runner no longer escapes.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class Enemies : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;      // the runner: an animation, a BezierMover, a death handler
    engine::Ref<engine::SceneObject> destination; // where the runner escapes
    float distance = 0;                           // runner to destination at the last check, world units
    engine::Ref<engine::Image> EnemyHealth;       // the runner's health bar
    float temp = 0;                               // hit points at the last check
    float timerdelay = 0.8f;                      // not read
    static inline bool escape = false;            // the runner escaped
    int textNumber = 0;                           // a count shown in TextObject, one down per check
    engine::Ref<engine::Text> TextObject;         // optional

    static constexpr float FirstCheck = 1;       // seconds from the start
    static constexpr float CheckInterval = 0.5f; // seconds
    static constexpr float EscapeDistance = 2;   // world units
    static constexpr float StartSpeed = 4;       // world units per second
    static constexpr float FullHealth = 500;     // hit points of a full health bar

    // The runner's speed for its hit points, or `current` where they leave it unchanged.
    static float speedFor(int hitPoints, float current);

    void _Update();
    void LevelFailed();

private:
    void onStart() override;
};
