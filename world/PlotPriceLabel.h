#pragma once

#include <optional>

#include "core/IdleNumber.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Factory;

// The build price over an unbuilt plot ("Build 300"), at the price the factories panel
// asks; empty once the factory stands or when there are no tables yet. It writes the
// text only when the price changes.
class PlotPriceLabel : public engine::Component {
public:
    engine::Ref<Factory> factory;
    engine::Ref<engine::WorldText> text;

    // Only the look: a scene nobody draws (the simulator's) switches it off.
    void Start() override;
    void Update() override;

private:
    std::optional<IdleNumber> _shown;
};

}  // namespace game
