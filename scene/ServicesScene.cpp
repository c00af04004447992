#include "scene/ServicesScene.h"

#include "engine/anim/AudioSource.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/GameManager.h"

namespace game {

void ServicesScene::Build(engine::Scene& scene, engine::Transform& interfaceRoot,
                          GameManager& services) {
    auto& music = scene.CreateGameObject(kMusic).AddComponent<engine::AudioSource>();
    music.clip = kMusicClip;
    music.loop = true;
    music.setVolume(kMusicVolume);
    services.musicAudioSource = &music;

    // The overlay covers the whole reference canvas, last among the interface so it is on
    // top of everything.
    auto& holder = scene.CreateGameObject<engine::RectTransform>(kAdOverlay, &interfaceRoot);
    auto& overlay = scene.CreateGameObject<engine::RectTransform>("Ad Video", &holder.transform());
    static_cast<engine::RectTransform&>(overlay.transform()).setSize({1080.0f, 1920.0f});
    auto& countdown =
        scene.CreateGameObject<engine::RectTransform>("Ad Countdown", &overlay.transform());
    static_cast<engine::RectTransform&>(countdown.transform()).setAnchoredPosition({0.0f, 816.0f});
    auto& presenter = holder.AddComponent<engine::AdOverlay>();
    presenter.overlay = &overlay;
    presenter.countdownText = &countdown.AddComponent<engine::Text>();
}

}  // namespace game
