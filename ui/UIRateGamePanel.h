#pragma once

#include "ui/UIPanel.h"

namespace game {

// Asks the player to rate the game. Its content and buttons are scene content wired to the
// platform's rating prompt; the panel itself only slides in and out.
class UIRateGamePanel : public UIPanel {};

}  // namespace game
