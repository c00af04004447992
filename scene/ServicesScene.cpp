#include "scene/ServicesScene.h"

#include "engine/anim/AudioSource.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "services/GameManager.h"

namespace game {

namespace {

constexpr glm::vec4 kVideoBackground{0.05f, 0.06f, 0.08f, 0.96f};
constexpr glm::vec4 kVideoText{0.92f, 0.93f, 0.95f, 1.0f};
constexpr glm::vec4 kCloseButton{0.30f, 0.32f, 0.36f, 1.0f};

engine::RectTransform& Rect(engine::Scene& scene, const char* name, engine::Transform& parent) {
    return static_cast<engine::RectTransform&>(
        scene.CreateGameObject<engine::RectTransform>(name, &parent).transform());
}

engine::Text& Label(engine::RectTransform& rect, const std::string& text, float size,
                    engine::FontStyle font) {
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.setText(text);
    label.setFontSize(size);
    label.setFont(font);
    label.setColour(kVideoText);
    label.setAlignment(engine::TextAnchor::MiddleCentre);
    return label;
}

}  // namespace

void ServicesScene::Build(engine::Scene& scene, engine::Transform& /*interfaceRoot*/,
                          GameManager& services) {
    auto& music = scene.CreateGameObject(kMusic).AddComponent<engine::AudioSource>();
    music.clip = kMusicClip;
    music.loop = true;
    music.setVolume(kMusicVolume);
    services.musicAudioSource = &music;

    // The video has a canvas of its own, above every other, so nothing of the game's
    // interface draws over it or takes its touches.
    auto& holder = scene.CreateGameObject<engine::RectTransform>(kAdOverlay);
    holder.AddComponent<engine::Canvas>().setSortingOrder(kAdOverlaySortingOrder);
    auto& video = Rect(scene, "Ad Video", holder.transform());
    video.StretchToParent();
    video.gameObject().AddComponent<engine::Image>().setColour(kVideoBackground);

    auto& title = Rect(scene, "Ad Title", video);
    title.setSizeDelta({840.0f, 144.0f});
    Label(title, kVideoTitle, 72.0f, engine::FontStyle::Bold);

    auto& countdown = Rect(scene, "Ad Countdown", video);
    countdown.setAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    countdown.setAnchoredPosition({0.0f, 216.0f});
    countdown.setSizeDelta({840.0f, 120.0f});

    // Close, in the corner where every panel has it.
    auto& closeRect = Rect(scene, "Ad Close", video);
    closeRect.setAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect.setAnchoredPosition({-144.0f, -144.0f});
    closeRect.setSizeDelta({144.0f, 144.0f});
    auto& closeImage = closeRect.gameObject().AddComponent<engine::RoundedImage>();
    closeImage.setColour(kCloseButton);
    closeImage.setCornerRadius(72.0f);
    auto& close = closeRect.gameObject().AddComponent<engine::Button>();
    close.setTargetGraphic(&closeImage);
    auto& closeLabel = Rect(scene, "Ad Close Label", closeRect);
    closeLabel.StretchToParent();
    Label(closeLabel, kCloseText, 64.0f, engine::FontStyle::Bold);

    auto& presenter = holder.AddComponent<engine::AdOverlay>();
    presenter.overlay = &video.gameObject();
    presenter.countdownText = &Label(countdown, "", 48.0f, engine::FontStyle::Regular);
    close.onClick().Subscribe(&presenter, [&presenter] { presenter.ClosePressed(); });
    presenter.closeButton = &close;
}

}  // namespace game
