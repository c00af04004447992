#pragma once

#include <glm/glm.hpp>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace game {

// A decoration that appears once the progress towards the next munition exceeds its
// threshold, and hides again at a munition upgrade. Its own routine checks every 5 s
// (after a random first wait of up to 5 s, to spread many cosmetics) and grows the object
// in with an elastic scale; the checks on each interface refresh show it without
// animation.
class CosmeticValueUnlock : public engine::Component {
public:
    // Progress that must be exceeded; the default of 1 is never exceeded.
    float unlockWhen = 1.0f;
    // The object shown and hidden; the first child when the scene sets none.
    engine::Ref<engine::GameObject> controlledObject;

    // Shows the object when progress is above the threshold (growing it in when animate).
    void CosmeticCheck(bool animate);
    void ForceCosmeticCheck() { CosmeticCheck(false); }
    // Hides the object.
    void ResetCosmetic();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Routine CheckCosmeticUnlock();

    engine::TweenHandle _grow;
    glm::vec3 _scale{1.0f};
};

}  // namespace game
