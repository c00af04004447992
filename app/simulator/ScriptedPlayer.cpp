#include "app/simulator/ScriptedPlayer.h"

#include <algorithm>

#include "app/simulator/PacingReport.h"
#include "app/simulator/Simulation.h"
#include "core/IdleManager.h"
#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "world/DroneRecon.h"

namespace game {

namespace {

// One finger works the interface, another taps drones, so a held button stays held.
constexpr int kInterfaceFinger = 0;
constexpr int kWorldFinger = 1;

bool OnScreen(glm::vec2 point) {
    return point.x > 0.0f && point.y > 0.0f &&
           point.x < static_cast<float>(engine::Screen::width()) &&
           point.y < static_cast<float>(engine::Screen::height());
}

glm::vec2 Middle(const engine::RectTransform& rect) {
    const engine::PixelRect area = rect.screenRect();
    return {area.x + area.width / 2.0f, area.y + area.height / 2.0f};
}

}  // namespace

std::optional<ScriptedPlayer::Strategy> ScriptedPlayer::StrategyNamed(std::string_view name) {
    for (Strategy strategy :
         {Strategy::Greedy, Strategy::Saver, Strategy::Rusher, Strategy::Idler}) {
        if (name == NameOf(strategy)) {
            return strategy;
        }
    }
    return std::nullopt;
}

const char* ScriptedPlayer::NameOf(Strategy strategy) {
    switch (strategy) {
        case Strategy::Greedy:
            return "greedy";
        case Strategy::Saver:
            return "saver";
        case Strategy::Rusher:
            return "rusher";
        case Strategy::Idler:
            return "idler";
    }
    return "greedy";
}

ScriptedPlayer::ScriptedPlayer(Simulation& simulation, PacingReport& report, const Options& options)
    : _simulation(simulation), _report(report), _options(options), _random(options.seed) {
    _report.strategy = NameOf(options.strategy);
    _report.seed = options.seed;
    const double now = engine::Time::time();
    _nextLook = now;
    _sessionEnds = now + options.sessionSeconds;
    if (const IdleManager* manager = IdleManager::instance()) {
        _lastSaveFrame = manager->savedPlayerStateOnFrame;
        _lastMunitionLevel = manager->munitionLevel;
        _dronesAtStart = manager->dronesKilled;
    }
}

engine::Scene& ScriptedPlayer::scene() const {
    return _simulation.scene();
}

double ScriptedPlayer::elapsed() const {
    return _simulation.playedSeconds() + _awaySeconds;
}

double ScriptedPlayer::nextWake() const {
    double wake = std::min(_nextLook, _nextSample);
    for (const Gesture& gesture : _gestures) {
        wake = std::min(wake, gesture.at);
    }
    return wake;
}

void ScriptedPlayer::Play(double seconds) {
    _report.Record(_simulation.playedSeconds(), *IdleManager::instance());
    while (elapsed() < seconds) {
        const double left = seconds - elapsed();
        _simulation.Step(std::min(nextWake(), engine::Time::time() + left));
        AfterFrame();
        if (_options.strategy == Strategy::Idler && engine::Time::time() >= _sessionEnds &&
            elapsed() < seconds) {
            // Leaving: nothing stays held, then the game is closed for a while.
            Release();
            _gestures.clear();
            const double away = std::min(_options.awaySeconds, seconds - elapsed());
            _simulation.Away(away);
            _awaySeconds += away;
            _sessionEnds = engine::Time::time() + _options.sessionSeconds;
            _nextLook = engine::Time::time();
        }
    }
    _report.Finish(_simulation.playedSeconds());
    _report.Record(_simulation.playedSeconds(), *IdleManager::instance());
    if (const IdleManager* manager = IdleManager::instance()) {
        _report.dronesShot = manager->dronesKilled - _dronesAtStart;
        if (manager->gameDataAchievements) {
            _report.achievementsInTable =
                static_cast<int>(manager->gameDataAchievements->items.size());
            _report.achievementsUnlocked = 0;
            _report.achievementsCollected = 0;
            for (const auto& item : manager->gameDataAchievements->items) {
                _report.achievementsUnlocked += item->unlocked ? 1 : 0;
                _report.achievementsCollected += item->collected ? 1 : 0;
            }
        }
    }
    _report.simulatedSeconds = elapsed();
    _report.frames = _simulation.frames();
    _report.jumps = _simulation.jumps();
}

void ScriptedPlayer::AfterFrame() {
    const IdleManager* manager = IdleManager::instance();
    if (!manager) {
        return;
    }
    if (manager->savedPlayerStateOnFrame != _lastSaveFrame) {
        _lastSaveFrame = manager->savedPlayerStateOnFrame;
        ++_report.savesMade;
    }
    if (manager->munitionLevel > _lastMunitionLevel) {
        _lastMunitionLevel = manager->munitionLevel;
        _report.upgrades.push_back({manager->munitionLevel, _simulation.playedSeconds()});
    }
    const double now = engine::Time::time();
    if (now >= _nextSample) {
        _report.Record(_simulation.playedSeconds(), *manager);
        _nextSample = now + _options.sampleSeconds;
    }
    WatchDrones();
    // Gestures due now; one may queue more, which wait for their own time.
    std::vector<Gesture> due;
    for (auto it = _gestures.begin(); it != _gestures.end();) {
        if (it->at <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = _gestures.erase(it);
        } else {
            ++it;
        }
    }
    for (Gesture& gesture : due) {
        gesture.act();
    }
    if (now >= _nextLook && _gestures.empty()) {
        Look();
        _nextLook = now + _options.lookSeconds;
    }
}

void ScriptedPlayer::Look() {
    std::vector<Offer> offers = ReadShop();
    std::vector<Offer*> affordable;
    const IdleManager& manager = *IdleManager::instance();
    for (Offer& offer : offers) {
        const bool can = offer.gold ? IdleNumber(manager.goldCredits) >= offer.cost
                                    : manager.credits && manager.credits->current() >= offer.cost;
        if (can) {
            affordable.push_back(&offer);
        }
    }
    _report.Affordable(_simulation.playedSeconds(), !affordable.empty());
    if (affordable.empty()) {
        return;
    }
    std::vector<Offer> choices;
    for (Offer* offer : affordable) {
        choices.push_back(std::move(*offer));
    }
    Choose(choices);
}

bool ScriptedPlayer::Choose(std::vector<Offer>& offers) {
    // Credits first, cheapest first; the saver never spends gold on anything but boosts
    // (its gold offers are only boosts, see ReadShop). Ties go by the seed.
    std::shuffle(offers.begin(), offers.end(), _random);
    std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
        if (a.gold != b.gold) {
            return !a.gold;
        }
        return a.cost < b.cost;
    });
    offers.front().buy();
    ++_report.purchases;
    return true;
}

std::vector<ScriptedPlayer::Offer> ScriptedPlayer::ReadShop() {
    // The panels' rows come with the panels; until the scene has them, nothing is offered.
    return {};
}

void ScriptedPlayer::WatchDrones() {
    const engine::Camera* camera = engine::Camera::main();
    const double now = engine::Time::time();
    std::erase_if(_drones, [](const SeenDrone& seen) { return !seen.drone; });
    for (DroneRecon* drone : scene().FindObjectsOfType<DroneRecon>()) {
        auto found = std::find_if(_drones.begin(), _drones.end(),
                                  [drone](const SeenDrone& s) { return s.drone == drone; });
        if (found == _drones.end()) {
            std::uniform_real_distribution<double> spread(0.75, 1.5);
            _drones.push_back({drone, -1.0, _options.reactionSeconds * spread(_random)});
            found = _drones.end() - 1;
        }
        SeenDrone& seen = *found;
        // A drone spawned this frame starts behind its spawn point next frame.
        if (drone->targetted() || !camera || drone->distanceTravelled() <= 0.0f) {
            continue;
        }
        const glm::vec3 screen = camera->WorldToScreenPoint(drone->transform().position());
        if (screen.z <= 0.0f || !OnScreen(glm::vec2(screen))) {
            seen.onScreenSince = -1.0;
        } else if (seen.onScreenSince < 0.0) {
            seen.onScreenSince = now;
        } else if (now - seen.onScreenSince >= seen.reaction) {
            engine::PointerInput& input = engine::PointerInput::Of(scene());
            input.Queue({engine::PointerPhase::Down, kWorldFinger, glm::vec2(screen)});
            input.Queue({engine::PointerPhase::Up, kWorldFinger, glm::vec2(screen)});
            seen.onScreenSince = now;  // a miss is tried again after another reaction
        }
    }
}

void ScriptedPlayer::Tap(const engine::RectTransform& rect) {
    const glm::vec2 at = Middle(rect);
    engine::PointerInput& input = engine::PointerInput::Of(scene());
    input.Queue({engine::PointerPhase::Down, kInterfaceFinger, at});
    input.Queue({engine::PointerPhase::Up, kInterfaceFinger, at});
}

void ScriptedPlayer::TapNamed(std::string_view name) {
    if (const engine::RectTransform* rect = Control(name)) {
        Tap(*rect);
    }
}

void ScriptedPlayer::Press(const engine::RectTransform& rect) {
    Release();
    _heldAt = Middle(rect);
    engine::PointerInput::Of(scene()).Queue(
        {engine::PointerPhase::Down, kInterfaceFinger, _heldAt});
    _holding = true;
}

void ScriptedPlayer::Release() {
    if (!_holding) {
        return;
    }
    engine::PointerInput::Of(scene()).Queue({engine::PointerPhase::Up, kInterfaceFinger, _heldAt});
    _holding = false;
}

void ScriptedPlayer::After(double seconds, std::function<void()> act) {
    _gestures.push_back({engine::Time::time() + seconds, std::move(act)});
}

const engine::RectTransform* ScriptedPlayer::Control(std::string_view name) {
    const engine::GameObject* object = scene().Find(name);
    const auto* rect =
        object ? dynamic_cast<const engine::RectTransform*>(&object->transform()) : nullptr;
    if (!rect || !OnScreen(Middle(*rect))) {
        const std::string missing(name);
        auto& list = _report.missingControls;
        if (std::find(list.begin(), list.end(), missing) == list.end()) {
            list.push_back(missing);
        }
        return nullptr;
    }
    return rect;
}

}  // namespace game
