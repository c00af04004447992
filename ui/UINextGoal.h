#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The HUD's next goal once the tutorial is over: the valuation the next munition needs
// ("Next goal: 1.00K") over a bar of the way there. Hidden during the tutorial and after
// the last munition. It reads the central game state a few times a second and changes
// nothing.
class UINextGoal : public engine::Component {
public:
    static constexpr float RefreshSeconds = 0.25f;

    // Shown or hidden as a whole: a child, so that this keeps refreshing while it is hidden.
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> goalText;
    engine::Ref<engine::Image> bar;

    void Start() override;
    void Update() override;
    // Reads the state now.
    void Refresh();

private:
    double _nextRefresh = 0.0;
};

}  // namespace game
