#include "app/simulator/Simulation.h"

#include <algorithm>
#include <cmath>

#include "core/IdleManager.h"
#include "engine/math/Random.h"
#include "engine/services/ServiceCallbacks.h"
#include "engine/storage/PlayerStore.h"
#include "world/DroneRecon.h"
#include "world/Missile.h"
#include "world/MissileLauncher.h"

namespace game {

Simulation::Simulation(const Options& options)
    : _options(options), _clock(std::make_shared<engine::ManualWallClock>(options.wallClockStart)) {
    engine::Time::SetWallClock(_clock);
    engine::Random::InitState(options.seed);
    std::filesystem::create_directories(_options.dataFolder);
    engine::PlayerStore::Open(_options.dataFolder);
    Load();
}

Simulation::~Simulation() {
    Unload();
    engine::PlayerStore::Close();
    engine::Time::SetWallClock(nullptr);
}

void Simulation::Load() {
    _scene = std::make_unique<engine::Scene>();
    _world = MainScene::Build(*_scene, _options.scene);
    WatchFlyingThings();
    SyncWallClock();
    _scene->Tick(static_cast<float>(_options.frameStep));  // the start-up
    ++_frames;
}

void Simulation::Unload() {
    if (!_scene) {
        return;
    }
    // Leaving the game: the pause saves, the quit after it falls in the same frame.
    _scene->NotifyApplicationPause(true);
    _scene->NotifyApplicationQuit();
    _playedBefore += engine::Time::time();
    _world = MainScene{};
    _scene.reset();
}

void Simulation::SyncWallClock() {
    _clock->Set(_options.wallClockStart + _playedBefore + engine::Time::time() + _awaySeconds);
}

void Simulation::WatchFlyingThings() {
    _drones.clear();
    _missiles.clear();
    if (IdleManager* manager = _world.manager.get()) {
        manager->droneReconTemplate = engine::Prefab<DroneRecon>(
            [this, make = manager->droneReconTemplate](engine::Scene& scene) {
                DroneRecon* drone = make.Build(scene);
                if (drone) {
                    _drones.emplace_back(drone);
                }
                return drone;
            });
    }
    if (MissileLauncher* launcher = _world.droneDefence.launcher.get()) {
        launcher->missileTemplate =
            engine::Prefab<Missile>([this, make = launcher->missileTemplate](engine::Scene& scene) {
                Missile* missile = make.Build(scene);
                if (missile) {
                    _missiles.emplace_back(missile);
                }
                return missile;
            });
    }
}

const std::vector<engine::Ref<DroneRecon>>& Simulation::drones() {
    std::erase_if(_drones, [](const engine::Ref<DroneRecon>& drone) { return !drone; });
    return _drones;
}

const std::vector<engine::Ref<Missile>>& Simulation::missiles() {
    std::erase_if(_missiles, [](const engine::Ref<Missile>& missile) { return !missile; });
    return _missiles;
}

bool Simulation::IsMoving() {
    // Drones and missiles fly by their own Update, which the engine cannot see.
    return !drones().empty() || !missiles().empty() || _scene->IsAnythingMoving();
}

void Simulation::Step(double notAfter) {
    const double now = engine::Time::time();
    double step = _options.frameStep;
    if (_options.fastForward && !IsMoving()) {
        double until = std::min(now + _options.longestJump, notAfter);
        if (const std::optional<double> deadline = _scene->NextRoutineDeadline()) {
            until = std::min(until, *deadline);
        }
        // The platform services' callbacks run on their own clock of unscaled seconds.
        if (const std::optional<double> dueIn = engine::ServiceCallbacks::NextDueIn()) {
            until = std::min(until, now + *dueIn * engine::Time::timeScale());
        }
        // A deadline already due (a wait begun this frame) is met by the next frame of any
        // length; a jump shorter than a frame is still a jump.
        if (until > now + _options.frameStep) {
            step = until - now;
            ++_jumps;
        } else if (until > now) {
            step = until - now;
        }
    }
    const double scale = engine::Time::timeScale() > 0.0f ? engine::Time::timeScale() : 1.0;
    auto dt = static_cast<float>(step / scale);
    // Single precision must not land the clock short of the deadline it aims at.
    while (now + static_cast<double>(dt) * scale < now + step) {
        dt = std::nextafter(dt, 2.0f * dt + 1.0f);
    }
    SyncWallClock();
    _scene->Tick(dt);
    ++_frames;
    SyncWallClock();
}

void Simulation::Away(double seconds) {
    _scene->NotifyApplicationPause(true);
    _awaySeconds += seconds;
    SyncWallClock();
    _scene->NotifyApplicationPause(false);
}

void Simulation::Restart() {
    Unload();
    Load();
}

}  // namespace game
