#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "scene/PanelKit.h"

// The rows of the research, boosts and achievements panels, built from the panel kit
// (scene/PanelKit.h). Sizes and positions are units of the 1080 x 1920 portrait canvas; a
// position is the centre of a piece from the centre of its row.
namespace game {
class UIHoldToBuyItem;
class UILevelItem;
}  // namespace game

namespace game::upgrade_rows {

// What only these panels use besides the kit's palette and metrics: the tints of their
// header, rows and buttons (white prices on the buy buttons and the blue bonus line on a row
// keep 4.5 : 1), and the layout of a row.
namespace look {
inline constexpr glm::vec4 HeaderBackground{0.16f, 0.19f, 0.23f, 1.0f};
inline constexpr glm::vec4 RowBackground{0.19f, 0.22f, 0.26f, 1.0f};
inline constexpr glm::vec4 ButtonAffordable{0.13f, 0.45f, 0.22f, 1.0f};
inline constexpr glm::vec4 ButtonPressed{0.09f, 0.33f, 0.16f, 1.0f};
inline constexpr glm::vec4 ResearchText{0.40f, 0.62f, 0.95f, 1.0f};
inline constexpr glm::vec4 BarBack{0.09f, 0.10f, 0.12f, 1.0f};

inline constexpr float CanvasWidth = 1080.0f;
inline constexpr float CanvasHeight = 1920.0f;
inline constexpr float RowWidth = CanvasWidth - 2.0f * panel_kit::Metrics::Margin;
inline constexpr float RowHeight = 336.0f;
inline constexpr float TierHeight = 168.0f;
inline constexpr float ButtonWidth = 264.0f;
inline constexpr float ButtonHeight = 156.0f;
inline constexpr float TitleSize = 56.0f;
inline constexpr float SmallSize = 38.0f;
// Inside a row (from its centre): the text column on the left, the button on the right.
inline constexpr float TextColumnX = -136.0f;
inline constexpr float TextColumnWidth = 640.0f;
inline constexpr float TitleY = 112.0f;
inline constexpr float DescriptionY = 6.0f;
inline constexpr float DescriptionHeight = 136.0f;
inline constexpr float LineY = -96.0f;  // the bonus or reward line
inline constexpr float BarY = -142.0f;
inline constexpr glm::vec2 RowButtonPosition{324.0f, 24.0f};
// The row's own icon before its title, and the level ("Lv 3/10") at the bonus line's end.
inline constexpr float RowIconSize = 64.0f;
inline constexpr float LevelWidth = 200.0f;
}  // namespace look

// The buttons of these panels, by the rule of every price in the game: green while
// interactable, darker while pressed, grey while not, always with dark text.
inline constexpr engine::ColourBlock ButtonTints{
    panel_kit::Palette::Affordable, look::ButtonPressed, panel_kit::Palette::Unaffordable};

// A new node of `size` centred at `position` from the centre of `parent`.
engine::RectTransform& Centred(engine::Scene& scene, const std::string& name,
                               engine::RectTransform& parent, glm::vec2 size,
                               glm::vec2 position = glm::vec2(0.0f));

// What every upgrade row has: its background, the title, the description (up to three
// lines, shrunk to fit down to small print) and a level or progress bar over its track.
struct RowFrame {
    engine::RectTransform* root = nullptr;
    engine::RoundedImage* background = nullptr;
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;
    engine::RoundedImage* bar = nullptr;
};
RowFrame AddRowFrame(engine::Scene& scene, const std::string& name, glm::vec4 barColour);
// The bonus or reward line of a row, below the description.
engine::Text& AddRowLine(engine::Scene& scene, const std::string& name, engine::RectTransform& row,
                         glm::vec4 colour, float left = 0.0f);

// The rest of a row bought level by level (research, boosts), wired into `row` with its
// frame: the bonus line in `bonusColour`; at the row's button place the press-and-hold cost
// button, whose down and up are the row's BuyPressed and BuyReleased, showing the currency's
// icon (an object named `iconName`) and the price, shrunk to fit; and the complete mark.
// `rowSprite` in `rowColour` stands before the title, and the level at the bonus line's end.
void AddLevelRowParts(engine::Scene& scene, const RowFrame& frame, UILevelItem& row,
                      glm::vec4 bonusColour, const std::string& iconName, std::string_view sprite,
                      std::string_view rowSprite, glm::vec4 rowColour);
// The purchase sound, the flash of `background` and the pop of `price` of a row that buys.
void AddPurchaseFeedback(engine::Scene& scene, UIHoldToBuyItem& row, engine::RectTransform& root,
                         engine::Graphic& background, engine::Text& price);
// The green check at the row's button place, shown instead of the button once the row is
// done (complete, collected).
engine::GameObject& AddDoneMark(engine::Scene& scene, const std::string& name,
                                engine::RectTransform& row);

}  // namespace game::upgrade_rows
