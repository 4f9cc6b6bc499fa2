#pragma once
// Where agents can walk. The navigation mesh is built from the NavSurface objects of the loaded
// scenes each time a scene finishes loading, with the scene's NavSettings, unless the build baked
// it already (navmesh/SCENE.navmesh in the data or the generated folder) from the same geometry
// and settings; queries find the
// nearest walkable point and walking routes on it; NavAgent components walk it as one crowd
// that steers round walls and round each other, moved after the frame's routines.
//
//     Navigation& nav = Navigation::of(engine);
//     if (std::optional<Vec3> spot = nav.samplePosition(clicked, 2)) agent->setDestination(*spot);
//
// A scene without walkable geometry has no mesh: queries find nothing and agents stand still.

#include "engine/core/engine_module.h"
#include "engine/core/math.h"
#include "engine/nav/nav_settings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class NavAgent;
class NavCrowd;
class NavMesh;
struct NavGeometry;

class Navigation : public EngineModule {
public:
    // The engine's navigation, added to its modules on first use.
    static Navigation& of(Engine& engine);

    explicit Navigation(Engine& engine);
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // ---- the mesh ----
    // Builds the mesh anew, now, from the surfaces of the loaded scenes and the first NavSettings
    // found (defaults without one). The crowd is made again: every agent rejoins at its nearest
    // mesh point and heads again for its destination. Scene loads call this; call it yourself
    // after the level's geometry has changed.
    void rebuild();
    bool hasMesh() const;
    const NavBuildSettings& settings() const { return settings_; } // those the last build used

    // ---- baked meshes ----
    // Where the mesh came from: built here, or read from a bake whose key matched the scene.
    enum class MeshSource { None, Built, Baked };
    MeshSource meshSource() const { return source_; }
    // At a scene load, a bake made from other geometry or settings, or a damaged one, is set aside
    // with one log line and the mesh is built instead. The baking tool turns bakes off, so that it
    // always builds afresh.
    void useBakes(bool use) { useBakes_ = use; }
    // Writes the current mesh and the key of what it was made from; false, with `error`, when
    // there is no mesh or the file cannot be written.
    bool saveBake(const std::filesystem::path& file, std::string& error) const;

    // ---- queries ----
    // The mesh point nearest to `point`, at most `maxDistance` world units away; none when no
    // walkable point is that near.
    std::optional<Vec3> samplePosition(Vec3 point, float maxDistance) const;
    // The corners of the shortest walk from `from` to `to` on the mesh, both ends included;
    // empty when an end is farther than SnapDistance from the mesh or `to` cannot be reached.
    std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;

    static constexpr float SnapDistance = 2;  // world units a path end or destination may lie off the mesh
    static constexpr float JoinDistance = 10; // world units an agent may stand off the mesh and still join it

private:
    friend class NavAgent;

    void lateFrame() override; // the crowd moves, then each agent's object follows its agent
    void sceneUnloading(Scene& scene) override;
    void sceneLoaded(Scene& scene) override;
    // Drops the mesh and gathers what the next one is made from: the settings, and the geometry,
    // returned; key_ becomes the key of both.
    NavGeometry prepare(const std::string& where);
    void build(const NavGeometry& geometry, const std::string& where);

    // Agents are members while enabled on an active object; members walk once there is a mesh.
    void join(NavAgent& agent);
    void leave(NavAgent& agent);
    // Puts an agent on the crowd at the mesh point nearest `position`; false when none is near.
    bool place(NavAgent& agent, Vec3 position);
    // A new crowd of at least `capacity` agents on the current mesh, holding every member.
    void remakeCrowd(int capacity);
    NavMesh* mesh() const { return mesh_.get(); }
    NavCrowd* crowd() const { return crowd_.get(); }

    Engine& engine_;
    NavBuildSettings settings_;
    std::unique_ptr<NavMesh> mesh_;
    std::uint64_t key_ = 0; // of the geometry and settings the mesh was made from
    MeshSource source_ = MeshSource::None;
    bool useBakes_ = true;
    std::unique_ptr<NavCrowd> crowd_; // made on the mesh, destroyed before it
    std::vector<NavAgent*> members_;
};

} // namespace engine
