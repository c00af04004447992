#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/IdleNumber.h"
#include "engine/scene/Ref.h"
#include "tutorial/TutorialManager.h"

namespace engine {
class Component;
class GameObject;
class RectTransform;
class Scene;
class ScrollRect;
class Transform;
}  // namespace engine

namespace game {

class DroneRecon;
class MainScene;
class PacingReport;
class Simulation;

// A player for the simulator that acts only as a person at the screen can: taps and holds
// at the middle of the real buttons' rectangles on the screen, and taps on drones where
// the main camera shows them. It reads the game's state to decide (what is affordable,
// what a row costs) but never calls the game to act. Actions whose control the scene does
// not have are skipped and listed in the report.
//
// Strategies:
//   greedy  buys the cheapest affordable thing, hires whenever there is room
//   saver   as greedy with credits, but keeps its gold for boosts only
//   rusher  upgrades the munition the moment the valuation allows, else as greedy
//   idler   plays as greedy for a minute, then leaves the game for a few hours (pause,
//           the wall clock moved, resume), to be paid offline earnings
// The player's own choices (reaction times, ties) come from its seed.
class ScriptedPlayer {
public:
    enum class Strategy { Greedy, Saver, Rusher, Idler };
    static std::optional<Strategy> StrategyNamed(std::string_view name);
    static const char* NameOf(Strategy strategy);

    struct Options {
        Strategy strategy = Strategy::Greedy;
        unsigned seed = 1;
        // Seconds between two looks at the shop.
        double lookSeconds = 1.0;
        // Seconds a drone is on screen before the player taps it.
        double reactionSeconds = 0.5;
        // The player hires once the tent's pool is this full (0 to 1), or when the hires
        // would fill every factory.
        double hireAtPoolFill = 0.6;
        // How long a player other than the rusher keeps buying once the next munition is
        // within reach, before it upgrades.
        double spendBeforeUpgradeSeconds = 60.0;
        // Seconds between the taps of one purchase (a panel opening, a row, closing).
        double gestureSeconds = 0.5;
        // The idler's visits: this long in the game, then this long away.
        double sessionSeconds = 60.0;
        double awaySeconds = 3.0 * 3600.0;
        // Seconds of play between two samples of the economy in the report.
        double sampleSeconds = 10.0;
        // Told every action the player takes, with the played seconds; none by default.
        std::function<void(double, const std::string&)> trace;
    };

    ScriptedPlayer(Simulation& simulation, PacingReport& report, const Options& options);

    // Plays until `seconds` have passed since the player began: played time, plus the
    // time away for the idler.
    void Play(double seconds);
    // Seconds since the player began, played and away.
    double elapsed() const;

    // After every frame of the simulation: bookkeeping, then the due gestures and looks.
    void AfterFrame();
    // The scene time of the player's next look or gesture (the simulation never jumps
    // past it).
    double nextWake() const;

private:
    struct Gesture {
        double at = 0.0;  // scene seconds
        std::function<void()> act;
    };
    // A thing the screen offers to buy and the taps that buy it.
    struct Offer {
        std::string what;
        bool gold = false;
        IdleNumber cost = IdleNumber(0);
        std::function<void()> buy;  // queues the gestures
    };

    engine::Scene& scene() const;
    void Look();
    void WatchDrones();
    std::vector<Offer> ReadShop();
    bool Choose(std::vector<Offer>& offers);

    MainScene& world() const;
    // The actions; each says whether it started something.
    bool Hire();
    bool UpgradeMunition();
    bool VisitVault();
    bool WatchOffer();
    bool CollectAchievement();
    // The scroll view a row lives in, if any.
    static const engine::ScrollRect* ScrollViewAbove(const engine::Transform& transform);
    // A drag through the list that brings the control into the middle part of its view.
    void DragIntoView(const engine::Ref<engine::ScrollRect>& view,
                      const engine::Ref<engine::Component>& control);
    // Taps `open`, then `control` in the panel once it has slid in, then the panel's close
    // button unless the control closed it.
    template <class Control>
    void ThroughPanel(const engine::Component* open, const engine::Component* panel,
                      engine::Ref<Control> control, const char* what);

    // Fingers. A tap is a down and an up at the middle of the rectangle in one frame; a
    // press holds the hire finger down until Release.
    void Tap(const engine::RectTransform& rect, int finger = 0);
    void Press(const engine::RectTransform& rect);
    void Release();
    void After(double seconds, std::function<void()> act);
    // The control's rectangle while it shows on the screen; nullptr when it is hidden, and
    // also (noting `what` in the report) when the scene does not have it.
    const engine::RectTransform* Shown(const engine::Component* control, const char* what);
    const engine::RectTransform* Shown(const engine::GameObject* object, const char* what);
    // The first object of this name below `root`, as Shown.
    const engine::RectTransform* Descendant(const engine::GameObject& root, std::string_view name,
                                            const char* what);
    const engine::RectTransform* Missing(const char* what);
    void Trace(const std::string& action) const;

    Simulation& _simulation;
    PacingReport& _report;
    Options _options;
    std::mt19937 _random;
    std::vector<Gesture> _gestures;
    double _nextLook = 0.0;
    double _upgradeOpenSince = -1.0;  // scene time the next munition came within reach
    double _nextSample = 0.0;
    double _sessionEnds = 0.0;
    double _awaySeconds = 0.0;
    bool _holding = false;
    glm::vec2 _heldAt{0.0f};
    int _lastSaveFrame = -1;
    int _lastMunitionLevel = 0;
    int _dronesAtStart = 0;
    TutorialManager::Step _lastTutorialStep = TutorialManager::Step::Unstarted;

    struct SeenDrone {
        engine::Ref<DroneRecon> drone;
        double onScreenSince = -1.0;
        double reaction = 0.5;
    };
    std::vector<SeenDrone> _drones;
};

}  // namespace game
