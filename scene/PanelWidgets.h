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

// Small builders for the pieces the upgrade panels are made of, so the templates read as
// their layout. Sizes and positions are units of the 1080 x 1920 portrait canvas; a position
// is the centre of the piece from the centre of its parent.
namespace game::panelwidgets {

// The look of the upgrade panels, kept in one place: a 24-unit grid, text no smaller than
// 38 units, touch targets of at least 144 units, and colours that keep their meaning
// (affordable green, unaffordable grey, research blue, credits amber, gold, badges red).
// White text stays above 4.5 : 1 on every button and row colour here.
namespace look {
inline constexpr glm::vec4 PanelBackground{0.11f, 0.13f, 0.16f, 1.0f};
inline constexpr glm::vec4 HeaderBackground{0.16f, 0.19f, 0.23f, 1.0f};
inline constexpr glm::vec4 RowBackground{0.19f, 0.22f, 0.26f, 1.0f};
inline constexpr glm::vec4 TextColour{0.96f, 0.96f, 0.96f, 1.0f};
inline constexpr glm::vec4 SoftTextColour{0.80f, 0.82f, 0.85f, 1.0f};
inline constexpr glm::vec4 Affordable{0.13f, 0.45f, 0.22f, 1.0f};
inline constexpr glm::vec4 AffordablePressed{0.09f, 0.33f, 0.16f, 1.0f};
inline constexpr glm::vec4 Unaffordable{0.36f, 0.38f, 0.40f, 1.0f};
inline constexpr glm::vec4 Research{0.40f, 0.62f, 0.95f, 1.0f};
inline constexpr glm::vec4 Credits{0.98f, 0.72f, 0.22f, 1.0f};
inline constexpr glm::vec4 Gold{0.99f, 0.84f, 0.28f, 1.0f};
inline constexpr glm::vec4 Badge{0.86f, 0.16f, 0.16f, 1.0f};
inline constexpr glm::vec4 BarBack{0.09f, 0.10f, 0.12f, 1.0f};

inline constexpr float CanvasWidth = 1080.0f;
inline constexpr float CanvasHeight = 1920.0f;
inline constexpr float Margin = 48.0f;
inline constexpr float Gap = 24.0f;
inline constexpr float HeaderHeight = 168.0f;
inline constexpr float RowWidth = CanvasWidth - 2.0f * Margin;
inline constexpr float RowHeight = 384.0f;
inline constexpr float TierHeight = 168.0f;
inline constexpr float ButtonWidth = 264.0f;
inline constexpr float ButtonHeight = 156.0f;
inline constexpr float HudButtonSize = 180.0f;
inline constexpr float CornerRadius = 36.0f;
inline constexpr float HeaderTextSize = 72.0f;
inline constexpr float TitleSize = 56.0f;
inline constexpr float BodySize = 44.0f;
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
                      glm::vec2 size, glm::vec2 position) {
    engine::RoundedImage& plate =
        AddPlate(scene, name, parent, size, position, glm::vec4(1.0f), true);
    auto& button = plate.gameObject().AddComponent<ButtonType>();
    button.setTargetGraphic(&plate);
    button.setColours({look::Affordable, look::AffordablePressed, look::Unaffordable});
    return button;
}

}  // namespace game::panelwidgets
