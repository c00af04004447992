/*
 * Slides and scales a panel between two anchors. StartPanel must run first: it records the resting
 * anchor and derives the hidden one, and until then Show and Hide move nothing. Both run a move
 * and a scale tween of equal length side by side, and the move's completion clears both handles.
 * The blanker is static, so panels switch one common object.
 */
#include "ui/UIPanel.h"

#include "engine/display/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UITweens.h"
#include "services/GameManager.h"

namespace game {

void UIPanel::StartPanel() {
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    // The first panel to find the blanker stores it for the others; a panel that finds none leaves
    // the search to the next.
    if (!blanker) {
        blanker = scene().Find(BlankerName);
    }
    rt = dynamic_cast<engine::RectTransform*>(&transform());
    if (rt) {
        visibleAnchor = rt->anchoredPosition();
        hiddenAnchor = visibleAnchor;
        // Without a canvas the rectangles measure in pixels, against the screen.
        const float canvasHeight = canvas ? canvas->rectTransform().sizeDelta().y
                                          : static_cast<float>(engine::Screen::height());
        // One full canvas height below the resting place: with a resting y of 0 and a canvas 1920
        // high, the hidden y is -1920.
        hiddenAnchor.y = visibleAnchor.y - canvasHeight;
        rt->setAnchoredPosition(hiddenAnchor);
    }
    // The panel is already parked at the hidden anchor, so an animated launch hide shows mainly as
    // shrinking.
    if (animateHideOnLaunch) {
        Hide();
    } else {
        gameObject().SetActive(false);
    }
}

void UIPanel::Show() {
    // A panel sliding out is still active, so Show is ignored until the slide ends. A null rt
    // means StartPanel has not found a rectangle.
    if (gameObject().activeSelf() || !rt) {
        return;
    }
    // The two tweens start together and last equally long, so the move's state stands for both.
    if (moveTween.IsActive()) {
        moveTween.Kill();
        scaleTween.Kill();
    }
    if (engine::GameObject* shared = blanker.get()) {
        shared->SetActive(true);
    }
    engine::RectTransform& rect = *rt;
    // The starting pose is set before activation, so the panel does not appear for a moment at its
    // old place or size.
    rect.setLocalScale(glm::vec3(0.0f));
    rect.setAnchoredPosition(hiddenAnchor);
    gameObject().SetActive(true);
    moveTween = engine::UITweens::AnchorPos(rect, visibleAnchor, tweenTime)
                    .setEase(engine::Ease::OutBack)
                    .setOnComplete([this] {
                        moveTween = {};
                        scaleTween = {};
                    });
    scaleTween =
        engine::UITweens::Scale(rect, glm::vec3(1.0f), tweenTime).setEase(engine::Ease::OutCirc);
}

void UIPanel::Hide() {
    // Comes before the early return, so the blanker goes off even when this panel is already
    // hidden.
    if (engine::GameObject* shared = blanker.get()) {
        shared->SetActive(false);
    }
    if (!gameObject().activeSelf() || !rt) {
        return;
    }
    if (moveTween.IsActive()) {
        moveTween.Kill();
        scaleTween.Kill();
    }
    // No starting pose is set here, so a panel caught halfway in turns back from that point.
    engine::RectTransform& rect = *rt;
    // Bound to the panel's own rectangle: the completion never outlives the panel.
    moveTween = engine::UITweens::AnchorPos(rect, hiddenAnchor, tweenTime)
                    .setEase(engine::Ease::InBack)
                    .setOnComplete([this] {
                        // Only now does the panel count as hidden, and Show works again.
                        gameObject().SetActive(false);
                        moveTween = {};
                        scaleTween = {};
                    });
    scaleTween =
        engine::UITweens::Scale(rect, glm::vec3(0.0f), tweenTime).setEase(engine::Ease::InCirc);
}

void UIPanel::ShowPressed() {
    if (GameManager* services = GameManager::instance()) {
        services->LightHaptic();
    }
    // Show is virtual, so a derived panel's extra layout work runs for button presses too.
    Show();
}

void UIPanel::ClosePressed() {
    if (GameManager* services = GameManager::instance()) {
        services->LightHaptic();
    }
    Hide();
}

}  // namespace game
