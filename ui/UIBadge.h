#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// Base of the HUD badges: the image on the badge's own object, switched on while the
// badge's condition holds. The image is found at the badge's start, which then starts the
// badge's own refreshes (Listen); a badge without an image switches nothing.
class UIBadge : public engine::Component {
public:
    void Start() override;

protected:
    // Subscribes to what refreshes the badge, or starts its routine. Called once, at start.
    virtual void Listen() = 0;
    // Switches the image on or off.
    void Light(bool lit);

private:
    engine::Ref<engine::Image> warningImage;
};

}  // namespace game
