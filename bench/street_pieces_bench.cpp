// A city of the street pieces as a mission scene would lay them out: 4 by 6 blocks of eight
// buildings (3 to 12 storeys) with roads, junctions, zebra crossings, pavements, trees, lamp
// posts, parked and moving vehicles, about 290 by 220 units, under the ground's sun and fog.
// BM_LoadStreetBlock times the scene's load with its navigation mesh built at load (baked:0) or
// read from its bake (baked:1); BM_StreetRooftopFrame draws one whole frame at 1280 x 720 from
// the roof of a 12-storey block at the city's corner, on whatever GL the video driver gives
// (SDL_VIDEODRIVER=offscreen: Mesa's software renderer), and counts its draw calls and triangles.

#include "bench/bench_support.h"
#include "engine/data/assets.h"
#include "engine/data/scene_manager.h"
#include "engine/nav/navigation.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

using nlohmann::json;

constexpr int BlocksX = 4, BlocksZ = 6;
constexpr float BlockWidth = 60, BlockDepth = 24; // eight 15 x 12 buildings, back to back
constexpr float StreetWidth = 13;                 // a 7-unit road between two 3-unit pavements
constexpr float PitchX = BlockWidth + StreetWidth, PitchZ = BlockDepth + StreetWidth;
// The vantage: a 12-storey block off the city's corner, and its roof.
const engine::Vec3 Vantage{-BlocksX * PitchX / 2 - 30, 0, -BlocksZ* PitchZ / 2 - 30};
constexpr float VantageRoof = 12 * 3.2f + 0.15f;

json piece(const std::string& path, float x, float y, float z, float heading = 0, float lengthScale = 1) {
    json o = {{"template", path}, {"position", {x, y, z}}};
    if (heading != 0) o["rotation"] = {0, heading, 0};
    if (lengthScale != 1) o["scale"] = {1, 1, lengthScale};
    return o;
}

// A street of `length` along z through (x, z) (heading 0) or along x (heading 90): the road,
// a pavement each side with trees and lamp posts, a parked car now and then.
void street(json& objects, float x, float z, float length, float heading, int n) {
    const bool alongZ = heading == 0;
    auto at = [&](float across, float along, auto&& put) {
        alongZ ? put(x + across, z + along) : put(x + along, z + across);
    };
    objects.push_back(piece("Street/Road", x, 0, z, heading, length / 14));
    for (int side : {-1, 1}) {
        at(5.0f * static_cast<float>(side), 0, [&](float px, float pz) {
            // The kerb faces the road.
            const float kerbHeading = alongZ ? (side > 0 ? 0.0f : 180.0f) : (side > 0 ? 270.0f : 90.0f);
            objects.push_back(piece("Street/Pavement", px, 0, pz, kerbHeading, length / 14));
        });
        for (float along = -length / 2 + 6; along < length / 2 - 3; along += 12) {
            at(5.9f * static_cast<float>(side), along,
               [&](float px, float pz) { objects.push_back(piece("Street/Tree", px, 0.17f, pz)); });
            at(3.8f * static_cast<float>(side), along + 6, [&](float px, float pz) {
                objects.push_back(
                    piece("Street/LampPost", px, 0.17f, pz, heading - 90.0f * static_cast<float>(side)));
            });
        }
    }
    if (n % 3 == 0)
        at(2.55f, 0,
           [&](float px, float pz) { objects.push_back(piece("Street/ParkedSaloon", px, 0, pz, heading)); });
    if (n % 4 == 1)
        at(-1.75f, 4, [&](float px, float pz) {
            objects.push_back(
                piece(n % 8 == 1 ? "Vehicles/Van" : "Vehicles/Saloon", px, 0, pz, heading + 180));
        });
}

// A junction: the crossing square, a zebra on each arm, a pavement corner in each quarter.
void junction(json& objects, float x, float z) {
    objects.push_back(piece("Street/Junction", x, 0, z));
    for (int s : {-1, 1}) {
        const float arm = 5.0f * static_cast<float>(s);
        objects.push_back(piece("Street/Crossing", x, 0, z + arm, 0, 0.75f));
        objects.push_back(piece("Street/Crossing", x + arm, 0, z, 90, 0.75f));
        for (int t : {-1, 1})
            objects.push_back(piece("Street/PavementCorner", x + arm, 0, z + 5.0f * static_cast<float>(t)));
    }
}

json cityBlock() {
    json objects = json::array();
    objects.push_back({{"template", "Levels/Ground"}});
    const char* const heights[] = {"Building3", "Building5", "Building8", "Building12",
                                   "Building5", "Building3", "Building8", "Building5"};
    int n = 0;
    for (int i = 0; i < BlocksX; ++i)
        for (int j = 0; j < BlocksZ; ++j) {
            const float cx = (static_cast<float>(i) - (BlocksX - 1) / 2.0f) * PitchX;
            const float cz = (static_cast<float>(j) - (BlocksZ - 1) / 2.0f) * PitchZ;
            for (int b = 0; b < 8; ++b) {
                const float bx = cx - 22.5f + 15.0f * static_cast<float>(b % 4);
                const bool front = b < 4; // facing the street on the -z side
                objects.push_back(piece(std::string("Street/") + heights[(b + 3 * i + 5 * j) % 8], bx, 0,
                                        cz + (front ? -6.0f : 6.0f), front ? 180.0f : 0.0f));
            }
            street(objects, cx - PitchX / 2, cz, BlockDepth, 0, n++);
            street(objects, cx, cz - PitchZ / 2, BlockWidth, 90, n++);
            junction(objects, cx - PitchX / 2, cz - PitchZ / 2);
        }
    objects.push_back(piece("Street/Building12", Vantage.x, 0, Vantage.z));
    return {{"objects", std::move(objects)}};
}

// A data folder with the game's templates and the city block scene, and an empty one to load
// between iterations.
struct CityFolder : bench::DataFolder {
    CityFolder() {
        auto game = bench::makeEngine({});
        copyFolder(game->assets().root() / "templates", "templates");
        write("scenes/Block.json", cityBlock());
        write("scenes/Empty.json", json{{"objects", json::array()}});
    }
};

void BM_LoadStreetBlock(benchmark::State& state) {
    const bool baked = state.range(0) != 0;
    CityFolder folder;
    auto e = bench::makeEngine(folder.path());
    engine::Navigation& nav = engine::Navigation::of(*e);
    if (baked) {
        std::string error;
        if (!e->scenes().loadNow("Block") ||
            !nav.saveBake(folder.path() / "navmesh" / "Block.navmesh", error)) {
            state.SkipWithError(("the bake was not made: " + error).c_str());
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        e->scenes().loadNow("Empty");
        state.ResumeTiming();
        if (!e->scenes().loadNow("Block") || !nav.hasMesh()) {
            state.SkipWithError("the scene or its navigation mesh was not loaded");
            break;
        }
    }
    if (nav.meshSource() !=
        (baked ? engine::Navigation::MeshSource::Baked : engine::Navigation::MeshSource::Built))
        state.SkipWithError("the mesh came from elsewhere than asked");
    std::size_t objects = 0;
    for (const auto& root : e->activeScene().roots())
        objects += bench::countObjects(*root);
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadStreetBlock)->ArgName("baked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_StreetRooftopFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    CityFolder folder;
    auto e = bench::makeEngine(folder.path());
    engine::WindowOptions options;
    options.visible = false;
    engine::Window& window = e->addModule<engine::Window>(*e, options);
    engine::Renderer& renderer = e->addModule<engine::Renderer>(*e, window);
    if (!e->scenes().loadNow("Block")) {
        state.SkipWithError("the scene was not loaded");
        return;
    }
    engine::SceneObject* eye = e->createObject("Sniper's Eye");
    eye->setTag("MainCamera");
    // Standing in the roof's corner nearest the city, eyes over the parapet.
    const engine::Vec3 from = Vantage + engine::Vec3(6.9f, VantageRoof + 1.6f, 5.4f);
    eye->transform().setPositionAndRotation(from, engine::math::lookRotation(engine::Vec3(0, 0, 0) - from));
    auto* view = eye->addComponent<engine::Camera>();
    view->fieldOfView = 60;
    view->farClip = 1000;
    bench::timeDrawnFrames(state, *e, window, renderer);
}
BENCHMARK(BM_StreetRooftopFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
