/*
 * Runs the message pop-up as a chain of scale tweens on its own transform. Show grows the panel
 * from nothing; for a self-closing message the end of that tween starts the hold, whose end calls
 * Hide, which shrinks the panel and deactivates it. The object's active flag is the state that
 * Show and Hide branch on.
 */
#include "ui/UINotificationPanel.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

namespace {

constexpr float kPopSeconds = 0.3f;
constexpr float kHoldSeconds = 1.5f;
constexpr float kShrinkSeconds = 0.25f;

}  // namespace

UINotificationPanel::~UINotificationPanel() {
    // Only the registered panel clears the pointer, so destroying an older one leaves a newer
    // registration in place.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void UINotificationPanel::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void UINotificationPanel::Start() {
    // Deactivated directly, not through Hide, so no shrinking plays at launch.
    gameObject().SetActive(false);
    rt = dynamic_cast<engine::RectTransform*>(&transform());
}

// A scale tween to the full size the panel already has: a hold that ends in Hide().
void UINotificationPanel::StartHold() {
    _tween =
        scene().tweens().Scale(transform(), glm::vec3(1.0f), kHoldSeconds).setOnComplete([this] {
            Hide();
        });
}

void UINotificationPanel::Show(const std::string& message, bool closeSelf) {
    if (messageText) {
        messageText->setText(message);
    }
    // An open panel takes the new text without popping up again.
    if (gameObject().activeSelf()) {
        if (closeSelf) {
            StartHold();  // the tween running before keeps running beside it
        }
        return;
    }
    gameObject().SetActive(true);
    // The scale is still 1 on first use, so it is set to zero for the panel to grow from nothing.
    transform().setLocalScale(glm::vec3(0.0f));
    _tween.Kill();
    _tween = scene()
                 .tweens()
                 .Scale(transform(), glm::vec3(1.0f), kPopSeconds)
                 .setEase(engine::Ease::OutBack)
                 .setOnComplete([this, closeSelf] {
                     _tween = {};
                     if (closeSelf) {
                         StartHold();
                     }
                 });
}

void UINotificationPanel::Hide() {
    if (!gameObject().activeSelf()) {
        return;
    }
    _tween.Kill();
    _tween = scene()
                 .tweens()
                 .Scale(transform(), glm::vec3(0.0f), kShrinkSeconds)
                 .setEase(engine::Ease::InQuad)
                 .setOnComplete([this] {
                     _tween = {};
                     // Deactivation waits for the end of the shrink, as an inactive panel would
                     // not be drawn shrinking.
                     gameObject().SetActive(false);
                 });
}

}  // namespace game
