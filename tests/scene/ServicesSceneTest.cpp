/*
 * Builds the main scene with its services and checks the ad overlay and the consent panel in it.
 * The first test takes a video through consent, loading, showing and an early close, then destroys
 * the scene to see the overlay withdraw from the ad service. The second feeds answers to the
 * panel's receiver, before and after the panel is destroyed. The services live outside the scene,
 * so both tests reset them at the end.
 */
#include <gtest/gtest.h>

#include "engine/anim/AudioSource.h"
#include "engine/debug/Log.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/Services.h"
#include "engine/ui/RectTransform.h"
#include "scene/MainScene.h"
#include "scene/ServicesScene.h"
#include "services/AdSdkKey.h"
#include "services/GameManager.h"
#include "services/ServicesFixture.h"
#include "ui/UIConsentATTPanel.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

void RunFor(engine::Scene& scene, double seconds) {
    // Adding 0.5 rounds to the nearest tick. The float kDt lies slightly above 1/60, so 0.1 / kDt
    // comes out just under 6 and plain truncation would run 5 ticks.
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
        scene.Tick(kDt);
    }
}

void Tap(engine::Scene& scene, const engine::Component& element) {
    // The cast to a reference throws for an element without a RectTransform, so the test fails
    // there instead of tapping a meaningless place.
    const auto& rect = dynamic_cast<const engine::RectTransform&>(element.transform());
    const engine::PixelRect area = rect.screenRect();
    const glm::vec2 centre = area.min() + 0.5f * (area.max() - area.min());
    engine::PointerInput::Of(scene).Queue({engine::PointerPhase::Down, 0, centre});
    engine::PointerInput::Of(scene).Queue({engine::PointerPhase::Up, 0, centre});
    scene.Tick(kDt);
}

}  // namespace

TEST(ServicesScene, TheMusicPlaysFromWakeAndTheOverlayPresentsTheLocalVideos) {
    engine::Services::Reset();
    game::AdSdkKey::Set(engine::SecretText(game::testing_support::FakeSdkKey()));
    {
        // The inner block ends the scene's life before the presenter is checked, while the ad
        // service lives on.
        engine::Scene scene;
        game::MainScene world = game::MainScene::Build(scene);
        scene.Tick(kDt);
        engine::AudioSource* music = world.services->musicAudioSource.get();
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_TRUE(music->loop);

        engine::GameObject* holder = scene.Find(game::ServicesScene::kAdOverlay);
        ASSERT_NE(holder, nullptr);
        auto* overlay = holder->GetComponent<engine::AdOverlay>();
        auto& ads = static_cast<engine::LocalAdMediation&>(engine::Services::ads());
        EXPECT_EQ(ads.presenter(), overlay);
        EXPECT_FALSE(overlay->overlay->activeSelf());

        world.services->ATTChecked();
        RunFor(scene, 3.0);
        ASSERT_TRUE(world.services->IsRVAvailable());
        int rewards = 0;
        // Counts each call whatever its argument, so a final 0 means the callback never ran.
        world.services->ShowRV("gold", [&](bool) { ++rewards; });
        RunFor(scene, 2.0);
        EXPECT_TRUE(overlay->overlay->activeSelf());
        EXPECT_EQ(overlay->countdownText->text(), engine::AdOverlay::CountdownText(14));
        Tap(scene, *overlay->closeButton);
        RunFor(scene, 0.1);
        EXPECT_FALSE(overlay->overlay->activeSelf());
        EXPECT_EQ(rewards, 0) << "closed before its end";
    }
    EXPECT_EQ(static_cast<engine::LocalAdMediation&>(engine::Services::ads()).presenter(), nullptr)
        << "the overlay left with its scene";
    game::AdSdkKey::Set({});
    engine::Services::Reset();
}

TEST(ServicesScene, TheConsentPanelSettlesConsentWithThePromptsAnswerAndHidesOnNext) {
    engine::ScopedLogCapture log;
    engine::Scene scene;
    game::MainScene world = game::MainScene::Build(scene);
    scene.Tick(kDt);
    engine::Transform* found = world.hud.panels->Find(game::ServicesScene::kConsentPanel);
    ASSERT_NE(found, nullptr);
    auto* panel = found->gameObject().GetComponent<game::UIConsentATTPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "nothing shows it on this platform";

    panel->Show();
    RunFor(scene, 0.5);
    // Held as a value of its own, so it can still be called once the panel is destroyed, as
    // happens with a late answer.
    const std::function<void(int)> receiver = panel->TrackingStatusReceiver();
    receiver(3);
    EXPECT_TRUE(log.Contains("Tracking status received: 3"));
    EXPECT_EQ(world.services->attChecked, 1);
    panel->NextPressed();
    RunFor(scene, 0.5);
    EXPECT_FALSE(panel->gameObject().activeSelf());

    scene.Destroy(&panel->gameObject());
    // The tick lets the destruction take effect. A receiver that still acted would raise
    // attChecked to 2.
    scene.Tick(kDt);
    receiver(2);
    EXPECT_EQ(world.services->attChecked, 1) << "an answer after the panel is gone does nothing";
    engine::Services::Reset();
}
