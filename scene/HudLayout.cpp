/*
 * Turns the object holding the credits text into the HUD canvas, then places and styles the
 * read-outs MainScene already has. It creates only the event system, the backing plate, the bar's
 * track and the icons. The credits text and its parent are required; the other references may be
 * null, and their pieces are then skipped. Each run creates these objects anew, so Apply belongs
 * once in a scene's construction, after the read-outs exist.
 */
#include "scene/HudLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/Theme.h"
#include "ui/UIRewardDroneKill.h"

namespace game {

namespace {

using engine::RectTransform;

// Gives null both for a null component and for one whose object has a plain Transform, so a single
// test at the call covers both cases.
RectTransform* RectOf(engine::Component* component) {
    return component ? dynamic_cast<RectTransform*>(&component->transform()) : nullptr;
}

// Places a rectangle of `size` with its pivot at `position` from an anchor point.
void Place(RectTransform& rect, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
           glm::vec2 size) {
    // With both anchors on one point the size delta is the rectangle's real size, whatever the
    // parent measures.
    rect.setAnchors(anchor, anchor);
    rect.setPivot(pivot);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
}

void Style(engine::Text& text, engine::FontStyle font, float size, glm::vec4 colour,
           engine::TextAnchor alignment) {
    text.setFont(font);
    text.setFontSize(size);
    text.setColour(colour);
    text.setAlignment(alignment);
    // A long number runs past its rectangle instead of breaking onto a second line.
    text.setWrapping(engine::TextWrapping::Overflow);
}

RectTransform& AddRect(engine::Scene& scene, const char* name, engine::Transform& parent) {
    // The object was just created with a RectTransform, so this cast needs no check, unlike the
    // one in RectOf.
    return static_cast<RectTransform&>(
        scene.CreateGameObject<RectTransform>(name, &parent).transform());
}

void AddIcon(engine::Scene& scene, engine::Transform& parent, const char* sprite, glm::vec2 anchor,
             glm::vec2 position, float side, glm::vec4 colour) {
    RectTransform& rect = AddRect(scene, sprite, parent);
    // The pivot is the icon's top right corner, so `position` says where that corner goes, counted
    // from the anchor.
    Place(rect, anchor, {1.0f, 1.0f}, position, {side, side});
    auto& icon = rect.gameObject().AddComponent<engine::Image>();
    icon.setSprite(sprite);
    icon.setColour(colour);
    icon.setRaycastTarget(false);
}

}  // namespace

void HudLayout::Apply(engine::Scene& scene, const MainScene& world) {
    RectTransform* credits = RectOf(world.creditsText.get());
    // Without a parent there is no object to carry the canvas, so nothing is created or moved.
    if (!credits || !credits->parent()) {
        return;
    }
    engine::Transform& hud = *credits->parent();
    hud.gameObject().AddComponent<engine::Canvas>();
    scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();

    const glm::vec2 top{0.0f, 1.0f};
    const glm::vec2 topRight{1.0f, 1.0f};
    const float m = Theme::Margin;

    // The status plate behind the top row, drawn first.
    RectTransform& plate = AddRect(scene, "Status Plate", hud);
    // Siblings draw in order, and a new child comes last: left there, the plate would cover the
    // read-outs.
    plate.SetAsFirstSibling();
    plate.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    plate.setPivot({0.5f, 1.0f});
    // The anchors span the parent's width, so the offsets are insets: one Gap at the left, right
    // and top, with the plate always 250 units tall.
    plate.setOffsetMin({Theme::Gap, -Theme::Gap - 250.0f});
    plate.setOffsetMax({-Theme::Gap, -Theme::Gap});
    auto& plateImage = plate.gameObject().AddComponent<engine::RoundedImage>();
    plateImage.setColour(Theme::HudPlate);
    plateImage.setCornerRadius(Theme::PanelRadius);
    plateImage.setFillMethod(engine::FillMethod::None);
    plateImage.setRaycastTarget(false);

    Place(*credits, top, {0.0f, 1.0f}, {m + 12.0f, -m - 10.0f}, {620.0f, 120.0f});
    Style(*world.creditsText, engine::FontStyle::Bold, Theme::CreditsText, Theme::Credits,
          engine::TextAnchor::UpperLeft);
    if (RectTransform* rate = RectOf(world.creditsRateChangeText.get())) {
        // The credits end 130 units below the margin (10 + 120), so starting at 140 leaves 10
        // units between the two lines.
        Place(*rate, top, {0.0f, 1.0f}, {m + 16.0f, -m - 140.0f}, {620.0f, 64.0f});
        Style(*world.creditsRateChangeText, engine::FontStyle::Regular, Theme::BodyText,
              Theme::TextLight, engine::TextAnchor::UpperLeft);
    }
    const float iconSide = 64.0f;
    if (RectTransform* gold = RectOf(world.goldText.get())) {
        // The text ends 92 units inside the margin (12 + 64 + 16): the icon's own inset, its width
        // and a 16-unit gap.
        Place(*gold, topRight, {1.0f, 1.0f}, {-m - 12.0f - iconSide - 16.0f, -m - 22.0f},
              {300.0f, 76.0f});
        Style(*world.goldText, engine::FontStyle::Bold, 60.0f, Theme::Gold,
              engine::TextAnchor::UpperRight);
        AddIcon(scene, hud, "gold", topRight, {-m - 12.0f, -m - 26.0f}, iconSide, Theme::Gold);
    }
    if (RectTransform* workers = RectOf(world.totalWorkersText.get())) {
        Place(*workers, topRight, {1.0f, 1.0f}, {-m - 12.0f - iconSide - 16.0f, -m - 132.0f},
              {300.0f, 64.0f});
        Style(*world.totalWorkersText, engine::FontStyle::Bold, Theme::BodyText, Theme::TextLight,
              engine::TextAnchor::UpperRight);
        // This icon is 56 units wide but keeps the same right edge as the gold one, so the gap to
        // its text grows to 24.
        AddIcon(scene, hud, "workers", topRight, {-m - 12.0f, -m - 130.0f}, iconSide - 8.0f,
                Theme::TextLight);
    }

    // The recruitment bar in the thumb zone, on a darker track.
    if (RectTransform* bar = RectOf(world.workersBar.get())) {
        const glm::vec2 bottom{0.5f, 0.0f};
        const glm::vec2 size{620.0f, 40.0f};
        RectTransform& track = AddRect(scene, "Workers Bar Track", hud);
        // Taking the bar's index moves the bar one place later, so the track draws behind it. This
        // relies on both having the same parent.
        track.SetSiblingIndex(bar->GetSiblingIndex());
        // The track is 632 x 52 and starts at 330; the bar is 620 x 40 and starts at 336. That
        // leaves a rim of 6 units all round, and each corner radius is half its height.
        Place(track, bottom, {0.5f, 0.0f}, {0.0f, 330.0f}, size + glm::vec2(12.0f));
        auto& trackImage = track.gameObject().AddComponent<engine::RoundedImage>();
        trackImage.setColour(Theme::HudPlate);
        trackImage.setCornerRadius(26.0f);
        trackImage.setFillMethod(engine::FillMethod::None);
        trackImage.setRaycastTarget(false);
        Place(*bar, bottom, {0.5f, 0.0f}, {0.0f, 336.0f}, size);
        world.workersBar->setColour(Theme::Affordable);
        world.workersBar->setCornerRadius(20.0f);
        world.workersBar->setRaycastTarget(false);
    }

    // The drone kill's read-out rises from the upper middle, clear of the status plate.
    if (UIRewardDroneKill* readOut = world.droneDefence.rewardDroneKill.get()) {
        if (RectTransform* root = RectOf(readOut)) {
            // The anchor is a share of the parent's height, 72% up from the bottom, so the place
            // follows the screen's shape.
            Place(*root, {0.5f, 0.72f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 130.0f});
        }
        if (readOut->animationRT) {
            // Only the size is set; the position stays as it was.
            readOut->animationRT->setSizeDelta({640.0f, 130.0f});
        }
        if (RectTransform* amount = RectOf(readOut->rewardAmountText.get())) {
            // The amount starts 150 units left of the centre and the icons end at 170, which
            // leaves a gap of 20. Left alignment keeps that gap whatever the number's length.
            Place(*amount, {0.5f, 0.5f}, {0.0f, 0.5f}, {-150.0f, 0.0f}, {460.0f, 120.0f});
            Style(*readOut->rewardAmountText, engine::FontStyle::Bold, 88.0f, Theme::TextLight,
                  engine::TextAnchor::MiddleLeft);
        }
        // Both icons take the same place and differ only in colour. A null icon gives a null
        // rectangle and is passed over.
        for (engine::Image* icon : {readOut->creditsImage.get(), readOut->goldCreditsImage.get()}) {
            if (RectTransform* rect = RectOf(icon)) {
                Place(*rect, {0.5f, 0.5f}, {1.0f, 0.5f}, {-170.0f, 0.0f}, {100.0f, 100.0f});
                icon->setColour(icon == readOut->goldCreditsImage.get() ? Theme::Gold
                                                                        : Theme::Credits);
                icon->setRaycastTarget(false);
            }
        }
    }

    // The munition upgrade's black fade covers the whole screen when it shows.
    if (RectTransform* fade = RectOf(world.blackSpaceImage.get())) {
        // Last among its siblings, it draws over the plate, track and icons added above.
        fade->SetAsLastSibling();
        fade->setAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        fade->setOffsetMin({0.0f, 0.0f});
        fade->setOffsetMax({0.0f, 0.0f});
        // Black with zero alpha: the image starts invisible, and raising the alpha darkens the
        // screen.
        world.blackSpaceImage->setColour({0.0f, 0.0f, 0.0f, 0.0f});
    }
}

}  // namespace game
