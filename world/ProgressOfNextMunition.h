#pragma once

namespace game {

// How far the company is towards the next munition upgrade, in [0, 1]; 0 when the scene
// has no central game state. What every progress visual follows.
float ProgressOfNextMunition();

}  // namespace game
