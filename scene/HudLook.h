#pragma once

namespace game {

class MainScene;

// Lays out the interface pieces other builders leave at their defaults: the drone kill's
// read-out, which rises from the upper middle of the screen, clear of the status plate,
// with its amount large beside the credits or gold icon.
class HudLook {
public:
    static void Apply(const MainScene& world);
};

}  // namespace game
