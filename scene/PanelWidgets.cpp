#include "scene/PanelWidgets.h"

#include "scene/PanelSprites.h"

namespace game::panelwidgets {

engine::RectTransform& AddRect(engine::Scene& scene, const std::string& name,
                               engine::Transform* parent, glm::vec2 size, glm::vec2 position) {
    auto& object = scene.CreateGameObject<engine::RectTransform>(name, parent);
    auto& rect = static_cast<engine::RectTransform&>(object.transform());
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(position);
    return rect;
}

engine::RoundedImage& AddPlate(engine::Scene& scene, const std::string& name,
                               engine::Transform& parent, glm::vec2 size, glm::vec2 position,
                               glm::vec4 colour, bool takesHits) {
    auto& plate = AddRect(scene, name, &parent, size, position)
                      .gameObject()
                      .AddComponent<engine::RoundedImage>();
    plate.setColour(colour);
    plate.setCornerRadius(std::min(look::CornerRadius, std::min(size.x, size.y) / 2.0f));
    plate.setSprite(panelsprites::PictureFor(panelsprites::Row));
    plate.setRaycastTarget(takesHits);
    return plate;
}

engine::Image& AddIcon(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                       glm::vec2 size, glm::vec2 position, glm::vec4 colour,
                       std::string_view sprite) {
    auto& icon =
        AddRect(scene, name, &parent, size, position).gameObject().AddComponent<engine::Image>();
    icon.setColour(colour);
    icon.setSprite(panelsprites::PictureFor(sprite));
    icon.setRaycastTarget(false);
    return icon;
}

engine::Text& AddText(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                      glm::vec2 size, glm::vec2 position, float fontSize, glm::vec4 colour,
                      std::string text, engine::FontStyle font, engine::TextAnchor alignment) {
    auto& label =
        AddRect(scene, name, &parent, size, position).gameObject().AddComponent<engine::Text>();
    label.setColour(colour);
    label.setFontSize(fontSize);
    label.setFont(font);
    label.setAlignment(alignment);
    label.setText(std::move(text));
    return label;
}

}  // namespace game::panelwidgets
