#include "scene/PanelKit.h"

#include "engine/ui/Font.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "scene/TutorialScene.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIPanel.h"

namespace game::panel_kit {

namespace {}  // namespace

HudPlaces HudPlaces::Find(engine::Scene& scene, engine::RectTransform& interfaceRoot) {
    const auto find = [&](const char* name) {
        engine::GameObject* object = scene.Find(name);
        auto* rect = object ? dynamic_cast<engine::RectTransform*>(&object->transform()) : nullptr;
        return rect ? rect : &interfaceRoot;
    };
    HudPlaces places;
    places.canvas = &interfaceRoot;
    places.mainGroup = find(TutorialScene::kMainButtons);
    places.munitionPlace = find(TutorialScene::kMunitionButton);
    places.rightGroup = find(TutorialScene::kRightButtons);
    places.bottomGroup = find(TutorialScene::kBottomButtons);
    return places;
}

engine::RectTransform& Node(engine::Scene& scene, const std::string& name,
                            engine::RectTransform& parent, glm::vec2 anchor, glm::vec2 size,
                            glm::vec2 offset) {
    auto& node = scene.CreateGameObject<engine::RectTransform>(name, &parent).transform();
    auto& rect = static_cast<engine::RectTransform&>(node);
    rect.setAnchors(anchor, anchor);
    rect.setPivot(anchor);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(offset);
    return rect;
}

engine::RectTransform& Fill(engine::Scene& scene, const std::string& name,
                            engine::RectTransform& parent, float left, float right, float top,
                            float bottom) {
    auto& rect = static_cast<engine::RectTransform&>(
        scene.CreateGameObject<engine::RectTransform>(name, &parent).transform());
    rect.setAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    rect.setOffsetMin({left, bottom});
    rect.setOffsetMax({-right, -top});
    return rect;
}

engine::RoundedImage& Rounded(engine::RectTransform& node, glm::vec4 colour, float radius) {
    auto& image = node.gameObject().AddComponent<engine::RoundedImage>();
    image.setColour(colour);
    image.setCornerRadius(radius);
    return image;
}

engine::Text& Label(engine::RectTransform& node, const std::string& text, float size,
                    glm::vec4 colour, engine::TextAnchor alignment, bool bold) {
    auto& label = node.gameObject().AddComponent<engine::Text>();
    label.setText(text);
    label.setFontSize(size);
    label.setColour(colour);
    label.setAlignment(alignment);
    label.setFont(bold ? engine::FontStyle::Bold : engine::FontStyle::Regular);
    return label;
}

engine::Text& OneLine(engine::Text& label, float minSize) {
    label.setWrapping(engine::TextWrapping::Overflow);
    label.setBestFit(true, minSize, label.fontSize());
    return label;
}

template <class ButtonType>
ButtonType& MakeButton(engine::RectTransform& node, const std::string& label, float fontSize,
                       glm::vec4 colour, glm::vec4 labelColour) {
    // The face is white and the state tints colour it, so "not interactable" is a real grey
    // rather than a darker shade of the button's colour.
    engine::RoundedImage& face = Rounded(node, glm::vec4(1.0f));
    auto& button = node.gameObject().AddComponent<ButtonType>();
    button.setTargetGraphic(&face);
    engine::ColourBlock tints;
    tints.normal = colour;
    tints.pressed = glm::vec4(glm::vec3(colour) * 0.75f, 1.0f);
    tints.disabled = Palette::Unaffordable;
    button.setColours(tints);
    if (!label.empty()) {
        engine::Scene& scene = node.gameObject().scene();
        engine::RectTransform& text = Fill(scene, "Label", node, 12.0f, 12.0f, 0.0f, 0.0f);
        Label(text, label, fontSize, labelColour, engine::TextAnchor::MiddleCentre, true);
    }
    return button;
}

template engine::Button& MakeButton<engine::Button>(engine::RectTransform&, const std::string&,
                                                    float, glm::vec4, glm::vec4);
template PressAndHoldButton& MakeButton<PressAndHoldButton>(engine::RectTransform&,
                                                            const std::string&, float, glm::vec4,
                                                            glm::vec4);

engine::Image& Icon(engine::RectTransform& node, const char* sprite, glm::vec4 colour) {
    auto& icon = node.gameObject().AddComponent<engine::Image>();
    icon.setSprite(sprite);
    icon.setColour(colour);
    icon.setRaycastTarget(false);
    return icon;
}

engine::Image& Badge(engine::Scene& scene, engine::RectTransform& owner) {
    // An alert mark, so the badge reads by its shape as well as by its red.
    engine::RectTransform& node =
        Node(scene, "Badge", owner, {1.0f, 1.0f}, {72.0f, 72.0f}, {12.0f, 12.0f});
    engine::Image& image = Icon(node, Sprites::Warning, Palette::Warning);
    image.setEnabled(false);
    return image;
}

engine::RoundedImage& Bar(engine::Scene& scene, engine::RectTransform& node, glm::vec4 colour) {
    engine::RoundedImage& track = Rounded(node, Palette::BarTrack, 18.0f);
    track.setRaycastTarget(false);
    engine::RectTransform& fillNode = Fill(scene, "Fill", node);
    engine::RoundedImage& fill = Rounded(fillNode, colour, 18.0f);
    fill.setFillMethod(engine::FillMethod::Horizontal);
    fill.setFillAmount(0.0f);
    fill.setRaycastTarget(false);
    return fill;
}

engine::RectTransform& PanelRoot(engine::Scene& scene, const std::string& name,
                                 engine::RectTransform& panels) {
    engine::RectTransform& root = Fill(scene, name, panels);
    root.gameObject().AddComponent<engine::NonDrawingGraphic>();
    return root;
}

engine::RectTransform& Frame(engine::Scene& scene, UIPanel& panel, engine::RectTransform& root,
                             const std::string& title) {
    engine::RectTransform& card = Node(scene, "Card", root, {0.5f, 0.5f}, Metrics::PanelSize);
    Rounded(card, Palette::PanelBackground);
    const float inner = Metrics::PanelSize.x - 2.0f * Metrics::Padding;
    engine::RectTransform& titleNode =
        Node(scene, "Header", card, {0.5f, 1.0f}, {inner - 2.0f * Metrics::TouchTarget, 96.0f},
             {0.0f, -Metrics::Gap});
    engine::Text& header = Label(titleNode, title, Metrics::Header, Palette::Text,
                                 engine::TextAnchor::MiddleCentre, true);
    header.setWrapping(engine::TextWrapping::Overflow);
    header.setBestFit(true, Metrics::Body, Metrics::Header);

    engine::RectTransform& close =
        Node(scene, "Close", card, {1.0f, 1.0f}, glm::vec2(Metrics::TouchTarget),
             {-Metrics::Gap, -Metrics::Gap});
    engine::Button& closeButton =
        MakeButton(close, "\u00D7", 72.0f, Palette::Unaffordable, Palette::Text);
    engine::Ref<UIPanel> owner = &panel;
    closeButton.onClick().Subscribe(&panel, [owner] {
        if (owner) {
            owner->ClosePressed();
        }
    });

    return Fill(scene, "Body", card, Metrics::Padding, Metrics::Padding,
                Metrics::HeaderHeight + Metrics::Gap, Metrics::Padding);
}

engine::RectTransform& ScrollContent(engine::Scene& scene, engine::RectTransform& viewport) {
    // The viewport takes the drags that start between the rows, and clips the rows.
    viewport.gameObject().AddComponent<engine::NonDrawingGraphic>();
    viewport.gameObject().AddComponent<engine::RectMask>();
    engine::RectTransform& content = Node(scene, "Content", viewport, {0.5f, 1.0f}, {0.0f, 0.0f});
    content.setAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content.setPivot({0.5f, 1.0f});
    content.setSizeDelta({0.0f, 0.0f});
    auto& scroll = viewport.gameObject().AddComponent<engine::ScrollRect>();
    scroll.setContent(&content);
    scroll.setViewport(&viewport);
    scroll.setAxes(false, true);
    scroll.setMovementType(engine::MovementType::Elastic);
    return content;
}

engine::Button& HudButton(engine::Scene& scene, const std::string& name,
                          engine::RectTransform& parent, glm::vec2 anchor, glm::vec2 offset,
                          const char* sprite, glm::vec4 colour, glm::vec4 iconColour) {
    engine::RectTransform& node =
        Node(scene, name, parent, anchor, glm::vec2(HudPlaces::ButtonSize), offset);
    engine::Button& button = MakeButton(node, "", Metrics::Body, colour, iconColour);
    Icon(Fill(scene, "Icon", node, 36.0f, 36.0f, 36.0f, 36.0f), sprite, iconColour);
    return button;
}

}  // namespace game::panel_kit
