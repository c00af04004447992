#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RoundedImage.h"

namespace game {

// The valuation border of the HUD: the rounded image on the same object fills (round its
// border) with the progress toward the next munition upgrade, first 0.02 s after start
// and then once a second. Without a rounded image on its object it stays still.
class UIValuationProgress : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine BorderRoutine();

    engine::Ref<engine::RoundedImage> borderImage;
};

}  // namespace game
