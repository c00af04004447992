#pragma once

#include "ui/UIPanel.h"

namespace game {

// The research panel: the rows of every research project under their tier headers. It
// slides in and out as every panel does and has no behaviour of its own; its rows do the
// work while it is open.
class UIResearchPanel : public UIPanel {};

}  // namespace game
