#pragma once

#include <glm/glm.hpp>

// The look of the interface in one place: colours that carry meaning, the 24-unit grid,
// text sizes and the panels' shared shape. Units are the canvas's (1080 x 1920 portrait).
namespace game::theme {

// Colours (RGBA). Each meaning keeps its colour everywhere.
constexpr glm::vec4 Credits{1.0f, 0.76f, 0.22f, 1.0f};         // amber
constexpr glm::vec4 CreditsRate{1.0f, 0.87f, 0.6f, 1.0f};      // pale amber
constexpr glm::vec4 Gold{1.0f, 0.84f, 0.1f, 1.0f};             // yellow-gold
constexpr glm::vec4 Affordable{0.2f, 0.62f, 0.29f, 1.0f};      // green
constexpr glm::vec4 Unaffordable{0.56f, 0.56f, 0.58f, 1.0f};   // grey: dark text on it 5:1
constexpr glm::vec4 Warning{0.82f, 0.16f, 0.16f, 1.0f};        // red: warnings and badges
constexpr glm::vec4 HintPulse{1.0f, 0.86f, 0.3f, 1.0f};        // the tutorial's rings and hands
constexpr glm::vec4 RefusalPlate{0.55f, 0.09f, 0.09f, 0.96f};  // under "Not enough ..."
constexpr glm::vec4 CloseButton{0.33f, 0.35f, 0.39f, 1.0f};    // under a white cross
constexpr glm::vec4 Research{0.2f, 0.44f, 0.86f, 1.0f};        // blue
constexpr glm::vec4 TextLight{0.97f, 0.97f, 0.97f, 1.0f};
constexpr glm::vec4 TextMuted{0.78f, 0.8f, 0.84f, 1.0f};
constexpr glm::vec4 PanelBackground{0.12f, 0.14f, 0.17f, 0.97f};
constexpr glm::vec4 StatusPlate{0.0f, 0.0f, 0.0f, 0.5f};  // behind the status read-outs
constexpr glm::vec4 Blanker{0.0f, 0.0f, 0.0f, 0.6f};

// The grid.
constexpr float Grid = 24.0f;
constexpr float Margin = 48.0f;
constexpr float Gap = 24.0f;
constexpr float PanelPadding = 48.0f;

// Touch targets.
constexpr float TouchTarget = 144.0f;
constexpr float MainButton = 180.0f;

// Text sizes (em, units). DejaVu Sans for text, Sans Bold for numbers and headers.
constexpr float SmallText = 36.0f;
constexpr float BodyText = 44.0f;
constexpr float HeaderText = 64.0f;
constexpr float CreditsText = 104.0f;

// Panels: one family.
constexpr float CornerRadius = 36.0f;
constexpr float HeaderHeight = 144.0f;
constexpr float PanelWidth = 1080.0f - 2.0f * Margin;

}  // namespace game::theme
