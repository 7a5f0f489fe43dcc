/*
 * Checks the camera's conversions between world, viewport and screen space, its rays, and how the
 * main camera is chosen. CameraTest::Make turns a CameraCase into a game object with a Camera, and
 * the tests either loop over all cases or pick one whose expected numbers can be worked out by
 * hand. The headless screen is 1080 by 1920 with its origin at the bottom left, and the z of a
 * screen point is the depth in front of the camera. Tests that loop destroy each camera before
 * making the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Camera;
using engine::Quaternion;
using engine::Vector3;

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct CameraCase {
    const char* name;
    bool orthographic;
    // For an orthographic camera half the view height in world units; otherwise the vertical field
    // of view in degrees.
    float sizeOrFov;
    Vector3 position;
    Vector3 euler;
};

class CameraTest : public ::testing::Test {
protected:
    // The game object owns the returned camera, so the reference is good until that object is
    // destroyed. The default tag makes the camera eligible as Camera::main.
    Camera& Make(const CameraCase& c, const std::string& tag = "MainCamera") {
        engine::GameObject* go = engine::GameObject::Create(c.name);
        go->SetTag(tag);
        go->transform().SetPosition(c.position);
        go->transform().SetEulerAngles(c.euler);
        Camera* cam = go->AddComponent<Camera>();
        cam->SetOrthographic(c.orthographic);
        if (c.orthographic) cam->SetOrthographicSize(c.sizeOrFov);
        else cam->SetFieldOfView(c.sizeOrFov);
        return *cam;
    }
    engine::testing::World world;
};

// Several tests pick rows by index and rely on their exact numbers, so add new cases at the end.
const CameraCase kCases[] = {
    {"front orthographic", true, 5.0f, {0, 0, -10}, {0, 0, 0}},
    {"board orthographic", true, 8.0f, {-0.5f, 6.5f, -10}, {0, 0, 0}},
    {"turned orthographic", true, 3.0f, {2, 1, -5}, {10, 30, 5}},
    {"perspective", false, 60.0f, {0, 1, -10}, {0, 0, 0}},
    {"runner perspective", false, 93.0f, {0, 6, -8}, {35, 20, 0}},
};

TEST_F(CameraTest, HeadlessScreenIsTheVirtualPortraitScreen) {
    Camera& cam = Make(kCases[0]);
    EXPECT_EQ(engine::Screen::width(), 1080);
    EXPECT_EQ(engine::Screen::height(), 1920);
    EXPECT_FLOAT_EQ(cam.aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, WorldScreenWorldRoundTrips) {
    const Vector3 points[] = {{0, 0, 0}, {1.5f, -2.0f, 3.0f}, {-0.5f, 6.5f, -1.0f}, {4, 9, 20}};
    for (const CameraCase& c : kCases) {
        Camera& cam = Make(c);
        for (Vector3 p : points) {
            Vector3 screen = cam.WorldToScreenPoint(p);
            // The reverse conversion is not defined for points at or behind the near plane, so
            // those are left out for this camera.
            if (screen.z <= cam.nearClipPlane()) continue;  // behind the camera
            ExpectNear(cam.ScreenToWorldPoint(screen), p, 1e-3f, std::string(c.name) + " screen");
            ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(p)), p, 1e-3f, std::string(c.name) + " viewport");
            Vector3 viewport = cam.ScreenToViewportPoint(screen);
            ExpectNear(viewport, cam.WorldToViewportPoint(p), 1e-4f, std::string(c.name) + " screen to viewport");
        }
        engine::Object::DestroyImmediate(&cam.gameObject());
    }
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithTheConversions) {
    for (const CameraCase& c : kCases) {
        Camera& cam = Make(c);
        Vector3 p(0.7f, 0.2f, 2.0f);
        Vector3 clip = cam.viewProjectionMatrix().MultiplyPoint(p);
        Vector3 viewport = cam.WorldToViewportPoint(p);
        // The matrix yields coordinates from -1 to 1 and the viewport runs from 0 to 1: -1 maps to
        // 0, 0 to 0.5 and 1 to 1.
        EXPECT_NEAR((clip.x + 1) * 0.5f, viewport.x, 1e-4f) << c.name;
        EXPECT_NEAR((clip.y + 1) * 0.5f, viewport.y, 1e-4f) << c.name;
        engine::Object::DestroyImmediate(&cam.gameObject());
    }
}

TEST_F(CameraTest, OrthographicScreenCornersSpanTheViewSize) {
    Camera& cam = Make(kCases[0]);
    ExpectNear(cam.ScreenToWorldPoint({540, 960, 10}), {0, 0, 0}, 1e-4f, "centre");
    // Half the height is 5 and the aspect is 1080 / 1920 = 0.5625, so the right edge lies at 5 *
    // 0.5625 = 2.8125. Depth 10 from a camera at z = -10 gives z = 0.
    ExpectNear(cam.ScreenToWorldPoint({1080, 1920, 10}), {5 * 0.5625f, 5, 0}, 1e-4f, "top right");
    // Depth 0 is the camera's own plane, hence z = -10; the near plane does not shift it.
    ExpectNear(cam.ScreenToWorldPoint({0, 0, 0}), {-5 * 0.5625f, -5, -10}, 1e-4f, "bottom left at the camera");
    // The point at z = 3 is 13 units in front of the camera at z = -10, and y = 5 is the top edge,
    // pixel row 1920.
    ExpectNear(cam.WorldToScreenPoint({0, 5, 3}), {540, 1920, 13}, 1e-3f, "z is the depth in front");
}

TEST_F(CameraTest, PerspectiveEdgeOfViewIsHalfTheFieldOfView) {
    Camera& cam = Make(kCases[3]);
    float depth = 4.0f;
    // Half of the 60 degree field is 30 degrees, so at depth 4 the view reaches 4 * 0.577 = 2.309
    // above its axis. With the camera at y = 1 the top centre is y = 3.309, z = -6.
    float halfHeight = depth * std::tan(30.0f * 3.14159265f / 180.0f);
    ExpectNear(cam.ScreenToWorldPoint({540, 1920, depth}), {0, 1 + halfHeight, -10 + depth}, 1e-3f, "top centre");
    ExpectNear(cam.ViewportToScreenPoint({0.25f, 0.75f, 1}), {270, 1440, 1}, 1e-3f, "viewport to screen");
}

TEST_F(CameraTest, RayThroughTheScreenCentreGoesAlongTheView) {
    for (const CameraCase& c : kCases) {
        Camera& cam = Make(c);
        engine::Ray ray = cam.ScreenPointToRay({540, 960, 0});
        Vector3 forward = cam.transform().forward();
        ExpectNear(ray.direction, forward, 1e-4f, std::string(c.name) + " direction");
        // A ray starts on the near plane and not at the camera's position, for both kinds of
        // projection.
        ExpectNear(ray.origin, cam.transform().position() + forward * cam.nearClipPlane(), 1e-4f,
                   std::string(c.name) + " origin on the near plane");
        engine::Object::DestroyImmediate(&cam.gameObject());
    }
}

TEST_F(CameraTest, PerspectiveRaysPassThroughTheScreenPoint) {
    Camera& cam = Make(kCases[4]);
    Vector3 target(1, 0.5f, 2);
    Vector3 screen = cam.WorldToScreenPoint(target);
    engine::Ray ray = cam.ScreenPointToRay(screen);
    // Projects the target onto the ray to find the nearest distance along it. This works because
    // the direction has unit length; the point there equals the target only if the ray passes
    // through it.
    float along = Vector3::Dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target, 1e-3f, "ray hits the projected point");
}

TEST_F(CameraTest, ViewportRectLimitsThePixels) {
    Camera& cam = Make(kCases[0]);
    // The right half and lower half of the screen: x from 540 to 1080 and y from 0 to 960, with
    // its centre at (810, 480). Both sides are halved, so the aspect stays 0.5625.
    cam.SetRect(engine::Rect(0.5f, 0, 0.5f, 0.5f));
    EXPECT_EQ(cam.pixelWidth(), 540);
    EXPECT_EQ(cam.pixelHeight(), 960);
    EXPECT_FLOAT_EQ(cam.aspect(), 540.0f / 960.0f);
    ExpectNear(cam.ScreenToViewportPoint({810, 480, 2}), {0.5f, 0.5f, 2}, 1e-5f, "centre of the rect");
    ExpectNear(cam.ScreenToWorldPoint({810, 480, 10}), {0, 0, 0}, 1e-4f, "rect centre is the view centre");
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera& other = Make(kCases[1], "Untagged");
    // An enabled camera exists, but without the MainCamera tag it is not used as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& main = Make(kCases[0]);
    EXPECT_EQ(Camera::main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main.SetEnabled(true);
    // Disabling the component and deactivating its object are separate switches, and either one
    // takes the camera out of the lookup until it is restored.
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    main.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &main);
    // The list ignores the tag, and the camera with the lowered depth is expected first.
    other.SetDepth(-1);
    std::vector<Camera*> all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &other);
}

TEST_F(CameraTest, InstallsTheTouchAndPointerRaySeams) {
    engine::Ray ray;
    // With no camera in the world the call reports false instead of producing a ray.
    EXPECT_FALSE(engine::Physics::ScreenPointToRay({540, 960}, ray));
    Make(kCases[1]);
    ASSERT_TRUE(engine::Physics::ScreenPointToRay({540, 960}, ray));
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f, "ray direction");
    // The camera sits at z = -10 and the ray starts on its near plane 0.3 further on, at -9.7.
    ExpectNear(ray.origin, {-0.5f, 6.5f, -9.7f}, 1e-4f, "ray origin");
    // The right edge is half the view width from the centre: 8 * 0.5625 = 4.5, so x = -0.5 + 4.5 =
    // 4. Row 960 is the middle, and depth 10 brings z from -10 to 0.
    ExpectNear(engine::Touch::ScreenToWorld({1080, 960}, 10), {-0.5f + 8 * 0.5625f, 6.5f, 0}, 1e-4f, "touch world");
    // The reverse direction: y = 6.5 + 8 is the top edge of the view, so it must land on row 1920
    // in the middle column 540.
    engine::Vector2 back = engine::Touch::WorldToScreen({-0.5f, 6.5f + 8, 0});
    EXPECT_NEAR(back.x, 540, 1e-3f);
    EXPECT_NEAR(back.y, 1920, 1e-3f);
}

}  // namespace
