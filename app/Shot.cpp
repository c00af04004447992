// The screenshot's scripted moment, shared by the desktop and the browser.
#include "app/Shot.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/IdleManager.h"
#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/process/StopSignals.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "scene/MainScene.h"
#include "tutorial/TutorialManager.h"
#include "world/DroneRecon.h"
#include "world/Missile.h"

namespace {

bool InView(glm::vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return false;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return screen.z > 0.0f && screen.x > 0.0f && screen.y > 0.0f &&
           screen.x < static_cast<float>(engine::Screen::width()) &&
           screen.y < static_cast<float>(engine::Screen::height());
}

// In the middle of the view, where the HUD's status and button columns leave the world clear.
bool InClearView(glm::vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return false;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    return screen.z > 0.0f && screen.x > 0.25f * width && screen.x < 0.75f * width &&
           screen.y > 0.25f * height && screen.y < 0.78f * height;
}

// Below the status plate (the top fifth of the view).
bool BelowTheStatusPlate(glm::vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    return camera && camera->WorldToScreenPoint(world).y <
                         0.8f * static_cast<float>(engine::Screen::height());
}

// A missile on its way in the clear middle of the view, close behind the marked drone it
// chases, which is in view below the status plate: the moment before a hit.
constexpr float kClosingDistance = 30.0f;
bool MissileClosingInView(const engine::Scene& scene) {
    for (const game::Missile* missile : scene.FindObjectsOfType<game::Missile>()) {
        const engine::GameObject* body = missile->missileVisual.get();
        if (!body || !body->activeInHierarchy() || !InClearView(missile->transform().position())) {
            continue;
        }
        for (const game::DroneRecon* drone : scene.FindObjectsOfType<game::DroneRecon>()) {
            if (drone->targetted() && InView(drone->transform().position()) &&
                BelowTheStatusPlate(drone->transform().position()) &&
                glm::distance(drone->transform().position(), missile->transform().position()) <
                    kClosingDistance) {
                return true;
            }
        }
    }
    return false;
}

// The screenshot run's player taps each recon drone once it has been in view for a moment,
// at its screen position, as a finger would. A drone behind a button or a panel is out of
// sight: a tap there would press the button (and open its panel), not shoot the drone.
constexpr double kReactionSeconds = 0.1;
void TapDronesInView(engine::Scene& scene,
                     std::vector<std::pair<engine::Ref<game::DroneRecon>, double>>& seen) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        return;
    }
    const double now = engine::Time::time();
    std::erase_if(seen, [](const auto& entry) { return !entry.first; });
    for (game::DroneRecon* drone : scene.FindObjectsOfType<game::DroneRecon>()) {
        const glm::vec3 screen = camera->WorldToScreenPoint(drone->transform().position());
        const bool inView = InView(drone->transform().position()) &&
                            engine::EventSystem::RaycastTopmost(scene, glm::vec2(screen)) == nullptr;
        auto found = std::find_if(seen.begin(), seen.end(),
                                  [drone](const auto& entry) { return entry.first == drone; });
        if (drone->targetted() || !inView || drone->distanceTravelled() <= 0.0f) {
            if (found != seen.end() && !inView) {
                seen.erase(found);
            }
            continue;
        }
        if (found == seen.end()) {
            seen.emplace_back(drone, now);
        } else if (now - found->second >= kReactionSeconds) {
            engine::PointerInput& input = engine::PointerInput::Of(scene);
            input.Queue({engine::PointerPhase::Down, 1, glm::vec2(screen)});
            input.Queue({engine::PointerPhase::Up, 1, glm::vec2(screen)});
        }
    }
}

// Leaving and coming back: the pause saves, the resume restores and pays the time away,
// and (once the tutorial is finished) the welcome-back panel slides in.
void ComeBackAfter(engine::Scene& scene, engine::ManualWallClock& clock, double seconds, float dt) {
    scene.NotifyApplicationPause(true);
    clock.Advance(seconds);
    scene.NotifyApplicationPause(false);
    const double until = engine::Time::time() + 1.0;
    while (engine::Time::time() < until) {
        scene.Tick(dt);
    }
}

// Taps the middle of the active button of that name, as a finger would, and lets the
// interface answer for a second. False when the scene has no such control.
bool TapButton(engine::Scene& scene, const char* name, float dt) {
    const engine::GameObject* object = scene.Find(name);
    const auto* rect =
        object ? dynamic_cast<const engine::RectTransform*>(&object->transform()) : nullptr;
    if (!rect) {
        std::fprintf(stderr, "munition-works: --tap: there is no \"%s\" button to tap\n", name);
        return false;
    }
    const engine::PixelRect box = rect->screenRect();
    const glm::vec2 middle{box.x + box.width / 2.0f, box.y + box.height / 2.0f};
    engine::PointerInput& input = engine::PointerInput::Of(scene);
    input.Queue({engine::PointerPhase::Down, 1, middle});
    input.Queue({engine::PointerPhase::Up, 1, middle});
    const double until = engine::Time::time() + 1.0;
    while (engine::Time::time() < until) {
        scene.Tick(dt);
    }
    return true;
}

// The scripted player reads the tutorial's welcome message and taps its OK as soon as it
// can be dismissed, as a finger would.
void DismissWelcome(const game::MainScene& world) {
    game::TutorialManager* tutorial = world.tutorial.get();
    engine::Button* ok = tutorial ? tutorial->initialMessageDismissButton.get() : nullptr;
    if (!ok || !tutorial->initialMessageDismissable()) {
        return;
    }
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&ok->transform())) {
        const engine::PixelRect area = rect->screenRect();
        const glm::vec2 middle{area.x + area.width / 2.0f, area.y + area.height / 2.0f};
        engine::PointerInput& input = engine::PointerInput::Of(ok->scene());
        input.Queue({engine::PointerPhase::Down, 0, middle});
        input.Queue({engine::PointerPhase::Up, 0, middle});
    }
}

}  // namespace

void PlayEarlierSession(const ShotOptions& options) {
    if (options.finishTutorial || options.tapDrones || options.shootDown) {
        // A player back for more: a first session ends with the tutorial finished and
        // saved, so this one starts with everything in its place and drones on the way.
        engine::Scene first;
        game::MainScene earlier = game::MainScene::Build(first);
        first.Tick(static_cast<float>(options.step));
        earlier.tutorial->SetStep(game::TutorialManager::Step::Finished);
        first.NotifyApplicationPause(true);
        first.NotifyApplicationQuit();
    }
}

bool PlayShot(ShotOptions options, engine::ManualWallClock& clock, engine::Scene& scene) {
    bool tapped = true;
    game::MainScene world = game::MainScene::Build(scene, {.captureMode = options.captureMode});
    const auto dt = static_cast<float>(options.step);
    scene.Tick(dt);  // the start-up
    if (options.shootDown) {
        options.tapDrones = true;
    }
    // The scripted player: holds the hire button, as the headless run does.
    world.manager->SpawnWorkersPressed();
    std::vector<std::pair<engine::Ref<game::DroneRecon>, double>> seen;
    const double awayAt = options.awayAt >= 0.0 ? options.awayAt : options.seconds;
    bool cameBack = options.away <= 0.0;
    while (true) {
        if (!cameBack && engine::Time::time() >= awayAt) {
            cameBack = true;
            ComeBackAfter(scene, clock, options.away, dt);
            if (options.collect && !TapButton(scene, "Collect", dt)) {
                tapped = false;
            }
        }
        if (engine::Time::time() >= options.seconds || engine::StopSignals::requested()) {
            break;
        }
        scene.Tick(dt);
        DismissWelcome(world);
        if (options.tapDrones) {
            TapDronesInView(scene, seen);
        }
        if (options.shootDown && MissileClosingInView(scene)) {
            break;
        }
    }
    for (const std::string& button : options.taps) {
        if (!TapButton(scene, button.c_str(), dt)) {
            tapped = false;
        }
    }
    return tapped;
}
