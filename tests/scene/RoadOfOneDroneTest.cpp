/*
 * Plays one drone from its spawn to the payout of its kill, then checks that the kill reaches the
 * save. The test steps frames until a drone can be tapped, queues a touch at its projected screen
 * position and steps on until the kill counter moves. Totals taken after the tap are compared with
 * those after the kill, so the differences are the reward. The search returns the drone and the
 * pixel together, and the tap is queued before another frame can move the drone away from that
 * pixel.
 */
#include <gtest/gtest.h>

#include "core/SaveTestWorld.h"
#include "data/GoldVault.h"
#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "scene/DroneDefence.h"
#include "ui/UIRewardDroneKill.h"
#include "world/DroneRecon.h"
#include "world/Missile.h"
#include "world/MissileLauncher.h"
#include "world/Reward.h"
#include "world/TouchManager.h"

using namespace game;

namespace {

class RoadOfOneDrone : public SaveTestWorld {
protected:
    // A drone on screen that a tap at its screen position would hit, or nullptr.
    DroneRecon* TappableDrone(glm::vec2& pixel) const {
        const engine::Camera* camera = engine::Camera::main();
        for (DroneRecon* drone : scene->FindObjectsOfType<DroneRecon>()) {
            const glm::vec3 screen = camera->WorldToScreenPoint(drone->transform().position());
            // Written for each drone examined, so the pixel belongs to a tappable drone only when
            // the result is not nullptr.
            pixel = glm::vec2(screen);
            // A point behind the camera can still project to a pixel inside the screen, so the
            // depth has to be positive as well. The 20 pixel margin keeps the tap off the edges.
            const bool onScreen = screen.z > 0.0f && pixel.x > 20.0f && pixel.y > 20.0f &&
                                  pixel.x < engine::Screen::width() - 20.0f &&
                                  pixel.y < engine::Screen::height() - 20.0f;
            // Under way (a drone spawned this frame starts behind its spawn point next
            // frame) and with time left for the missile.
            const float flown = drone->distanceTravelled();
            if (onScreen && !drone->targetted() && flown > 0.0f &&
                flown < DroneRecon::FlightLength - 150.0f) {
                return drone;
            }
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(RoadOfOneDrone, ASpawnedDroneTappedThroughTheCameraIsShotDownPaidCountedAndSaved) {
    engine::Random::InitState(2);
    // A finished tutorial, saved: the restarted game sends drones.
    StartGame();
    tutorial().SetStep(game::TutorialManager::Step::Finished);
    manager().SavePlayerState();
    StartGame();
    ASSERT_TRUE(tutorial().IsFinished());
    ASSERT_EQ(manager().dronesKilled, 0);

    glm::vec2 pixel{0.0f};
    DroneRecon* drone = nullptr;
    for (int frame = 0; frame < 60 * 300 && !drone; ++frame) {
        Frames(1);
        drone = TappableDrone(pixel);
    }
    ASSERT_NE(drone, nullptr) << "no drone crossed the view in 5 minutes";
    // The reference turns empty once the drone is destroyed, while the raw pointer would dangle;
    // after the kill only this one may be asked.
    engine::Ref<DroneRecon> target = drone;

    // The player's finger, through the same entry point as the window's touches.
    engine::PointerInput::Of(*scene).Queue({engine::PointerPhase::Down, 0, pixel});
    engine::PointerInput::Of(*scene).Queue({engine::PointerPhase::Up, 0, pixel});
    Frames(1);
    ASSERT_TRUE(drone->targetted());
    EXPECT_TRUE(drone->targetUI->activeSelf());
    EXPECT_EQ(MissileLauncher::instance()->trackingDrone, drone);
    EXPECT_EQ(world.droneDefence.touchManager->panningTouchID, TouchManager::NoPanTouch);

    // The exact comparisons below need these totals to change through the kill alone.
    const double credits = static_cast<double>(manager().credits->current());
    const int gold = manager().goldCredits;
    const int vault = GoldVault::instance()->gold();
    bool fired = false;
    // Stops in the frame that counts the kill, or after 1,200 frames. Missiles are looked for in
    // each frame because none need be left when the loop ends.
    for (int frame = 0; frame < 60 * 20 && manager().dronesKilled == 0; ++frame) {
        Frames(1);
        fired = fired || !scene->FindObjectsOfType<Missile>().empty();
    }
    EXPECT_TRUE(fired);
    ASSERT_EQ(manager().dronesKilled, 1) << "shot down";
    Frames(1);
    EXPECT_FALSE(target) << "the drone is gone";
    EXPECT_FALSE(MissileLauncher::instance()->trackingDrone);
    // Valuation 0: a credit kill pays the least, 10; a gold kill 2 to 9.
    const double paidCredits = static_cast<double>(manager().credits->current()) - credits;
    const int paidGold = manager().goldCredits - gold;
    EXPECT_TRUE((paidCredits == 10.0 && paidGold == 0) ||
                (paidCredits == 0.0 && paidGold >= 2 && paidGold <= 9))
        << paidCredits << " credits, " << paidGold << " gold";
    // The vault gains 3 whichever of the two rewards was drawn.
    EXPECT_EQ(GoldVault::instance()->gold(), vault + 3);
    EXPECT_TRUE(UIRewardDroneKill::instance()->animationRT->gameObject().activeSelf());
    EXPECT_EQ(scene->FindObjectsOfType<Reward>().size(), 1u);

    // Counted now, stored with the next save.
    EXPECT_EQ(store().GetInt("drones_killed", -1), 0);
    // The pause makes the game save, which moves the stored count from 0 to 1. The default of -1
    // would reveal a missing key.
    scene->NotifyApplicationPause(true);
    EXPECT_EQ(store().GetInt("drones_killed", -1), 1);
    StartGame();
    EXPECT_EQ(manager().dronesKilled, 1);
}
