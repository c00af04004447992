#pragma once

namespace game {

// The one list of the game's execution order (lower starts and updates first). The world
// objects register with the central game state in their Start and the tutorial's step is
// read by it, so both run before IdleManager. Interface components and the research tier
// decorations that listen from their start must hear the start-up's first events, so they run
// before it too. Apply it before the scene is built.
class GameExecutionOrder {
public:
    static constexpr int WorldObjects = -200;
    static constexpr int Tutorial = -100;
    // The panels record their places and hide, and the HUD widgets settle, before the
    // central game state's start can show or update them. Every UIPanel class goes here.
    static constexpr int Interface = -50;
    static constexpr int GameState = 0;
    // The progress visuals that read the state at their own start: after the central game
    // state's start has restored it, so a restored game shows them as they stand.
    static constexpr int Decorations = 100;

    static void Apply();
};

}  // namespace game
