/*
 * Places and styles the drone kill's read-out through the references its component holds, creating
 * nothing. Since it only sets values, running it again gives the same result.
 */
#include "scene/HudLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/UITheme.h"
#include "ui/UIRewardDroneKill.h"

namespace game {

namespace {

using engine::RectTransform;

// A missing component and one without a RectTransform both give null, so callers test once.
RectTransform* RectOf(engine::Component* component) {
    return component ? dynamic_cast<RectTransform*>(&component->transform()) : nullptr;
}

void Place(RectTransform& rect, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
           glm::vec2 size) {
    rect.setAnchors(anchor, anchor);
    rect.setPivot(pivot);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
}

}  // namespace

void HudLook::Apply(const MainScene& world) {
    UIRewardDroneKill* readOut = world.droneDefence.rewardDroneKill.get();
    if (!readOut) {
        return;
    }
    const glm::vec2 size{640.0f, 130.0f};
    if (RectTransform* root = RectOf(readOut)) {
        // The root is centred on a point 72% up its parent, so it keeps its relative height on any
        // screen.
        Place(*root, {0.5f, 0.72f}, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    }
    if (readOut->animationRT) {
        readOut->animationRT->setSizeDelta(size);
    }
    // The text style does not depend on the rectangle: it is set even when the placing is skipped.
    if (engine::Text* amount = readOut->rewardAmountText.get()) {
        if (RectTransform* rect = RectOf(amount)) {
            Place(*rect, {0.5f, 0.5f}, {0.0f, 0.5f}, {-150.0f, 0.0f}, {460.0f, 120.0f});
        }
        amount->setFont(engine::FontStyle::Bold);
        amount->setFontSize(88.0f);
        amount->setColour(theme::TextLight);
        amount->setAlignment(engine::TextAnchor::MiddleLeft);
        amount->setWrapping(engine::TextWrapping::Overflow);
    }
    for (engine::Image* icon : {readOut->creditsImage.get(), readOut->goldCreditsImage.get()}) {
        if (RectTransform* rect = RectOf(icon)) {
            // The icon covers -270 to -170 and the amount starts at -150, so both fit the root's
            // half width of 320 with 20 units between them.
            Place(*rect, {0.5f, 0.5f}, {1.0f, 0.5f}, {-170.0f, 0.0f}, {100.0f, 100.0f});
            icon->setColour(icon == readOut->goldCreditsImage.get() ? theme::Gold : theme::Credits);
            icon->setRaycastTarget(false);
        }
    }
}

}  // namespace game
