#pragma once

#include "engine/scene/Scene.h"

namespace game {

class MainScene;

// Makes the HUD an interface canvas (1080 x 1920 reference, scaled to the screen) with its
// event system, and lays out the HUD's elements as the theme says: credits large at the
// top left with the rate under it on a dark plate, gold and the worker count at the top
// right with their icons, the recruitment bar in the thumb zone, the black fade over
// everything.
class HudLayout {
public:
    static void Apply(engine::Scene& scene, const MainScene& world);
};

}  // namespace game
