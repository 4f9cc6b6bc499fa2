/*
 * Builds scene descriptions as JSON in memory, writes them to a temporary data folder and starts a
 * test engine on it. The entry functions each return one object, a list of which goes to
 * World::scene; World::start then loads a scene by name, so its file must be written first.
 */
#include "engine/nav/nav_test_support.h"

#include "engine/data/scene_manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nav_test {

namespace {

Json vec(Vec3 v) {
    return Json::array({v.x, v.y, v.z});
}

// The position is the box's centre, so it is lifted by half the height: base y 0 and height 3 give
// y 1.5.
Json boxEntry(const std::string& name, Vec3 base, Vec3 size, bool walkable) {
    Json components = {{"MeshShape", {{"shape", "box"}, {"size", vec(size)}}}};
    if (walkable) components["NavSurface"] = Json::object();
    return {{"name", name}, {"position", vec(base + Vec3(0, size.y / 2, 0))}, {"components", components}};
}

} // namespace

Json floorEntry(const std::string& name, Vec3 centre, float width, float depth) {
    return {
        {"name", name},
        {"position", vec(centre)},
        {"components",
         {{"MeshShape", {{"shape", "plane"}, {"size", {width, 1, depth}}}}, {"NavSurface", Json::object()}}}};
}

Json blockEntry(const std::string& name, Vec3 base, Vec3 size) {
    return boxEntry(name, base, size, true);
}

Json plainBoxEntry(const std::string& name, Vec3 base, Vec3 size) {
    return boxEntry(name, base, size, false);
}

Json agentEntry(const std::string& name, Vec3 feet, Json fields) {
    return {{"name", name}, {"position", vec(feet)}, {"components", {{"NavAgent", std::move(fields)}}}};
}

std::vector<Json> walledFloor() {
    // The wall covers z -8 to 8 on a floor from -10 to 10, leaving a gap of 2 at each end.
    return {floorEntry("Floor", {0, 0, 0}, 20, 20), blockEntry("Wall", {0, 0, 0}, {1, 3, 16})};
}

bool insideWall(Vec3 p) {
    // Height is ignored, and points exactly on the edge count as outside.
    return std::abs(p.x) < 0.5f && std::abs(p.z) < 8;
}

void World::scene(const std::string& name, std::vector<Json> objects) {
    folder_.write("scenes/" + name + ".json", Json{{"objects", std::move(objects)}}.dump());
    names_.push_back(name);
    // The list is rewritten with every name so far, so scenes add up over calls.
    folder_.write("build.json", Json{{"scenes", names_}}.dump());
}

std::unique_ptr<engine::Engine> World::start(const std::string& first) {
    auto e = testing_support::makeTestEngine({.assetsDir = folder_.path()});
    // A failed load marks the test as failed but still returns the engine.
    EXPECT_TRUE(e->scenes().loadNow(first));
    return e;
}

int linesWith(engine::Engine& e, const std::string& text) {
    int count = 0;
    for (const auto& line : e.log().captured())
        if (line.text.find(text) != std::string::npos) ++count;
    return count;
}

} // namespace nav_test
