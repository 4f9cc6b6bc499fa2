// Camera maths without a window: headless runs see a 1280 x 720 frame.

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "tests/support/test_engine.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Each test runs on a fresh fixture and so on an engine of its own: findMain and drawOrder see
// just the cameras that the test itself adds.
class CameraTest : public ::testing::Test {
protected:
    Camera* add(const std::string& name, Vec3 position, Vec3 forward) {
        SceneObject* o = e->createObject(name);
        o->transform().setPositionAndRotation(position, math::lookRotation(forward));
        return o->addComponent<Camera>();
    }
    std::unique_ptr<Engine> e = testing_support::makeTestEngine();
};

TEST_F(CameraTest, WorldToScreenFollowsTheCameraAxes) {
    Camera* c = add("Eye", {0, 1, 0}, math::Forward);
    EXPECT_EQ(c->screenSize(), Vec2(1280, 720));
    Vec3 ahead = c->worldToScreen({0, 1, 10});
    EXPECT_NEAR(ahead.x, 640, 1e-3);
    EXPECT_NEAR(ahead.y, 360, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    EXPECT_GT(c->worldToScreen({1, 1, 10}).x, 640); // +X is to the right
    EXPECT_GT(c->worldToScreen({0, 2, 10}).y, 360); // up is up: screen y counts from the bottom
    EXPECT_LT(c->worldToScreen({0, 1, -10}).z, 0);  // behind

    // The top edge of the view lies half the field of view above the axis.
    float top = std::tan(c->fieldOfView * 0.5f * math::Deg2Rad) * 10;
    // With a 60 degree field of view, top is tan(30°) * 10, about 5.77, so the point stands at
    // height 6.77, ten units ahead of an eye at height 1, and must land on viewport y = 1.
    EXPECT_NEAR(c->worldToViewport({0, 1 + top, 10}).y, 1, 1e-4);
}

TEST_F(CameraTest, ScreenRaysPassThroughWhatTheyShow) {
    Camera* c = add("Eye", {3, 2, -4}, {0.3f, -0.2f, 1});
    // All four lie in front of the tilted camera, the nearest about 4 units ahead. A point behind
    // it would fail the direction check below, since a ray runs forward from its origin.
    const Vec3 points[] = {{3, 2, 10}, {-5, 0, 20}, {8, 6, 4}, {3.5f, 1.5f, 0}};
    for (bool orthographic : {false, true}) {
        c->orthographic = orthographic;
        for (Vec3 p : points) {
            Vec3 s = c->worldToScreen(p);
            Ray r = c->screenToRay({s.x, s.y});
            Vec3 toPoint = p - r.origin;
            // For a unit direction, the cross product's length is the distance from the point to
            // the ray's line. Scaling the tolerance by the length of toPoint makes it an angle:
            // 0.02 units are allowed at a distance of 20.
            EXPECT_NEAR(glm::length(glm::cross(r.direction, toPoint)), 0, 1e-3f * glm::length(toPoint))
                << (orthographic ? "orthographic " : "perspective ") << p.x << "," << p.y << "," << p.z;
            // The cross product also vanishes for a ray pointing straight away from the point, so
            // the sign needs its own check.
            EXPECT_GT(glm::dot(r.direction, toPoint), 0);
            EXPECT_NEAR(glm::length(r.direction), 1, 1e-5);
        }
    }
    // The loop leaves the camera orthographic, so these centre checks run in that mode: the ray
    // starts on the near plane, not at the eye.
    Ray centre = c->viewportToRay({0.5f, 0.5f});
    EXPECT_NEAR(glm::dot(centre.direction, c->transform().forward()), 1, 1e-5);
    EXPECT_NEAR(glm::distance(centre.origin, c->transform().position()), c->nearClip, 1e-3);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneElseTheFirstToDraw) {
    EXPECT_EQ(Camera::findMain(*e), nullptr);
    Camera* late = add("Late", {}, math::Forward);
    late->depth = 5;
    Camera* early = add("Early", {}, math::Forward);
    early->depth = -1;
    // Depth decides, not the order of creation: -1 draws before 5 although Late was added first.
    EXPECT_EQ(Camera::findMain(*e), early);
    std::vector<Camera*> order;
    Camera::drawOrder(*e, order);
    EXPECT_EQ(order, (std::vector<Camera*>{early, late}));
    // The tag outweighs depth, but just while the camera can draw: disabling the component or
    // deactivating its object takes it out of the choice.
    late->object().setTag("MainCamera");
    EXPECT_EQ(Camera::findMain(*e), late);
    late->setEnabled(false);
    EXPECT_EQ(Camera::findMain(*e), early);
    early->object().setActive(false);
    EXPECT_EQ(Camera::findMain(*e), nullptr);
}

TEST_F(CameraTest, LayersAndCullDistances) {
    Camera* c = add("Eye", {}, math::Forward);
    // Bit n of the mask stands for layer n. This clears bit 8 alone, so layer 31, the top bit of a
    // 32-bit mask, must still draw.
    c->cullingMask = ~(1 << 8);
    EXPECT_TRUE(c->drawsLayer(0));
    EXPECT_FALSE(c->drawsLayer(8));
    EXPECT_TRUE(c->drawsLayer(31));
    // Writing entries 3 and 4 in place relies on a new camera's list already holding at least
    // five.
    c->layerCullDistances[3] = 50;
    c->layerCullDistances[4] = 5000;
    EXPECT_EQ(c->cullDistance(0), c->farClip); // 0: as far as the camera sees
    EXPECT_EQ(c->cullDistance(3), 50);
    EXPECT_EQ(c->cullDistance(4), c->farClip); // never beyond the far plane
}

// Impossible values are logged once each and replaced by safe ones.
TEST_F(CameraTest, ImpossibleValuesFallBackToSafeOnes) {
    struct Case {
        const char* what;
        void (*spoil)(Camera&);
        bool (*safe)(const Camera::Lens&);
        const char* logged;
    };
    const Case cases[] = {
        {"fov", [](Camera& c) { c.fieldOfView = -5; },
         [](const Camera::Lens& l) { return l.fieldOfView == 60; }, "fieldOfView"},
        {"fov 180", [](Camera& c) { c.fieldOfView = 180; },
         [](const Camera::Lens& l) { return l.fieldOfView == 60; }, "fieldOfView"},
        {"near", [](Camera& c) { c.nearClip = 0; }, [](const Camera::Lens& l) { return l.nearClip > 0; },
         "nearClip"},
        {"far", [](Camera& c) { c.farClip = 0.1f; },
         [](const Camera::Lens& l) { return l.farClip > l.nearClip; }, "farClip"},
        {"ortho", [](Camera& c) { c.orthographicSize = -1; },
         [](const Camera::Lens& l) { return l.orthographicSize == 5; }, "orthographicSize"},
        {"clear", [](Camera& c) { c.clearFlags = static_cast<CameraClear>(7); },
         [](const Camera::Lens& l) { return l.clear == CameraClear::Sky; }, "clearFlags"},
    };
    for (const Case& k : cases) {
        // A new camera for each case starts with unspoiled values and with nothing logged about it
        // yet, so one case cannot hide or cause another's message.
        Camera* c = add(k.what, {}, math::Forward);
        k.spoil(*c);
        e->log().clearCaptured();
        EXPECT_TRUE(k.safe(c->lens())) << k.what;
        // The second call meets the same bad value again; the count of one below shows that it
        // stayed quiet.
        c->lens();
        // This must be an ASSERT: with nothing captured, reading entry 0 on the next line would
        // run past the end.
        ASSERT_EQ(e->log().captured().size(), 1u) << k.what;
        EXPECT_NE(e->log().captured()[0].text.find(k.logged), std::string::npos) << k.what;
        Vec3 s = c->worldToScreen({0, 0, 10});
        EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << k.what;
        c->object().setActive(false);
    }
    Camera* shortList = add("Short list", {}, math::Forward);
    // Entry 0 still counts, while layer 5 lies past the end of the list and falls back to the far
    // plane. The two calls together log one message.
    shortList->layerCullDistances = {10};
    e->log().clearCaptured();
    EXPECT_EQ(shortList->cullDistance(0), 10);
    EXPECT_EQ(shortList->cullDistance(5), shortList->farClip);
    EXPECT_EQ(e->log().captured().size(), 1u);
    e->log().clearCaptured();
}

} // namespace
