#include "scene/TutorialScene.h"

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialManager.h"

namespace game {

namespace {

// The tutorial's look: one panel family (corner radius 36, padding 48), body text 48,
// dark text on light panels, the OK button in the affordable green.
constexpr glm::vec4 kBlanker{0.0f, 0.0f, 0.0f, 0.6f};
constexpr glm::vec4 kPanel{0.97f, 0.95f, 0.90f, 1.0f};
constexpr glm::vec4 kBubble{1.0f, 1.0f, 1.0f, 0.96f};
constexpr glm::vec4 kInk{0.13f, 0.13f, 0.15f, 1.0f};
constexpr glm::vec4 kGreen{0.13f, 0.50f, 0.24f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr float kCornerRadius = 36.0f;
constexpr float kPadding = 48.0f;
constexpr float kBodyText = 48.0f;
constexpr float kHintText = 44.0f;

engine::RectTransform& Rect(engine::Scene& scene, const char* name, engine::Transform& parent,
                            glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto& rect = static_cast<engine::RectTransform&>(
        scene.CreateGameObject<engine::RectTransform>(name, &parent).transform());
    rect.setAnchors(anchor, anchor);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return rect;
}

engine::RoundedImage& Panel(engine::RectTransform& rect, glm::vec4 colour) {
    auto& image = rect.gameObject().AddComponent<engine::RoundedImage>();
    image.setColour(colour);
    image.setCornerRadius(kCornerRadius);
    return image;
}

// A label filling its parent inside the padding.
engine::Text& Label(engine::Scene& scene, const char* name, engine::RectTransform& parent,
                    const std::string& text, float fontSize, glm::vec4 colour,
                    engine::FontStyle font = engine::FontStyle::Regular) {
    auto& rect = static_cast<engine::RectTransform&>(
        scene.CreateGameObject<engine::RectTransform>(name, &parent).transform());
    rect.StretchToParent();
    rect.setOffsetMin(glm::vec2(kPadding * 0.5f));
    rect.setOffsetMax(glm::vec2(-kPadding * 0.5f));
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.setText(text);
    label.setFontSize(fontSize);
    label.setColour(colour);
    label.setFont(font);
    label.setAlignment(engine::TextAnchor::MiddleCentre);
    label.setBestFit(true, 36.0f, fontSize);
    return label;
}

// A button group: the one the HUD already has under that name (or under `otherName`), else a
// new one at the given place.
engine::RectTransform& Group(engine::Scene& scene, const char* name, const char* otherName,
                             engine::Transform& parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size) {
    for (const char* candidate : {name, otherName}) {
        engine::GameObject* found = candidate ? scene.Find(candidate) : nullptr;
        if (auto* rect =
                found ? dynamic_cast<engine::RectTransform*>(&found->transform()) : nullptr) {
            return *rect;
        }
    }
    return Rect(scene, name, parent, anchor, position, size);
}

}  // namespace

void TutorialScene::EnsureInterface(engine::Scene& scene, engine::GameObject& interfaceRoot) {
    if (!interfaceRoot.GetComponent<engine::Canvas>()) {
        interfaceRoot.AddComponent<engine::Canvas>();
    }
    if (!scene.FindObjectOfType<engine::EventSystem>()) {
        scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    }
}

void TutorialScene::Build(engine::Scene& scene, engine::Transform& interfaceRoot,
                          TutorialManager& tutorial) {
    EnsureInterface(scene, interfaceRoot.gameObject());

    // The groups, where the look puts them: hire button bottom centre, main buttons on the
    // left edge with the munitions button above them, the right-hand group on the right.
    // The HUD's own groups when it has them (its munitions button goes by its own name).
    tutorial.bottomButtonRectTransform = &Group(scene, kBottomButtons, nullptr, interfaceRoot,
                                                {0.5f, 0.0f}, {0.0f, 216.0f}, {600.0f, 240.0f});
    tutorial.buttonsRectTransform = &Group(scene, kMainButtons, nullptr, interfaceRoot,
                                           {0.0f, 0.5f}, {138.0f, 0.0f}, {180.0f, 600.0f});
    tutorial.munitionButtonTransform =
        &Group(scene, kMunitionButton, "Munitions Button", interfaceRoot, {0.0f, 0.5f},
               {138.0f, 420.0f}, {180.0f, 180.0f});
    tutorial.rightButtonsTransform = &Group(scene, kRightButtons, nullptr, interfaceRoot,
                                            {1.0f, 0.5f}, {-138.0f, 0.0f}, {180.0f, 600.0f});
    // The right-hand group slides off to the right.
    tutorial.rightButtonsOffOffset = 150.0f;

    // The welcome screen dims the world and keeps touches from it.
    auto& welcome =
        Rect(scene, kWelcomeScreen, interfaceRoot, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    welcome.StretchToParent();
    welcome.gameObject().AddComponent<engine::Image>().setColour(kBlanker);
    auto& popup = Rect(scene, kWelcomePopup, welcome, {0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, 720.0f});
    Panel(popup, kPanel);
    auto& message =
        Rect(scene, "Welcome Message", popup, {0.5f, 1.0f}, {0.0f, -264.0f}, {744.0f, 432.0f});
    Label(scene, "Welcome Text", message, kWelcomeText, kBodyText, kInk);
    auto& dismissRect =
        Rect(scene, kWelcomeDismiss, popup, {0.5f, 0.0f}, {0.0f, 132.0f}, {360.0f, 168.0f});
    auto& dismissImage = Panel(dismissRect, kGreen);
    auto& dismiss = dismissRect.gameObject().AddComponent<engine::Button>();
    dismiss.setTargetGraphic(&dismissImage);
    Label(scene, "Dismiss Label", dismissRect, kDismissText, 60.0f, kWhite,
          engine::FontStyle::Bold);
    dismiss.onClick().Subscribe(&tutorial, [&tutorial] { tutorial.InitialMessagePressed(); });
    tutorial.initialMessageTutorialPanel = &welcome.gameObject();
    tutorial.initialMessagePopupPanel = &popup.gameObject();
    tutorial.initialMessageDismissButton = &dismiss;

    // The hiring hint sits above the hire button it points at; it takes no touches, so the
    // button and the world stay reachable around it.
    auto& workerHint =
        Rect(scene, kWorkerHint, interfaceRoot, {0.5f, 0.0f}, {0.0f, 528.0f}, {840.0f, 288.0f});
    Panel(workerHint, kBubble).setRaycastTarget(false);
    tutorial.workerTutorialPanel = &workerHint.gameObject();
    tutorial.workerTutorialText =
        &Label(scene, "Worker Hint Text", workerHint, "", kHintText, kInk);

    // The research hint sits beside the main buttons, where research is.
    auto& researchHint =
        Rect(scene, kResearchHint, interfaceRoot, {0.0f, 0.5f}, {564.0f, 0.0f}, {600.0f, 336.0f});
    Panel(researchHint, kBubble).setRaycastTarget(false);
    Label(scene, "Research Hint Text", researchHint, kResearchHintText, kHintText, kInk);
    tutorial.researchTutorialPanel = &researchHint.gameObject();
}

}  // namespace game
