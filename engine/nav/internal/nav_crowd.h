#pragma once
// Private to engine/nav. The crowd that walks the agents of one navigation mesh: it plans their
// paths, steers them round each other and keeps them on the mesh.

#include "engine/core/math.h"
#include "engine/nav/internal/nav_mesh.h"

#include <recastnavigation/DetourCrowd.h>

#include <memory>

namespace engine {

// What the crowd needs to know of one agent.
struct NavAgentShape {
    float speed, acceleration, radius, height; // world units (per second, per second squared)
};

class NavCrowd {
public:
    NavCrowd(NavMesh& mesh, int capacity);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    int capacity() const { return capacity_; }
    // A new agent standing at `spot`; its index, or -1 when the crowd is full.
    int add(const NavSpot& spot, const NavAgentShape& shape);
    void remove(int index);
    void reshape(int index, const NavAgentShape& shape);

    // Plans a walk to `target`, followed from the coming steps on.
    void head(int index, const NavSpot& target);
    // Brings the agent to a halt at its acceleration and keeps it there.
    void halt(int index);

    // Moves every agent by `dt` seconds.
    void step(float dt);
    const dtCrowdAgent& agent(int index) const;

private:
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
    };
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
    int capacity_;
};

} // namespace engine
