#pragma once

namespace game {

class MainScene;

// Keeps the HUD's badges moving while they show, so a badge is seen without colour alone:
// the munition upgrade and a collectable achievement hop, a full factory wobbles now and
// then, and a full vault rocks until it is emptied.
class BadgeAnimations {
public:
    static void Add(const MainScene& world);
};

}  // namespace game
