#include "app/simulator/Simulation.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>

#include "core/IdleManager.h"
#include "engine/display/Screen.h"
#include "engine/math/Random.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/ServiceCallbacks.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TextAssets.h"
#include "engine/ui/ScrollRect.h"
#include "services/AdSdkKey.h"
#include "services/LocalServices.h"
#include "world/DroneRecon.h"
#include "world/Missile.h"
#include "world/MissileLauncher.h"

namespace game {

namespace {

// Where the player could see it: in front of the main camera and inside the screen (a
// button over it may still hide it; this says only that it might show).
bool InSight(const engine::Camera& camera, glm::vec3 position) {
    const glm::vec3 screen = camera.WorldToScreenPoint(position);
    return screen.z > 0.0f && screen.x > 0.0f && screen.y > 0.0f &&
           screen.x < static_cast<float>(engine::Screen::width()) &&
           screen.y < static_cast<float>(engine::Screen::height());
}

}  // namespace

Simulation::Simulation(const Options& options)
    : _options(options), _clock(std::make_shared<engine::ManualWallClock>(options.wallClockStart)) {
    engine::Time::SetWallClock(_clock);
    engine::Random::InitState(options.seed);
    std::filesystem::create_directories(_options.dataFolder);
    if (_options.localAdKey) {
        WriteLocalAdKey();
    }
    engine::PlayerStore::Open(_options.dataFolder);
    UseLocalServices(_options.dataFolder);
    engine::NavigationSystem::SetCacheFolder(_options.dataFolder);
    engine::NavigationSystem::SetShippedFolder(engine::TextAssets::root() /
                                               engine::NavigationSystem::kShippedFolderName);
    Load();
}

Simulation::~Simulation() {
    Unload();
    engine::NavigationSystem::SetCacheFolder({});
    engine::NavigationSystem::SetShippedFolder({});
    engine::PlayerStore::Close();
    engine::Time::SetWallClock(nullptr);
}

void Simulation::WriteLocalAdKey() const {
    const std::filesystem::path file = _options.dataFolder / AdSdkKey::kFileName;
    if (std::filesystem::exists(file)) {
        return;
    }
    // The local ad service only checks the key's form; this one is drawn from the run's
    // random number, so each run with the same options writes the same key.
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::mt19937 random(_options.seed);
    std::string key;
    for (int i = 0; i < 86; ++i) {
        key += kLetters[random() % (sizeof kLetters - 1)];
    }
    std::ofstream(file) << key << "\n";
}

void Simulation::Load() {
    _scene = std::make_unique<engine::Scene>();
    _scene->setDrawing(engine::Scene::Drawing::NeverDrawn);
    _world = MainScene::Build(*_scene, _options.scene);
    WatchFlyingThings();
    _scrollViews.clear();
    for (engine::ScrollRect* view : _scene->FindObjectsOfType<engine::ScrollRect>()) {
        _scrollViews.emplace_back(view);
    }
    _adOverlay = _scene->FindObjectOfType<engine::AdOverlay>();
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
    // Drones and missiles fly by their own Update and lists coast by their LateUpdate,
    // which the engine cannot see. A bonus video only counts down: its end is a deadline.
    for (const engine::Ref<engine::ScrollRect>& view : _scrollViews) {
        if (view && view->isActiveAndEnabled() &&
            (view->dragging() || view->velocity() != glm::vec2(0.0f))) {
            return true;
        }
    }
    if (const MissileLauncher* launcher = _world.droneDefence.launcher.get();
        launcher && launcher->IsTurning()) {
        return true;
    }
    // A missile that has exploded only waits for its smoke to clear.
    for (const engine::Ref<Missile>& missile : missiles()) {
        if (!missile->exploded) {
            return true;
        }
    }
    // A drone that nobody has tapped flies a straight line at its speed, and what the game
    // reads of it (a tap where it shows, the end of its flight) falls on frames Step finds
    // ahead: out of sight, it is no motion.
    const engine::Camera* camera = engine::Camera::main();
    for (const engine::Ref<DroneRecon>& drone : drones()) {
        if (!camera || drone->targetted() || drone->distanceTravelled() <= 0.0f ||
            InSight(*camera, drone->transform().position())) {
            return true;
        }
    }
    return _scene->IsAnythingMoving();
}

std::int64_t Simulation::StepsToNextDroneEvent(std::int64_t most) {
    // The drone moves speed * dt along its heading every frame (DroneRecon::Update), so the
    // frame in which it comes into sight, or ends its flight, is found without playing it.
    const engine::Camera* camera = engine::Camera::main();
    const double scale = engine::Time::timeScale() > 0.0f ? engine::Time::timeScale() : 1.0;
    const double scaledFrame = static_cast<double>(static_cast<float>(_options.frameStep)) * scale;
    std::int64_t soonest = most;
    for (const engine::Ref<DroneRecon>& flying : drones()) {
        const DroneRecon& drone = *flying;
        if (!camera || drone.speed <= 0.0f) {
            continue;  // IsMoving plays such a scene frame by frame
        }
        const glm::vec3 from = drone.transform().position();
        const glm::vec3 heading = drone.transform().forward();
        for (std::int64_t k = 1; k < soonest; ++k) {
            const double flown =
                static_cast<double>(drone.speed) * static_cast<double>(k) * scaledFrame;
            if (static_cast<double>(drone.distanceTravelled()) + flown >
                    static_cast<double>(DroneRecon::FlightLength) ||
                InSight(*camera, from + heading * static_cast<float>(flown))) {
                soonest = k;
                break;
            }
        }
    }
    return soonest;
}

void Simulation::Step(double notAfter) {
    // Every frame lasts a whole number of fixed steps, so the frames a fast-forwarded run
    // plays fall on the very moments a run stepping every frame plays: a wait ends, and the
    // player looks, in the same frame in both.
    const auto frame = static_cast<float>(_options.frameStep);
    const double scale = engine::Time::timeScale() > 0.0f ? engine::Time::timeScale() : 1.0;
    const double scaledFrame = static_cast<double>(frame) * scale;
    std::int64_t steps = 1;
    if (_options.fastForward && !IsMoving()) {
        const double now = engine::Time::time();
        double until = std::min(now + _options.longestJump, notAfter);
        if (const std::optional<double> deadline = _scene->NextRoutineDeadline()) {
            until = std::min(until, *deadline);
        }
        // The platform services' callbacks and the video's countdown run on unscaled
        // seconds.
        if (const std::optional<double> dueIn = engine::ServiceCallbacks::NextDueIn()) {
            until = std::min(until, now + *dueIn * scale);
        }
        if (_adOverlay && _adOverlay->showing()) {
            until = std::min(until, now + static_cast<double>(_adOverlay->secondsLeft()) * scale);
        }
        // The first whole step at or after `until`, with the routines' own tolerance, so a
        // deadline that falls on a step is met by that step and not the one after.
        constexpr double kTolerance = 1e-6;
        steps = std::max<std::int64_t>(
            1, static_cast<std::int64_t>(std::ceil((until - now - kTolerance) / scaledFrame)));
        // A drone out of sight: its first frame in sight, or its last, is played as a deadline.
        if (steps > 1) {
            steps = StepsToNextDroneEvent(steps);
        }
        if (steps > 1) {
            ++_jumps;
        }
    }
    SyncWallClock();
    if (steps > 1) {
        // The idle stretch in one frame that ends a step short of the deadline, where
        // nothing is due and nothing moves; then the deadline's own frame of one step, so
        // that what it starts (a tween, a walk) moves by one step, as when every frame is
        // played.
        _scene->Tick(static_cast<float>(static_cast<double>(steps - 1) * frame));
        ++_frames;
        SyncWallClock();
    }
    _scene->Tick(frame);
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
