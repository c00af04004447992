#pragma once

#include "ui/UIPanel.h"

namespace game {

// Asks the player for permission to send notifications. Its content and buttons are scene
// content wired to the platform's notifications service; the panel only slides in and out.
class UIGetNotificationsPanel : public UIPanel {};

}  // namespace game
