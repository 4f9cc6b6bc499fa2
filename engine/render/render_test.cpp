// Frames drawn by the real renderer on Mesa, checked by structure: which colour shows roughly where.

#include "engine/core/component.h"
#include "engine/core/mesh_data.h"
#include "engine/core/scene_object.h"
#include "engine/overlay/overlay.h"
#include "engine/overlay/overlay_draw.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_test_support.h"

#include <cstdlib>
#include <fstream>

namespace {

using namespace engine;
using namespace render_testing;

constexpr int WeaponLayer = 8;
const Color Red{1, 0, 0, 1};
const Color Grass{0.2f, 0.7f, 0.2f, 1};
const Color Blue{0.1f, 0.2f, 1, 1};

// A red box ahead of the main camera on green ground under a blue sky, and a small blue weapon
// box on its own layer, drawn by a second camera over the first.
class ViewScene : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (HasFatalFailure()) return;
        settings().skyTop = {0.1f, 0.3f, 0.9f, 1};
        settings().skyHorizon = {0.5f, 0.7f, 0.95f, 1};
        addShape("Ground", {0, 0, 0}, {400, 1, 400}, Grass, 0, "plane");
        box = addShape("Target", {0, 2, 0}, {2, 2, 2}, Red);
        weapon = addShape("Weapon", {0.9f, 1.45f, -8.6f}, {0.4f, 0.4f, 0.4f}, Blue, WeaponLayer);
        sun = addSun({0.3f, -1, 0.4f});

        view = addCamera("View", {0, 2, -10}, math::Forward);
        view->object().setTag("MainCamera");
        view->cullingMask = ~(1 << WeaponLayer);
        weaponView = addCamera("Weapon Camera", {0, 2, -10}, math::Forward);
        weaponView->depth = 1;
        weaponView->clearFlags = CameraClear::DepthOnly;
        weaponView->cullingMask = 1 << WeaponLayer;
        weaponView->nearClip = 0.05f;
    }

    Vec2 weaponSpot() const { return whereIs(*view, weapon->transform().position()); }

    MeshRenderer* box = nullptr;
    MeshRenderer* weapon = nullptr;
    Light* sun = nullptr;
    Camera* view = nullptr;
    Camera* weaponView = nullptr;
};

TEST_F(ViewScene, SkyAboveGroundBelowBoxAhead) {
    auto f = frame();
    ASSERT_EQ(f->width(), 1280);
    ASSERT_EQ(f->height(), 720);
    Color top = sample(*f, 0.5f, 0.02f);
    EXPECT_TRUE(mostlyBlue(top)) << top.r << " " << top.g << " " << top.b;
    EXPECT_GT(top.b - top.r, 0.3f); // near the top colour, not the paler horizon
    Color bottom = sample(*f, 0.5f, 0.97f);
    EXPECT_TRUE(mostlyGreen(bottom)) << bottom.r << " " << bottom.g << " " << bottom.b;
    Color centre = sample(*f, 0.5f, 0.5f);
    EXPECT_TRUE(mostlyRed(centre)) << centre.r << " " << centre.g << " " << centre.b;
    // The box is where the camera says it is, and only there: beside it is sky or ground.
    Vec2 edge = whereIs(*view, {1.0f, 2, -1});
    EXPECT_TRUE(mostlyRed(sample(*f, edge.x - 0.01f, edge.y)));
    EXPECT_FALSE(mostlyRed(sample(*f, edge.x + 0.03f, edge.y)));
}

TEST_F(ViewScene, SecondCameraDrawsItsLayerOverTheView) {
    Vec2 spot = weaponSpot();
    auto both = frame();
    Color drawn = sample(*both, spot.x, spot.y);
    EXPECT_TRUE(mostlyBlue(drawn)) << drawn.r << " " << drawn.g << " " << drawn.b;
    // The weapon stays in front even when the world is nearer: the second camera drew over it.
    addShape("Wall", {0, 2, -9.2f}, {20, 20, 0.1f}, Red);
    auto covered = frame();
    EXPECT_TRUE(mostlyBlue(sample(*covered, spot.x, spot.y)));
    EXPECT_TRUE(mostlyRed(sample(*covered, 0.1f, 0.1f)));

    // The main camera leaves the weapon's layer alone.
    weaponView->setEnabled(false);
    auto viewOnly = frame();
    EXPECT_FALSE(mostlyBlue(sample(*viewOnly, spot.x, spot.y)));
    EXPECT_TRUE(mostlyRed(sample(*viewOnly, 0.5f, 0.5f)));
}

TEST_F(ViewScene, DisabledCameraDrawsNothing) {
    view->setEnabled(false);
    auto weaponOnly = frame();
    EXPECT_TRUE(nearlyBlack(sample(*weaponOnly, 0.5f, 0.02f)));
    EXPECT_TRUE(nearlyBlack(sample(*weaponOnly, 0.5f, 0.5f)));
    EXPECT_TRUE(nearlyBlack(sample(*weaponOnly, 0.5f, 0.97f)));
    Vec2 spot = weaponSpot();
    EXPECT_TRUE(mostlyBlue(sample(*weaponOnly, spot.x, spot.y)));

    weaponView->setEnabled(false);
    auto none = frame();
    for (float v : {0.05f, 0.5f, 0.95f})
        for (float u : {0.05f, 0.5f, 0.95f})
            EXPECT_TRUE(nearlyBlack(sample(*none, u, v))) << u << "," << v;
    EXPECT_EQ(renderer->stats().drawCalls, 0);
}

TEST_F(ViewScene, SunCastsShadowOnTheGround) {
    sun->transform().setRotation(math::lookRotation({0, -1, 0.01f}));
    const Vec3 under{0, 0, 0}, open{4, 0, 0};
    auto lit = frame();
    Vec2 a = whereIs(*view, under), b = whereIs(*view, open);
    float shaded = brightness(sample(*lit, a.x, a.y)), sunny = brightness(sample(*lit, b.x, b.y));
    EXPECT_LT(shaded, sunny * 0.8f) << shaded << " vs " << sunny;

    sun->castShadows = false;
    auto flat = frame();
    EXPECT_NEAR(brightness(sample(*flat, a.x, a.y)), brightness(sample(*flat, b.x, b.y)), 0.03f);
}

TEST_F(ViewScene, FogTurnsFarObjectsToTheFogColour) {
    settings().fogMode = FogMode::Linear;
    settings().fogColor = {0.8f, 0.8f, 0.8f, 1};
    settings().fogStart = 20;
    settings().fogEnd = 300;
    addShape("Far", {40, 6, 250}, {20, 8, 2}, Red);
    auto f = frame();
    Vec2 nearSpot = whereIs(*view, {0, 2, -1}), farSpot = whereIs(*view, {40, 6, 249});
    Color nearColour = sample(*f, nearSpot.x, nearSpot.y), farColour = sample(*f, farSpot.x, farSpot.y);
    EXPECT_TRUE(mostlyRed(nearColour));
    EXPECT_LT(difference(farColour, settings().fogColor), difference(nearColour, settings().fogColor));
    EXPECT_GT(farColour.r, farColour.g); // hazy, still reddish
}

TEST_F(ViewScene, UnlitShowsItsExactColourAndPicturesTint) {
    box->lit = false;
    box->color = {0.2f, 0.4f, 0.6f, 1};
    auto f = frame();
    EXPECT_LT(difference(sample(*f, 0.5f, 0.5f), box->color), 3.0f / 255.0f);

    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 4; ++i)
        pixels.insert(pixels.end(), {255, 255, 0, 255});
    std::filesystem::create_directories(assets.path() / "pictures");
    ASSERT_TRUE(Picture(2, 2, pixels).savePng(assets.path() / "pictures" / "Yellow.png"));
    box->color = Color::white;
    box->picture.path = "Yellow";
    auto tinted = frame();
    Color c = sample(*tinted, 0.5f, 0.5f);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.b, 0.1f);
}

// A picture of one window bay repeats over a wall by its tile size, upright and unmirrored as
// seen from outside, starting at the wall's lowest corner.
TEST_F(ViewScene, TiledPictureRepeatsByWorldSize) {
    std::vector<std::uint8_t> pixels; // top half black, bottom left white, bottom right blue
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            if (y < 4)
                pixels.insert(pixels.end(), {0, 0, 0, 255});
            else if (x < 4)
                pixels.insert(pixels.end(), {255, 255, 255, 255});
            else
                pixels.insert(pixels.end(), {0, 0, 255, 255});
        }
    std::filesystem::create_directories(assets.path() / "pictures");
    ASSERT_TRUE(Picture(8, 8, pixels).savePng(assets.path() / "pictures" / "Bay.png"));
    box->lit = false;
    box->color = Color::white;
    box->picture.path = "Bay";
    box->pictureTile = {1, 1};
    auto f = frame();
    // The face seen is 2 by 2 from (-1, 1) to (1, 3): two repeats each way.
    auto at = [&](float x, float y) {
        const Vec2 p = whereIs(*view, {x, y, -1});
        return sample(*f, p.x, p.y);
    };
    for (float x0 : {-1.0f, 0.0f})
        for (float y0 : {1.0f, 2.0f}) {
            SCOPED_TRACE(testing::Message() << "repeat at " << x0 << "," << y0);
            EXPECT_GT(brightness(at(x0 + 0.25f, y0 + 0.25f)), 0.9f);
            EXPECT_TRUE(mostlyBlue(at(x0 + 0.75f, y0 + 0.25f)));
            EXPECT_TRUE(nearlyBlack(at(x0 + 0.25f, y0 + 0.75f)));
            EXPECT_TRUE(nearlyBlack(at(x0 + 0.75f, y0 + 0.75f)));
        }

    // A level face takes the picture's up along z, its repeats by the tile's height: a road's
    // markings run along the road.
    MeshRenderer* slab = addShape("Slab", {0, 0.5f, 20}, {4, 1, 4}, Color::white);
    slab->lit = false;
    slab->picture.path = "Bay";
    slab->pictureTile = {2, 1};
    view->transform().setPositionAndRotation({0, 9, 20}, math::lookRotation({0, -1, 0}, math::Forward));
    auto top = frame();
    auto onTop = [&](float x, float z) {
        const Vec2 p = whereIs(*view, {x, 1, z});
        return sample(*top, p.x, p.y);
    };
    for (float x0 : {-2.0f, 0.0f})
        for (float z0 : {18.0f, 19.0f, 21.0f}) {
            SCOPED_TRACE(testing::Message() << "level repeat at " << x0 << "," << z0);
            EXPECT_GT(brightness(onTop(x0 + 0.5f, z0 + 0.25f)), 0.9f);
            EXPECT_TRUE(mostlyBlue(onTop(x0 + 1.5f, z0 + 0.25f)));
            EXPECT_TRUE(nearlyBlack(onTop(x0 + 0.5f, z0 + 0.75f)));
        }
}

TEST_F(ViewScene, BrokenPictureIsLoggedOnceAndDrawnPlain) {
    std::filesystem::create_directories(assets.path() / "pictures");
    std::ofstream(assets.path() / "pictures" / "Broken.png") << "not a picture at all";
    box->picture.path = "Broken";
    frame();
    auto f = frame();
    EXPECT_TRUE(mostlyRed(sample(*f, 0.5f, 0.5f)));
    int lines = 0;
    for (const Log::Line& line : engine->log().captured())
        lines += line.text.find("Broken") != std::string::npos;
    EXPECT_EQ(lines, 1);
    engine->log().clearCaptured();
}

// Pictures made by the build sit in the generated folder, searched after the data folder.
class GeneratedPictures : public ViewScene {
protected:
    void SetUp() override {
        if (const char* was = std::getenv("SNIPER_GENERATED")) previous = was;
        setenv("SNIPER_GENERATED", generated.path().c_str(), 1);
        ViewScene::SetUp();
    }
    void TearDown() override {
        ViewScene::TearDown();
        if (previous.empty())
            unsetenv("SNIPER_GENERATED");
        else
            setenv("SNIPER_GENERATED", previous.c_str(), 1);
    }
    testing_support::TempFolder generated;
    std::string previous;
};

TEST_F(GeneratedPictures, AreFoundWhenTheDataFolderHasNone) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 4; ++i)
        pixels.insert(pixels.end(), {0, 255, 255, 255});
    std::filesystem::create_directories(generated.path() / "pictures" / "Made");
    ASSERT_TRUE(Picture(2, 2, pixels).savePng(generated.path() / "pictures" / "Made" / "Cyan.png"));
    box->lit = false;
    box->color = Color::white;
    box->picture.path = "Made/Cyan";
    Color c = sample(*frame(), 0.5f, 0.5f);
    EXPECT_LT(c.r, 0.1f);
    EXPECT_GT(c.g, 0.9f);
    EXPECT_GT(c.b, 0.9f);

    box->picture.path = "Made/Nowhere";
    frame();
    EXPECT_TRUE(engine->log().contains("picture 'Made/Nowhere': no such picture"));
    engine->log().clearCaptured();
}

// A component that writes a line of text over the view from its onOverlay.
class Caption : public Component {
    void onOverlay() override { overlay::label("TARGET 目标", {40, 40}, 48, Color::white); }
};

TEST_F(ViewScene, OverlayTextLandsOverTheSceneWhereItWasDrawn) {
    engine->addModule<Overlay>(*engine, *window);
    engine->createObject("Caption")->addComponent<Caption>();
    auto f = frame();
    int whiteInside = 0, whiteOutside = 0;
    // The caption's box, as fractions of the frame; the sky around it holds no white.
    const float left = 40.0f / 1280, top = 40.0f / 720, right = 340.0f / 1280, bottom = 90.0f / 720;
    for (float v = 0.01f; v < 0.3f; v += 0.004f)
        for (float u = 0.01f; u < 0.5f; u += 0.004f) {
            bool white = brightness(sample(*f, u, v, 0)) > 0.93f;
            bool inside = u >= left && u <= right && v >= top && v <= bottom;
            (inside ? whiteInside : whiteOutside) += white;
        }
    EXPECT_GT(whiteInside, 20);
    EXPECT_EQ(whiteOutside, 0);
    EXPECT_TRUE(mostlyRed(sample(*f, 0.5f, 0.5f))); // the scene is still drawn beneath
}

// Objects batch by mesh and material, not one draw each: the draw calls of a frame stay the
// same whatever the number of objects, and the triangles add up.
TEST_F(RenderFixture, DrawCallsStayFlatAsObjectsGrow) {
    addCamera("View", {0, 0, -60}, math::Forward);
    const int sphereTriangles = static_cast<int>(mesh::sphere(0.5f, 16).triangleCount());
    for (int boxes : {10, 200}) {
        for (const auto& root : engine->activeScene().roots())
            if (root->name() == "Box" || root->name() == "Ball") engine->destroy(*root);
        engine->frame(1.0 / 60.0);
        for (int i = 0; i < boxes; ++i) {
            float x = static_cast<float>(i % 10) * 3 - 15, y = static_cast<float>(i / 10 % 10) * 3 - 15;
            Vec3 size{1 + static_cast<float>(i % 3), 1, 1 + static_cast<float>(i % 4) * 0.5f};
            addShape("Box", {x, y, static_cast<float>(i / 100) * 3}, size,
                     {0.1f * static_cast<float>(i % 10), 0.5f, 0.5f, 1});
        }
        for (int i = 0; i < boxes / 2; ++i)
            addShape("Ball", {static_cast<float>(i % 10) * 3 - 14, static_cast<float>(i / 10) * 3 - 14, -5},
                     Vec3(1 + static_cast<float>(i % 2)), Color::white, 0, "sphere");
        frame();
        const RenderStats& s = renderer->stats();
        EXPECT_EQ(s.drawCalls, 3) << boxes << " boxes: sky, boxes, balls";
        EXPECT_EQ(s.triangles, 1 + boxes * 12 + boxes / 2 * sphereTriangles) << boxes << " boxes";
    }
}

// Round shapes far away are drawn with fewer segments; near ones keep them all.
TEST_F(RenderFixture, FarSphereDrawsFewerTrianglesThanNearOne) {
    settings();
    addCamera("View", {0, 0, 0}, math::Forward);
    MeshRenderer* ball = addShape("Ball", {0, 0, 5}, Vec3(2), Color::white, 0, "sphere");
    frame();
    const int nearTriangles = renderer->stats().triangles;
    EXPECT_EQ(nearTriangles, 1 + static_cast<int>(mesh::sphere(0.5f, 16).triangleCount()));

    ball->transform().setPosition({0, 0, 500});
    frame();
    EXPECT_LT(renderer->stats().triangles, nearTriangles);
    EXPECT_EQ(renderer->stats().drawCalls, 2) << "sky, ball";
}

} // namespace
