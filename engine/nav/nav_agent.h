#pragma once
// Walks its object over the navigation mesh. While enabled on an active object the agent is one
// of the navigation's crowd: each frame, after the routines, the crowd steers it along its path,
// round walls and round other agents, and the object is put where the agent stands (the object's
// position is the agent's feet) and turned to face where it is going.
//
// Without a mesh under it (no walkable geometry, or too far from it) the agent stands still, and
// the first request to move says so in one log line.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Navigation;
struct NavAgentShape;

class NavAgent : public Component {
public:
    float speed = 3.5f;         // world units per second at full stride
    float acceleration = 8;     // world units per second per second, speeding up and slowing down
    float angularSpeed = 360;   // degrees per second the object turns toward its motion
    float stoppingDistance = 0; // world units short of the destination where it halts and counts as arrived
    float radius = 0.4f;        // world units other agents keep away from its centre
    float height = 1.8f;        // world units, feet to head

    // ---- moving ----
    // Heads for the mesh point nearest `target` (within Navigation::SnapDistance). False, and the
    // agent keeps what it was doing, when the agent is not on a mesh, the target is off the mesh
    // or no walk leads there.
    bool setDestination(Vec3 target);
    Vec3 destination() const { return destination_; } // the point on the mesh it heads for
    // Slows to a halt at its acceleration, keeping its destination; resume walks on.
    void stop();
    void resume();
    bool isStopped() const { return stopped_; }
    // Moves the agent at once to the mesh point nearest `position` (within
    // Navigation::JoinDistance), dropping its path. False when no mesh point is that near.
    bool placeAt(Vec3 position);

    // ---- state ----
    bool isOnMesh() const { return crowdIndex_ >= 0; }
    bool hasPath() const { return hasPath_; } // it has a destination it has not reached yet
    bool arrived() const { return arrived_; } // it reached its last destination (within stoppingDistance)
    // World units left to walk along its path; 0 without a path.
    float remainingDistance() const;
    Vec3 velocity() const; // world units per second; zero off the mesh

private:
    friend class Navigation;

    void onEnable() override;
    void onDisable() override;

    Navigation* navigation() const;
    struct Shape {
        float speed, acceleration, angularSpeed, stoppingDistance, radius, height;
        bool operator==(const Shape&) const = default;
    };
    Shape shape() const { return {speed, acceleration, angularSpeed, stoppingDistance, radius, height}; }
    // Puts back the default of every field holding a bad value, each with a log line.
    void checkFields();
    NavAgentShape crowdShape() const;
    // Tells the crowd the fields' current values when they have changed since it last heard them.
    void sendShape();
    // Called by the navigation after each crowd step: the object follows, arrival is noticed.
    void follow(Navigation& nav, float dt);
    // Near the end of its path, caps its speed so that it halts stoppingDistance short of it.
    void brake(float left);
    void releaseBrake();
    // Says once, until the agent gets onto a mesh, why it cannot move.
    void warnCannotMove(const char* why);

    int crowdIndex_ = -1; // its slot in the crowd, -1 while it is not on one
    Vec3 destination_{0, 0, 0};
    bool hasPath_ = false;
    bool stopped_ = false;
    bool arrived_ = false;
    bool warned_ = false;
    Shape sent_{};     // the field values the crowd was last told
    float brake_ = -1; // world units per second: the speed cap while braking, -1 when not
};

} // namespace engine
