#include "scene/TutorialScene.h"

#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tutorial/TutorialManager.h"

namespace game {

namespace {

engine::RectTransform& Rect(engine::Scene& scene, const char* name, engine::Transform& parent,
                            glm::vec2 position, glm::vec2 size) {
    auto& rect = static_cast<engine::RectTransform&>(
        scene.CreateGameObject<engine::RectTransform>(name, &parent).transform());
    rect.setAnchoredPosition(position);
    rect.setSize(size);
    return rect;
}

engine::Text& Label(engine::Scene& scene, const char* name, engine::Transform& parent,
                    const char* text, glm::vec2 size) {
    auto& label =
        Rect(scene, name, parent, {0.0f, 0.0f}, size).gameObject().AddComponent<engine::Text>();
    label.setText(text);
    return label;
}

// A button group: the one the HUD already has under that name (or under `otherName`), else a
// new one at the given place.
engine::RectTransform& Group(engine::Scene& scene, const char* name, const char* otherName,
                             engine::Transform& parent, glm::vec2 position, glm::vec2 size) {
    for (const char* candidate : {name, otherName}) {
        engine::GameObject* found = candidate ? scene.Find(candidate) : nullptr;
        if (auto* rect =
                found ? dynamic_cast<engine::RectTransform*>(&found->transform()) : nullptr) {
            return *rect;
        }
    }
    return Rect(scene, name, parent, position, size);
}

}  // namespace

void TutorialScene::Build(engine::Scene& scene, engine::Transform& interfaceRoot,
                          TutorialManager& tutorial) {
    // The groups, where the look puts them: hire button bottom centre, main buttons on the
    // left edge with the munitions button above them, the right-hand group on the right.
    // The HUD's own groups when it has them (its munitions button goes by its own name).
    tutorial.bottomButtonRectTransform =
        &Group(scene, kBottomButtons, nullptr, interfaceRoot, {0.0f, -760.0f}, {600.0f, 240.0f});
    tutorial.buttonsRectTransform =
        &Group(scene, kMainButtons, nullptr, interfaceRoot, {-444.0f, 0.0f}, {180.0f, 600.0f});
    tutorial.munitionButtonTransform = &Group(scene, kMunitionButton, "Munitions Button",
                                              interfaceRoot, {-444.0f, 420.0f}, {180.0f, 180.0f});
    tutorial.rightButtonsTransform =
        &Group(scene, kRightButtons, nullptr, interfaceRoot, {444.0f, 0.0f}, {180.0f, 600.0f});
    // The right-hand group slides off to the right.
    tutorial.rightButtonsOffOffset = 150.0f;

    auto& welcome = Rect(scene, kWelcomeScreen, interfaceRoot, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto& popup = Rect(scene, kWelcomePopup, welcome, {0.0f, 0.0f}, {840.0f, 720.0f});
    Label(scene, "Welcome Text", popup, kWelcomeText, {744.0f, 480.0f});
    auto& dismiss = Rect(scene, kWelcomeDismiss, popup, {0.0f, -264.0f}, {360.0f, 144.0f});
    Label(scene, "Dismiss Label", dismiss, "OK", {360.0f, 144.0f});
    tutorial.initialMessageTutorialPanel = &welcome.gameObject();
    tutorial.initialMessagePopupPanel = &popup.gameObject();
    tutorial.initialMessageDismissButton = &dismiss.gameObject();

    // The hiring hint sits above the hire button it points at.
    auto& workerHint = Rect(scene, kWorkerHint, interfaceRoot, {0.0f, -420.0f}, {840.0f, 288.0f});
    tutorial.workerTutorialPanel = &workerHint.gameObject();
    tutorial.workerTutorialText =
        &Label(scene, "Worker Hint Text", workerHint, "", {792.0f, 240.0f});

    // The research hint sits beside the main buttons, where research is.
    auto& researchHint =
        Rect(scene, kResearchHint, interfaceRoot, {-24.0f, 0.0f}, {600.0f, 288.0f});
    Label(scene, "Research Hint Text", researchHint, kResearchHintText, {552.0f, 240.0f});
    tutorial.researchTutorialPanel = &researchHint.gameObject();
}

}  // namespace game
