// Baked navigation meshes: a scene load takes the bake made from the same geometry and settings,
// and builds the mesh itself, with one log line, when the bake is stale, damaged or cut short.

#include "engine/nav/nav_test_support.h"
#include "engine/nav/navigation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using engine::Navigation;
using engine::Vec3;
using nav_test::Json;
using Source = Navigation::MeshSource;

// A floor with a wall across it, baked into the data folder where scene loads look.
struct Baked : ::testing::Test {
    nav_test::World world;
    std::filesystem::path bake;

    void SetUp() override {
        world.scene("Yard", nav_test::walledFloor());
        auto e = world.start("Yard");
        bake = world.folder() / "navmesh" / "Yard.navmesh";
        std::string error;
        ASSERT_TRUE(Navigation::of(*e).saveBake(bake, error)) << error;
        ASSERT_EQ(Navigation::of(*e).meshSource(), Source::Built);
    }
    std::vector<Vec3> pathAround(engine::Engine& e) {
        return Navigation::of(e).findPath({-5, 0, 0}, {5, 0, 0});
    }
};

TEST_F(Baked, ALoadTakesTheBakeAndWalksAsTheBuiltMesh) {
    auto built = world.start("Yard");
    Navigation::of(*built).rebuild(); // builds whatever the bake says
    ASSERT_EQ(Navigation::of(*built).meshSource(), Source::Built);

    auto e = world.start("Yard");
    EXPECT_EQ(Navigation::of(*e).meshSource(), Source::Baked);
    EXPECT_TRUE(e->log().captured().empty());
    const std::vector<Vec3> baked = pathAround(*e), fresh = pathAround(*built);
    ASSERT_GT(baked.size(), 2u); // round the wall
    ASSERT_EQ(baked.size(), fresh.size());
    for (std::size_t i = 0; i < baked.size(); ++i)
        EXPECT_LT(engine::math::distance(baked[i], fresh[i]), 1e-4f);
}

TEST_F(Baked, AChangedSceneOrSettingsMakeTheBakeStale) {
    struct Case {
        const char* what;
        std::vector<Json> objects;
        bool wallStands; // where the new scene has its wall
    };
    std::vector<Json> moved = nav_test::walledFloor();
    moved.pop_back(); // the wall, rebuilt two units farther
    moved.push_back(nav_test::blockEntry("Wall", {0, 0, 2}, {1, 3, 16}));
    std::vector<Json> coarser = nav_test::walledFloor();
    coarser.push_back({{"name", "Settings"}, {"components", {{"NavSettings", {{"cellSize", 0.3}}}}}});
    for (const Case& c : {Case{"the wall moved", moved, false}, Case{"other settings", coarser, true}}) {
        world.scene("Yard", c.objects);
        auto e = world.start("Yard");
        EXPECT_EQ(Navigation::of(*e).meshSource(), Source::Built) << c.what;
        EXPECT_EQ(nav_test::linesWith(*e, "made from other geometry or settings"), 1) << c.what;
        EXPECT_EQ(e->log().captured().size(), 1u) << c.what;
        // The mesh is the new scene's: the moved wall leaves its old place free.
        EXPECT_EQ(Navigation::of(*e).samplePosition({0, 0, -7.5f}, 0.2f).has_value(), !c.wallStands)
            << c.what;
    }
}

TEST_F(Baked, ADamagedOrCutBakeIsRefusedAndTheMeshBuilt) {
    std::string whole(static_cast<std::size_t>(std::filesystem::file_size(bake)), '\0');
    std::ifstream(bake, std::ios::binary).read(whole.data(), static_cast<std::streamsize>(whole.size()));
    struct Case {
        const char* what;
        std::function<std::string(std::string)> spoil;
        const char* problem;
    };
    const Case cases[] = {
        {"a flipped byte",
         [](std::string s) {
             s[s.size() / 2] ^= 0x5a;
             return s;
         },
         "checksum"},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 100); }, "cut short"},
        {"cut in its header", [](std::string s) { return s.substr(0, 12); }, "shorter than its header"},
        {"something else", [](std::string) { return std::string(200, 'x'); }, "not a baked navigation mesh"},
        {"more after it", [](std::string s) { return s + "tail"; }, "longer than its mesh"},
    };
    for (const Case& c : cases) {
        std::ofstream(bake, std::ios::binary | std::ios::trunc) << c.spoil(whole);
        auto e = world.start("Yard");
        EXPECT_EQ(Navigation::of(*e).meshSource(), Source::Built) << c.what;
        EXPECT_EQ(nav_test::linesWith(*e, "is refused"), 1) << c.what;
        EXPECT_EQ(nav_test::linesWith(*e, c.problem), 1) << c.what;
        EXPECT_EQ(e->log().captured().size(), 1u) << c.what;
        EXPECT_GT(pathAround(*e).size(), 2u) << c.what;
    }
}

} // namespace
