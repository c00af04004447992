#pragma once

#include "ui/UIPanel.h"

namespace game {

// The boosts panel: one row per boost, bought with gold. It slides in and out as every
// panel does and has no behaviour of its own.
class UIBoostsPanel : public UIPanel {};

}  // namespace game
