#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "scene/MainScene.h"

namespace engine {
class AdOverlay;
class ScrollRect;
}  // namespace engine

namespace game {

class DroneRecon;
class Missile;

// Plays the real main scene with no window and no renderer, at a fixed frame step, and
// fast-forwards over idle time: while nothing moves (no worker walking, no tween, clip or
// particles but decorative ones, no drone in sight or under fire, no missile flying, no
// pointer held), the frames up to the next timed routine, delayed call, the end of a bonus
// video or a drone's coming into sight change nothing, so one frame that ends right there
// stands in for all of them. Waiting then costs a frame per deadline instead of sixty per
// second.
//
// The player's wall clock is a manual clock that runs with the scene clock, plus the time
// the game spent closed (Away), so saves, restores and offline earnings see a real day.
// The saved game lives in the given folder; the store is opened by the simulation and
// closed when it ends.
class Simulation {
public:
    struct Options {
        double frameStep = 1.0 / 60.0;
        bool fastForward = true;
        // The longest jump of one frame: economy steps stay small whatever the deadlines.
        double longestJump = 1.0;
        unsigned seed = 1;
        // Folder of the saved game (player.db); created when missing.
        std::filesystem::path dataFolder;
        // Wall-clock seconds since 1970 at the start of the run.
        double wallClockStart = 1.8e9;
        MainScene::Options scene;
        // The local ad service wants an SDK key of the right form to start: without one
        // in the data folder, a made one is put there, so that bonus videos are offered.
        bool localAdKey = true;
    };

    explicit Simulation(const Options& options);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    engine::Scene& scene() { return *_scene; }
    MainScene& world() { return _world; }
    const Options& options() const { return _options; }

    // Scene seconds played since the run began, over every restart.
    double playedSeconds() const { return _playedBefore + engine::Time::time(); }
    double wallClock() const { return _clock->SecondsSinceEpoch(); }

    // The scene moves in a way that a longer frame would change.
    bool IsMoving();
    // One frame: the fixed step, or with fast-forward and nothing moving, a jump to the
    // next deadline, never past `notAfter` (scene seconds; the caller's own next look).
    void Step(double notAfter = std::numeric_limits<double>::infinity());

    // The player leaves the game for `seconds` of wall-clock time: the pause (which saves),
    // the clock moving on, and the resume (which restores and pays the time away).
    void Away(double seconds);
    // The process ends (pause, quit) and a new one starts on the same saved game.
    void Restart();

    // The drones in the sky and the missiles in flight, in the order they were made.
    const std::vector<engine::Ref<DroneRecon>>& drones();
    const std::vector<engine::Ref<Missile>>& missiles();

    std::int64_t frames() const { return _frames; }
    std::int64_t jumps() const { return _jumps; }

private:
    void Load();
    void Unload();
    void SyncWallClock();
    void WriteLocalAdKey() const;
    // Notes every drone and missile the scene makes, so that finding them costs nothing.
    void WatchFlyingThings();
    // The steps, at most `most`, until the first frame in which a drone out of sight comes
    // into the camera's view or ends its flight.
    std::int64_t StepsToNextDroneEvent(std::int64_t most);

    Options _options;
    std::shared_ptr<engine::ManualWallClock> _clock;
    std::unique_ptr<engine::Scene> _scene;
    MainScene _world;
    double _playedBefore = 0.0;  // scene seconds of the scenes before a restart
    double _awaySeconds = 0.0;
    std::int64_t _frames = 0;
    std::int64_t _jumps = 0;
    std::vector<engine::Ref<DroneRecon>> _drones;
    std::vector<engine::Ref<Missile>> _missiles;
    // Every list of the interface; made with the scene, they live as long as it.
    std::vector<engine::Ref<engine::ScrollRect>> _scrollViews;
    engine::Ref<engine::AdOverlay> _adOverlay;
};

}  // namespace game
