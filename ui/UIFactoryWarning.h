#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The HUD badge that lights while any built factory is full, so the player knows that hiring
// has stopped there. It listens for the whole scene: every UI refresh and every rate change.
class UIFactoryWarning : public engine::Component {
public:
    void Start() override;
    // Lit exactly when a registered factory has no place left; unbuilt factories never fill
    // their placeholder capacity and so never count.
    void UpdateUI();

private:
    // The image on the badge's own object.
    engine::Ref<engine::Image> warningImage;
};

}  // namespace game
