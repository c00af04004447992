#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "scene/UITheme.h"

// Small builders for the pieces the upgrade panels are made of, so the templates read as
// their layout. Sizes and positions are units of the 1080 x 1920 portrait canvas; a position
// is the centre of the piece from the centre of its parent.
namespace game::panelwidgets {

// The sizes of the upgrade panels' rows, on the HUD's theme (scene/UITheme.h): the 24-unit
// grid, text no smaller than 38 units, touch targets of at least 144 units.
namespace look {
// The HUD's theme gives the meanings their colours; two tints are darkened or lightened
// from it where a label sits on them: white prices on the buy buttons and the blue bonus
// line on a row keep 4.5 : 1.
inline constexpr glm::vec4 PanelBackground = theme::PanelBackground;
inline constexpr glm::vec4 HeaderBackground{0.16f, 0.19f, 0.23f, 1.0f};
inline constexpr glm::vec4 RowBackground{0.19f, 0.22f, 0.26f, 1.0f};
inline constexpr glm::vec4 TextColour = theme::TextLight;
inline constexpr glm::vec4 SoftTextColour = theme::TextMuted;
inline constexpr glm::vec4 Affordable = theme::Affordable;
inline constexpr glm::vec4 ButtonAffordable{0.13f, 0.45f, 0.22f, 1.0f};
inline constexpr glm::vec4 ButtonPressed{0.09f, 0.33f, 0.16f, 1.0f};
inline constexpr glm::vec4 Unaffordable = theme::Unaffordable;
inline constexpr glm::vec4 Research = theme::Research;
inline constexpr glm::vec4 ResearchText{0.40f, 0.62f, 0.95f, 1.0f};
inline constexpr glm::vec4 Credits = theme::Credits;
inline constexpr glm::vec4 Gold = theme::Gold;
inline constexpr glm::vec4 Badge = theme::Warning;
inline constexpr glm::vec4 BarBack{0.09f, 0.10f, 0.12f, 1.0f};

inline constexpr float CanvasWidth = 1080.0f;
inline constexpr float CanvasHeight = 1920.0f;
inline constexpr float Margin = theme::Margin;
inline constexpr float Gap = theme::Gap;
inline constexpr float HeaderHeight = theme::HeaderHeight;
inline constexpr float RowWidth = CanvasWidth - 2.0f * Margin;
inline constexpr float RowHeight = 384.0f;
inline constexpr float TierHeight = 168.0f;
inline constexpr float ButtonWidth = 264.0f;
inline constexpr float ButtonHeight = 156.0f;
inline constexpr float HudButtonSize = theme::MainButton;
inline constexpr float CloseButtonSize = theme::TouchTarget;
inline constexpr float CornerRadius = theme::CornerRadius;
inline constexpr float HeaderTextSize = theme::HeaderText;
inline constexpr float TitleSize = 56.0f;
inline constexpr float BodySize = theme::BodyText;
inline constexpr float SmallSize = 38.0f;
// Inside a row (from its centre): the text column on the left, the button on the right.
inline constexpr float TextColumnX = -136.0f;
inline constexpr float TextColumnWidth = 640.0f;
inline constexpr float TitleY = 140.0f;
inline constexpr float DescriptionY = 26.0f;
inline constexpr float DescriptionHeight = 150.0f;
inline constexpr float LineY = -82.0f;  // the bonus or reward line
inline constexpr float BarY = -162.0f;
inline constexpr glm::vec2 RowButtonPosition{324.0f, 40.0f};
}  // namespace look

// A rectangle node of `size` centred at `position` (nullptr parent: a root).
engine::RectTransform& AddRect(engine::Scene& scene, const std::string& name,
                               engine::Transform* parent, glm::vec2 size,
                               glm::vec2 position = glm::vec2(0.0f));
// A rounded rectangle filling a new node: backgrounds, bars. Takes no hits unless asked.
engine::RoundedImage& AddPlate(engine::Scene& scene, const std::string& name,
                               engine::Transform& parent, glm::vec2 size, glm::vec2 position,
                               glm::vec4 colour, bool takesHits = false);
// A picture of the panel sprite table (`sprite` is its name there) on a new node.
engine::Image& AddIcon(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                       glm::vec2 size, glm::vec2 position, glm::vec4 colour,
                       std::string_view sprite);
// A label, centred in its rectangle unless told otherwise.
engine::Text& AddText(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                      glm::vec2 size, glm::vec2 position, float fontSize, glm::vec4 colour,
                      std::string text = {}, engine::FontStyle font = engine::FontStyle::Regular,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCentre);
// What every upgrade row has: its background, the title, the description (up to three
// lines, shrunk to fit down to small print) and a level or progress bar over its track.
struct RowFrame {
    engine::RectTransform* root = nullptr;
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;
    engine::RoundedImage* bar = nullptr;
};
RowFrame AddRowFrame(engine::Scene& scene, const std::string& name, glm::vec4 barColour);
// The bonus or reward line of a row, below the description.
engine::Text& AddRowLine(engine::Scene& scene, const std::string& name, engine::Transform& row,
                         glm::vec4 colour, float left = 0.0f);

// A button on a rounded plate: green while interactable, darker while pressed, grey while
// not. Build the button type the caller needs (a press-and-hold one for cost buttons).
template <class ButtonType = engine::Button>
ButtonType& AddButton(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                      glm::vec2 size, glm::vec2 position = glm::vec2(0.0f)) {
    engine::RoundedImage& plate =
        AddPlate(scene, name, parent, size, position, glm::vec4(1.0f), true);
    auto& button = plate.gameObject().AddComponent<ButtonType>();
    button.setTargetGraphic(&plate);
    button.setColours({look::ButtonAffordable, look::ButtonPressed, look::Unaffordable});
    return button;
}

}  // namespace game::panelwidgets
