/*
 * Builds the tutorial's interface in two passes and leaves running it to TutorialManager and the
 * markers. Build hands the HUD's button groups to the tutorial with the distances that push them
 * off screen, then creates the welcome screen and two hint panels and stores them in the tutorial.
 * PointHints comes after it, because its rings and hands take those stored hint panels to know
 * which hint they belong to. The small helpers at the top do the repeated work of placing, backing
 * and labelling a rectangle.
 */
#include "scene/TutorialScene.h"

#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "scene/InterfaceSprites.h"
#include "scene/MainHud.h"
#include "scene/UITheme.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIHintMarker.h"

namespace game {

namespace {

// Both anchors go to the same point, so the size delta is the rectangle's real size and `position`
// is measured from that one point. The unchecked cast relies on the object having been created
// with a RectTransform as its transform.
engine::RectTransform& Rect(engine::Scene& scene, const char* name, engine::Transform& parent,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto& rect = static_cast<engine::RectTransform&>(
        scene.CreateGameObject<engine::RectTransform>(name, &parent).transform());
    rect.setAnchors(anchor, anchor);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return rect;
}

// Returns the image so that callers can go on to make it a button's target graphic or stop it
// taking touches.
engine::RoundedImage& Plate(engine::RectTransform& rect, glm::vec4 colour) {
    auto& image = rect.gameObject().AddComponent<engine::RoundedImage>();
    image.setColour(colour);
    image.setCornerRadius(theme::CornerRadius);
    return image;
}

// A label filling its parent inside half the panel padding, shrinking to fit down to the
// smallest text size.
engine::Text& Label(engine::Scene& scene, const char* name, engine::RectTransform& parent,
                    const std::string& text, float fontSize, engine::FontStyle font) {
    auto& rect = static_cast<engine::RectTransform&>(
        scene.CreateGameObject<engine::RectTransform>(name, &parent).transform());
    rect.StretchToParent();
    rect.setOffsetMin(glm::vec2(theme::PanelPadding * 0.5f));
    rect.setOffsetMax(glm::vec2(-theme::PanelPadding * 0.5f));
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.setText(text);
    label.setFontSize(fontSize);
    label.setColour(theme::TextLight);
    label.setFont(font);
    label.setAlignment(engine::TextAnchor::MiddleCentre);
    label.setBestFit(true, theme::SmallText, fontSize);
    return label;
}

}  // namespace

void TutorialScene::Build(engine::Scene& scene, const MainHud& hud, TutorialManager& tutorial) {
    // These references are passed on even when empty; each distance below is worked out only for a
    // group that exists.
    tutorial.bottomButtonRectTransform = hud.bottomButtons;
    tutorial.buttonsRectTransform = hud.mainButtons;
    tutorial.munitionButtonTransform = hud.munitionButton;
    tutorial.rightButtonsTransform = hud.rightButtons;
    // Each group slides just past its edge of the screen: the tutorial's default distances
    // would leave a strip of the HUD's groups showing.
    if (hud.bottomButtons) {
        // The group's top edge above its anchor, plus the clearance, made negative to go down.
        // With pivot y 0, position 48 and height 312, the top is at 360, so the offset is -(360 +
        // 144) = -504. This holds for a group anchored to the bottom edge at a single height,
        // since the size delta is then its height.
        const engine::RectTransform& bottom = *hud.bottomButtons;
        tutorial.bottomButtonRectOffOffset =
            -(bottom.anchoredPosition().y + (1.0f - bottom.pivot().y) * bottom.sizeDelta().y +
              kOffScreenClearance);
    }
    // The same sum sideways, from the group's right edge: at x 48 with pivot 0 and width 180 the
    // edge is at 228, giving -372.
    const auto leftOffset = [](const engine::RectTransform& group) {
        return -(group.anchoredPosition().x + (1.0f - group.pivot().x) * group.sizeDelta().x +
                 kOffScreenClearance);
    };
    if (hud.mainButtons) {
        tutorial.buttonsRectOffOffset = leftOffset(*hud.mainButtons);
    }
    if (hud.munitionButton) {
        tutorial.munitionButtonOffOffset = leftOffset(*hud.munitionButton);
    }
    if (hud.rightButtons) {
        // Mirrored for the right side: the left edge is the one that must clear the screen, and
        // the shift is positive. At x -48 with pivot 1 and width 180 that edge is at -228, so the
        // offset is 228 + 144 = 372.
        const engine::RectTransform& right = *hud.rightButtons;
        tutorial.rightButtonsOffOffset =
            -(right.anchoredPosition().x - right.pivot().x * right.sizeDelta().x) +
            kOffScreenClearance;
    }
    // Without a canvas the groups are still wired for sliding, but the tutorial gets no panels
    // from here.
    if (!hud.canvas) {
        return;
    }
    engine::RectTransform& root = hud.canvas->rectTransform();

    // The welcome screen dims the world and keeps touches from it.
    auto& welcome = Rect(scene, kWelcomeScreen, root, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    welcome.StretchToParent();
    welcome.gameObject().AddComponent<engine::Image>().setColour(theme::Blanker);
    auto& popup = Rect(scene, kWelcomePopup, welcome, {0.5f, 0.5f}, {0.0f, 0.0f},
                       {theme::PanelWidth, 720.0f});
    Plate(popup, theme::PanelBackground);
    // With centred pivots the message covers 48 to 480 units below the pop-up's top, and the
    // button 504 to 672 of its 720. That leaves a 24-unit gap between them and 48 at the foot;
    // changing one height means moving the others.
    auto& message = Rect(scene, "Welcome Message", popup, {0.5f, 1.0f}, {0.0f, -264.0f},
                         {theme::PanelWidth - 2.0f * theme::PanelPadding, 432.0f});
    Label(scene, "Welcome Text", message, kWelcomeText, 48.0f, engine::FontStyle::Regular);
    auto& dismissRect = Rect(scene, kWelcomeDismiss, popup, {0.5f, 0.0f},
                             {0.0f, theme::PanelPadding + 84.0f}, {480.0f, 168.0f});
    auto& dismissImage = Plate(dismissRect, theme::Affordable);
    auto& dismiss = dismissRect.gameObject().AddComponent<engine::Button>();
    dismiss.setTargetGraphic(&dismissImage);
    Label(scene, "Dismiss Label", dismissRect, kDismissText, 56.0f, engine::FontStyle::Bold);
    // The handler holds the tutorial by reference, so the tutorial must still exist whenever a
    // click runs it.
    dismiss.onClick().Subscribe(&tutorial, [&tutorial] { tutorial.InitialMessagePressed(); });
    tutorial.initialMessageTutorialPanel = &welcome.gameObject();
    tutorial.initialMessagePopupPanel = &popup.gameObject();
    tutorial.initialMessageDismissButton = &dismiss;

    // Both hints stand in the strip between the base and the hire button, clear of the
    // button columns, and point at their control (PointHints).
    auto& workerHint = Rect(scene, kWorkerHint, root, {0.5f, 0.0f}, {0.0f, kHintY}, kHintSize);
    // The plate lets touches through, unlike the welcome screen, so the hint never blocks what
    // lies behind it. Centred on 470 and 192 tall, it spans 374 to 566, just inside the strip from
    // 360 to 570.
    Plate(workerHint, theme::PanelBackground).setRaycastTarget(false);
    tutorial.workerTutorialPanel = &workerHint.gameObject();
    // The label is handed over as well as the panel because the hiring messages change with the
    // tutorial's step; the research hint keeps one fixed text.
    tutorial.workerTutorialText = &Label(scene, "Worker Hint Text", workerHint, "", theme::BodyText,
                                         engine::FontStyle::Regular);

    // Takes exactly the worker hint's place, so the two would overlap if both were active.
    auto& researchHint = Rect(scene, kResearchHint, root, {0.5f, 0.0f}, {0.0f, kHintY}, kHintSize);
    Plate(researchHint, theme::PanelBackground).setRaycastTarget(false);
    Label(scene, "Research Hint Text", researchHint, kResearchHintText, theme::BodyText,
          engine::FontStyle::Regular);
    tutorial.researchTutorialPanel = &researchHint.gameObject();
}

// Call after Build, which fills in the hint panels read here. Either button may be null: its
// markers are then left out and the others are still made.
void TutorialScene::PointHints(engine::Scene& scene, const MainHud& hud,
                               const TutorialManager& tutorial, engine::RectTransform* hireButton,
                               engine::RectTransform* researchButton) {
    if (!hud.canvas) {
        return;
    }
    engine::RectTransform& root = hud.canvas->rectTransform();
    // Anchoring at the root's own pivot puts anchored position zero on the root's local origin, so
    // a point in the root's local space can serve directly as the marker's position.
    const auto marker = [&](const char* name, UIHintMarker::Kind kind,
                            const engine::Ref<engine::GameObject>& hint,
                            engine::RectTransform* target) -> UIHintMarker& {
        auto& rect = Rect(scene, name, root, root.pivot(), {0.0f, 0.0f}, {144.0f, 144.0f});
        auto& found = rect.gameObject().AddComponent<UIHintMarker>();
        found.kind = kind;
        found.hint = hint;
        found.target = target;
        return found;
    };
    // The border width turns the filled plate into an outline. Its corner radius is 36 + 12 = 48,
    // which stays concentric with a 36-unit corner when drawn 12 units outside it. It takes no
    // touches, so taps reach the control it surrounds.
    const auto ring = [&](const char* name, const engine::Ref<engine::GameObject>& hint,
                          engine::RectTransform* target) -> UIHintMarker& {
        UIHintMarker& pulse = marker(name, UIHintMarker::Kind::Pulse, hint, target);
        auto& image = pulse.gameObject().AddComponent<engine::RoundedImage>();
        image.setColour(theme::HintPulse);
        image.setCornerRadius(theme::CornerRadius + 12.0f);
        image.setBorderWidth(12.0f);
        image.setRaycastTarget(false);
        pulse.graphic = &image;
        return pulse;
    };
    const auto hand = [&](const char* name, const engine::Ref<engine::GameObject>& hint,
                          engine::RectTransform* target, std::string_view sprite,
                          glm::vec2 offset) -> UIHintMarker& {
        UIHintMarker& pointer = marker(name, UIHintMarker::Kind::Pointer, hint, target);
        auto& image = pointer.gameObject().AddComponent<engine::Image>();
        image.setSprite(std::string(sprite));
        image.setColour(theme::HintPulse);
        image.setRaycastTarget(false);
        pointer.graphic = &image;
        pointer.offset = offset;
        return pointer;
    };
    // The worker hint's panel carries the hire messages and then the tent's, which talks
    // about the recruitment bar: its ring and hand go to the bar above the button.
    const engine::Ref<const TutorialManager> guide(&tutorial);
    // Captures `guide` by value because the condition outlives this call. When `guide` tests empty
    // the answer is false, so the step is never read through it.
    const auto aboutTheBar = [guide] {
        return guide && guide->step() == TutorialManager::Step::TapWorkerBar3;
    };
    // The exact opposite, so one pair of markers qualifies at any step: the bar's at
    // TapWorkerBar3, the button's at every other. The shared hint panel alone could not tell them
    // apart.
    const auto aboutTheButton = [aboutTheBar] { return !aboutTheBar(); };
    if (hireButton) {
        ring("Hire Hint Pulse", tutorial.workerTutorialPanel, hireButton).shownWhen =
            aboutTheButton;
        // Beside the hire button, in the free corner of the thumb zone.
        hand("Hire Hint Hand", tutorial.workerTutorialPanel, hireButton,
             interfacesprites::PointLeft, {340.0f, 0.0f})
            .shownWhen = aboutTheButton;
    }
    if (hud.workersBar) {
        engine::RectTransform* bar = hud.workersBar->rectTransform();
        ring("Recruitment Hint Pulse", tutorial.workerTutorialPanel, bar).shownWhen = aboutTheBar;
        // Beside the bar's right end, a little low so it stays off the hint above.
        hand("Recruitment Hint Hand", tutorial.workerTutorialPanel, bar,
             interfacesprites::PointLeft, {340.0f, -56.0f})
            .shownWhen = aboutTheBar;
    }
    // No extra condition here: this panel has one message and one target.
    if (researchButton) {
        ring("Research Hint Pulse", tutorial.researchTutorialPanel, researchButton);
        // Just right of the research button, pointing at it.
        hand("Research Hint Hand", tutorial.researchTutorialPanel, researchButton,
             interfacesprites::PointLeft, {160.0f, 0.0f});
    }
}

}  // namespace game
