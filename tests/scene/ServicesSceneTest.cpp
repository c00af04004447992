#include <gtest/gtest.h>

#include "engine/anim/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/Services.h"
#include "scene/MainScene.h"
#include "scene/ServicesScene.h"
#include "services/GameManager.h"

TEST(ServicesScene, TheMusicPlaysFromWakeAndTheOverlayPresentsTheLocalVideos) {
    engine::Services::Reset();
    {
        engine::Scene scene;
        game::MainScene world = game::MainScene::Build(scene);
        engine::AudioSource* music = world.services->musicAudioSource.get();
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->isPlaying());
        EXPECT_TRUE(music->loop);

        engine::GameObject* holder = scene.Find(game::ServicesScene::kAdOverlay);
        ASSERT_NE(holder, nullptr);
        auto& ads = static_cast<engine::LocalAdMediation&>(engine::Services::ads());
        EXPECT_EQ(ads.presenter(), holder->GetComponent<engine::AdOverlay>());
        EXPECT_FALSE(holder->GetComponent<engine::AdOverlay>()->overlay->activeSelf());
    }
    EXPECT_EQ(static_cast<engine::LocalAdMediation&>(engine::Services::ads()).presenter(), nullptr)
        << "the overlay left with its scene";
    engine::Services::Reset();
}
