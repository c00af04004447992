#pragma once

#include <string>
#include <vector>

#include "engine/time/Time.h"

namespace engine {
class Scene;
}

// The screenshot's scripted moment: a fresh game played for a number of simulated seconds
// at a fixed step, with a player who holds the hire button and dismisses the welcome
// message. The desktop's --screenshot and the browser's picture page play the same one, so
// their pictures can be compared.
struct ShotOptions {
    double seconds = 5.0;
    bool finishTutorial = false;
    bool tapDrones = false;
    bool shootDown = false;
    double away = 0.0;  // seconds away from the game after its start
    bool collect = false;
    bool captureMode = false;  // a capture build: camera buttons, template snapshots
    double awayAt = -1.0;           // < 0: at the end of --seconds
    std::vector<std::string> taps;  // buttons tapped at the end, by object name
    double step = 1.0 / 60.0;
    int width = 540;
    int height = 960;
};

// The session before the moment, for a player who is back for more: it finishes the
// tutorial and saves. It must come and go before the moment's scene is made: the engine's
// active scene (which world lookups and the clock follow) is the one made last, and a
// session made inside the moment's would leave none active when it ends.
void PlayEarlierSession(const ShotOptions& options);

// Plays the moment in `scene` (empty), in the store already held, with `clock` as the
// game's wall clock and the screen already sized. A first session finishes the tutorial
// when the options ask for a player who is back for more. False when a button the options
// name to tap is not there (the picture would not be the one asked for).
bool PlayShot(ShotOptions options, engine::ManualWallClock& clock, engine::Scene& scene);
