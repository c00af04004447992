#pragma once

#include "core/IdleNumber.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "ui/UIPanel.h"

namespace game {

// The panel that tells a returning player what the factory earned and how many workers it
// hired while the game was closed. The restore step fills it and shows it; its close
// button hides it (ClosePressed).
class UIOfflineEarnings : public UIPanel {
public:
    engine::Ref<engine::Text> earningsText;
    engine::Ref<engine::Text> recruitmentText;

    // earnings in the big-number text form; recruitment (workers hired) as a whole number.
    void Populate(const IdleNumber& earnings, double recruitment);
    // The panel's Show, then both labels laid out for their new text in the same frame.
    void Show() override;
};

}  // namespace game
