#pragma once
// Small walkable worlds for the navigation tests: scene files written into a throw-away data
// folder, and an engine that loads them.

#include "engine/core/engine.h"
#include "tests/support/test_engine.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace nav_test {

using engine::Vec3;
using Json = nlohmann::json;

// A flat walkable plane `width` by `depth` world units, centred on `centre`.
Json floorEntry(const std::string& name, Vec3 centre, float width, float depth);
// A walkable box resting on the ground at `base` (the middle of its footprint).
Json blockEntry(const std::string& name, Vec3 base, Vec3 size);
// Geometry that is drawn but not marked walkable.
Json plainBoxEntry(const std::string& name, Vec3 base, Vec3 size);
// An agent standing at `feet`, with extra NavAgent field values.
Json agentEntry(const std::string& name, Vec3 feet, Json fields = Json::object());

// A 20 by 20 floor centred on the origin with a wall 3 high across its middle, open at both ends.
std::vector<Json> walledFloor();
// Whether a point stands on the wall's footprint (|x| < 0.5, |z| < 8).
bool insideWall(Vec3 p);

class World {
public:
    // Writes each scene as scenes/NAME.json and lists them all in the build list.
    void scene(const std::string& name, std::vector<Json> objects);
    // An engine on this folder with `first` loaded.
    std::unique_ptr<engine::Engine> start(const std::string& first);
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    testing_support::TempFolder folder_;
    std::vector<std::string> names_;
};

// The number of captured log lines containing `text`.
int linesWith(engine::Engine& e, const std::string& text);

} // namespace nav_test
