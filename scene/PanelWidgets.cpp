/*
 * Builds the pieces of an upgrade panel in layers: a visible piece starts as a rectangle from
 * AddRect, gets one drawing component and is returned by reference for further set-up. AddRowFrame
 * combines these pieces into a row without a parent, and AddRowLine adds a line of text to such a
 * row. The objects are created through the scene, so the references and the pointers in RowFrame
 * own nothing.
 */
#include "scene/PanelWidgets.h"

#include "engine/ui/LayoutElement.h"
#include "scene/InterfaceSprites.h"

namespace game::panelwidgets {

engine::RectTransform& AddRect(engine::Scene& scene, const std::string& name,
                               engine::Transform* parent, glm::vec2 size, glm::vec2 position) {
    auto& object = scene.CreateGameObject<engine::RectTransform>(name, parent);
    // The unchecked cast holds because the object was created with a RectTransform as its
    // transform.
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
    // Half the shorter side is the largest radius that fits, so a 28-unit-high bar is rounded by
    // at most 14 whatever the theme asks for.
    plate.setCornerRadius(std::min(look::CornerRadius, std::min(size.x, size.y) / 2.0f));
    plate.setRaycastTarget(takesHits);
    return plate;
}

engine::Image& AddIcon(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                       glm::vec2 size, glm::vec2 position, glm::vec4 colour,
                       std::string_view sprite) {
    auto& icon =
        AddRect(scene, name, &parent, size, position).gameObject().AddComponent<engine::Image>();
    icon.setColour(colour);
    icon.setSprite(std::string(sprite));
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

RowFrame AddRowFrame(engine::Scene& scene, const std::string& name, glm::vec4 barColour) {
    RowFrame frame;
    frame.root = &AddRect(scene, name, nullptr, {look::RowWidth, look::RowHeight});
    engine::RectTransform& root = *frame.root;
    root.gameObject().AddComponent<engine::LayoutElement>().setPreferredSize(-1.0f,
                                                                             look::RowHeight);
    // It takes hits so that a drag starting on a row scrolls the list.
    AddPlate(scene, "Background", root, {look::RowWidth, look::RowHeight}, {0.0f, 0.0f},
             look::RowBackground, true);
    frame.title = &AddText(scene, "Title", root, {look::TextColumnWidth, 72.0f},
                           {look::TextColumnX, look::TitleY}, look::TitleSize, look::TextColour, {},
                           engine::FontStyle::Bold, engine::TextAnchor::MiddleLeft);
    // A long title shrinks from TitleSize towards BodySize, so it stays at least as large as the
    // largest description text.
    frame.title->setBestFit(true, look::BodySize, look::TitleSize);
    frame.description =
        &AddText(scene, "Description", root, {look::TextColumnWidth, look::DescriptionHeight},
                 {look::TextColumnX, look::DescriptionY}, look::BodySize, look::SoftTextColour, {},
                 engine::FontStyle::Regular, engine::TextAnchor::MiddleLeft);
    frame.description->setBestFit(true, look::SmallSize, look::BodySize);
    // The track and the bar share this size and position, 36 units in from either side of the row,
    // and the bar is added second.
    const glm::vec2 barSize{look::RowWidth - 2.0f * 36.0f, 28.0f};
    AddPlate(scene, "Bar Back", root, barSize, {0.0f, look::BarY}, look::BarBack);
    frame.bar = &AddPlate(scene, "Bar", root, barSize, {0.0f, look::BarY}, barColour);
    return frame;
}

engine::Text& AddRowLine(engine::Scene& scene, const std::string& name, engine::Transform& row,
                         glm::vec4 colour, float left) {
    // The indent moves the left edge and keeps the right one. With left = 60 the width is 580 and
    // the centre -106, so the line runs from -396 to 184, where the unindented column (-456 to
    // 184) also ends.
    const float width = look::TextColumnWidth - left;
    return AddText(scene, name, row, {width, 56.0f}, {look::TextColumnX + left / 2.0f, look::LineY},
                   look::BodySize, colour, {}, engine::FontStyle::Bold,
                   engine::TextAnchor::MiddleLeft);
}

}  // namespace game::panelwidgets
