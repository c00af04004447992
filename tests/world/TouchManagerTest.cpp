/*
 * Drives the touch control with queued pointer events and checks what each finger does: mark a
 * drone for the launcher, pan the camera over the ground, or nothing when the interface takes it.
 * An event is queued and handled within one tick, so its effect can be read as soon as Send
 * returns. Panning belongs to one finger, remembered by its id, and keeps the grabbed ground point
 * under that finger until the camera meets its bounds. Pixels for drones come from the camera's
 * current view, so they hold only while the camera stays where it was.
 */
#include <gtest/gtest.h>

#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/scene/Scene.h"
#include "scene/DroneDefence.h"
#include "world/DroneRecon.h"
#include "world/MissileLauncher.h"
#include "world/TouchManager.h"

using namespace game;
using engine::PointerPhase;

namespace {

constexpr float kDt = 1.0f / 60.0f;
// The middle of a screen of 1080 by 1920 pixels. With the camera below, this pixel looks at the
// world's origin.
constexpr glm::vec2 kCentre{540.0f, 960.0f};

// The camera 50 up and 50 back, looking down at 45 degrees at the origin, over an endless
// ground; pan bounds x in [-20, 20], z in [-60, -40].
class TouchManagerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(3);
        // Stays open until SetUp returns, so the fields of the touch control are filled in while
        // it is still in force.
        engine::Scene::ConstructionScope construction(scene);
        auto& view = scene.CreateGameObject("Main Camera");
        view.setTag("MainCamera");
        view.transform().setPosition({0, 50, -50});
        view.transform().setRotation(engine::math::LookRotation(glm::vec3(0, -1, 1)));
        camera = &view.AddComponent<engine::Camera>();
        auto& ground = scene.CreateGameObject("Ground");
        ground.setLayer(DroneDefence::GroundLayer);
        ground.AddComponent<engine::PlaneCollider>();
        launcher = &scene.CreateGameObject("Launcher").AddComponent<MissileLauncher>();
        touch = &scene.CreateGameObject("Touch").AddComponent<TouchManager>();
        touch->dragCamera = camera;
        touch->groundPlaneLayerMask = DroneDefence::GroundMask;
        touch->droneReconLayerMask = DroneDefence::DroneMask;
        // The second number of each bound limits world z, not height. The camera starts at z -50,
        // leaving it 10 units of room either way.
        touch->cameraPanMin = {-20, -60};
        touch->cameraPanMax = {20, -40};
    }
    DroneRecon* AddDrone(glm::vec3 position) {
        DroneRecon* drone = scene.Instantiate(DroneDefence::DroneTemplate(), position);
        // With no speed the drone stays put, so a pixel worked out for it remains right over the
        // following ticks.
        drone->speed = 0.0f;
        scene.Tick(kDt);
        // Placed again because the tick has already run the drone's first frame. Whatever that did
        // to its position, the test gets the point it asked for.
        drone->transform().setPosition(position);
        return drone;
    }
    glm::vec2 ScreenOf(glm::vec3 world) const {
        return glm::vec2(camera->WorldToScreenPoint(world));
    }
    // One event per frame: two calls are seen in two separate frames, in the order they were sent.
    void Send(PointerPhase phase, int id, glm::vec2 pixel) {
        engine::PointerInput::Of(scene).Queue({phase, id, pixel});
        scene.Tick(kDt);
    }
    glm::vec3 CameraPosition() const { return camera->transform().position(); }

    engine::Scene scene;
    engine::Camera* camera = nullptr;
    MissileLauncher* launcher = nullptr;
    TouchManager* touch = nullptr;
};

}  // namespace

TEST_F(TouchManagerTest, ATapOnADroneMarksItWithoutPanningAndASecondTapFallsThroughToTheGround) {
    DroneRecon* drone = AddDrone({10, 20, -10});
    const glm::vec2 pixel = ScreenOf(drone->transform().position());
    // Asking is not marking: this call finds the drone but leaves its collider on, so the real tap
    // below can still hit it.
    EXPECT_EQ(touch->DidTouchDroneRecon(pixel), drone);

    Send(PointerPhase::Down, 4, pixel);
    ASSERT_EQ(launcher->drones.size(), 1u);
    EXPECT_EQ(launcher->drones.front(), drone);
    EXPECT_TRUE(drone->targetted());
    EXPECT_EQ(touch->panningTouchID, TouchManager::NoPanTouch) << "a drone tap never pans";
    Send(PointerPhase::Up, 4, pixel);

    // Its collider is off now: the same tap finds the ground behind it and starts a pan.
    EXPECT_EQ(touch->DidTouchDroneRecon(pixel), nullptr);
    Send(PointerPhase::Down, 5, pixel);
    EXPECT_EQ(launcher->drones.size(), 1u);
    EXPECT_EQ(touch->panningTouchID, 5);
    EXPECT_NEAR(touch->lastGroundPoint.y, 0.0f, 1e-3f);
    // Pressing down has not moved the camera, so converting the same pixel again must give the
    // stored point.
    EXPECT_NEAR(glm::distance(touch->lastGroundPoint, touch->GetWorldPosFromTouchPos(pixel)), 0.0f,
                1e-3f);
}

TEST_F(TouchManagerTest, TheGroundPointUnderTheFingerFollowsItWithinTheBounds) {
    const glm::vec3 grabbed = touch->GetWorldPosFromTouchPos(kCentre);
    EXPECT_NEAR(glm::length(grabbed), 0.0f, 1e-2f);
    Send(PointerPhase::Down, 1, kCentre);
    Send(PointerPhase::Drag, 1, kCentre + glm::vec2(100, 80));
    EXPECT_NEAR(
        glm::distance(touch->GetWorldPosFromTouchPos(kCentre + glm::vec2(100, 80)), grabbed), 0.0f,
        1e-2f);
    // Dragging the finger right moves the camera left. That is what keeps the grabbed point under
    // the finger.
    EXPECT_LT(CameraPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(CameraPosition().y, 50.0f) << "the height stays";

    // Far to the right: the camera stops at its lowest x, then comes back at once with the
    // first drag back, carrying no overshoot.
    for (int step = 1; step <= 10; ++step) {
        // The finger ends 2100 pixels right of the centre, well off the screen. The pan works from
        // the pixel position alone and does not stop at the screen's edge.
        Send(PointerPhase::Drag, 1, kCentre + glm::vec2(100 + 200 * step, 80));
    }
    EXPECT_FLOAT_EQ(CameraPosition().x, -20.0f);
    const glm::vec2 farRight = kCentre + glm::vec2(2100, 80);
    // At the bound the ground no longer follows, so another point lies under the finger now. This
    // one becomes the grabbed point for the drag back. Measuring from the old point would hold the
    // camera at -20 until the finger had made up the whole overshoot.
    const glm::vec3 underFinger = touch->GetWorldPosFromTouchPos(farRight);
    Send(PointerPhase::Drag, 1, farRight - glm::vec2(150, 0));
    EXPECT_GT(CameraPosition().x, -20.0f + 1.0f);
    EXPECT_NEAR(
        glm::distance(touch->GetWorldPosFromTouchPos(farRight - glm::vec2(150, 0)), underFinger),
        0.0f, 1e-2f)
        << "the ground under the finger follows it again";

    // Up the screen pulls the camera back in z, up to its bound.
    Send(PointerPhase::Drag, 1, glm::vec2(farRight.x - 150, 1900));
    EXPECT_FLOAT_EQ(CameraPosition().z, -60.0f);
    Send(PointerPhase::Up, 1, glm::vec2(farRight.x - 150, 1900));
    EXPECT_EQ(touch->panningTouchID, TouchManager::NoPanTouch);
}

TEST_F(TouchManagerTest, ASecondFingerNeitherStartsNorEndsThePanButCanMarkADrone) {
    DroneRecon* drone = AddDrone({-10, 20, -15});
    const glm::vec2 dronePixel = ScreenOf(drone->transform().position());
    Send(PointerPhase::Down, 1, kCentre);
    const glm::vec3 start = CameraPosition();

    Send(PointerPhase::Down, 2, kCentre + glm::vec2(200, 0));
    EXPECT_EQ(touch->panningTouchID, 1);
    Send(PointerPhase::Drag, 2, kCentre + glm::vec2(400, 0));
    EXPECT_EQ(CameraPosition(), start) << "only the panning finger pans";
    Send(PointerPhase::Up, 2, kCentre + glm::vec2(400, 0));
    EXPECT_EQ(touch->panningTouchID, 1);

    // The pixel was worked out before any finger went down. It still hits the drone because the
    // camera has not moved, as checked above.
    Send(PointerPhase::Down, 3, dronePixel);
    EXPECT_TRUE(drone->targetted());
    EXPECT_EQ(touch->panningTouchID, 1);
    // The first finger can still pan after two others have come down, so neither of them took over
    // or ended its pan.
    Send(PointerPhase::Drag, 1, kCentre + glm::vec2(0, 100));
    EXPECT_NE(CameraPosition(), start);
    Send(PointerPhase::Up, 1, kCentre + glm::vec2(0, 100));
    EXPECT_EQ(touch->panningTouchID, TouchManager::NoPanTouch);
}

namespace {
// An interface that takes every pointer going down in the lower half of the screen.
class LowerHalfButtons : public engine::PointerEventTarget {
public:
    bool HandlePointer(const engine::PointerEvent& event) override {
        // Decides by position alone, whatever the phase. Pixel y counts upwards from the bottom
        // edge, so small values are the lower half.
        return event.position.y < 960.0f;
    }
};
}  // namespace

TEST_F(TouchManagerTest, TouchesOnInterfaceControlsNeverReachTheWorld) {
    LowerHalfButtons buttons;
    engine::PointerInput::Of(scene).setInterface(&buttons);
    DroneRecon* low = AddDrone({0, 5, -40});
    DroneRecon* high = AddDrone({0, 10, 20});
    // Guards the set-up: the test means something only if the two drones lie on different sides of
    // the line at 960.
    ASSERT_LT(ScreenOf(low->transform().position()).y, 960.0f);
    ASSERT_GT(ScreenOf(high->transform().position()).y, 960.0f);
    Send(PointerPhase::Down, 1, ScreenOf(low->transform().position()));
    Send(PointerPhase::Down, 2, ScreenOf(high->transform().position()));
    EXPECT_FALSE(low->targetted());
    EXPECT_TRUE(high->targetted());
    EXPECT_EQ(touch->panningTouchID, TouchManager::NoPanTouch);
    // The buttons are a local object and are destroyed before the fixture's scene, so the scene
    // must not be left with a pointer to them.
    engine::PointerInput::Of(scene).setInterface(nullptr);
}
