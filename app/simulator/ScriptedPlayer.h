#pragma once

#include <functional>
#include <limits>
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
//   rusher  as greedy until the next munition is within reach (half its threshold), then
//           buys only what raises the valuation, and upgrades the moment it allows
//   idler   plays as greedy for a minute, then leaves the game for a few hours (pause,
//           the wall clock moved, resume), to be paid offline earnings
//   casual  plays like a person (see Options::Casual): in visits of 10 to 20 minutes a
//           few hours apart, shopping every few minutes, tapping about half the drones
//           after a reaction time, a few bonus videos an hour, now and then leaving a
//           panel open for a while
// The player's own choices (reaction times, ties, visits) come from its seed.
class ScriptedPlayer {
public:
    enum class Strategy { Greedy, Saver, Rusher, Idler, Casual };
    static std::optional<Strategy> StrategyNamed(std::string_view name);
    static const char* NameOf(Strategy strategy);

    struct Options {
        // The strategy's own defaults: casual's habits, the idler's visits.
        static Options For(Strategy strategy);

        Strategy strategy = Strategy::Greedy;
        unsigned seed = 1;
        // Seconds between two looks at the screen (the offers, the hire button; the report
        // notes at each whether anything could be bought).
        double lookSeconds = 1.0;
        // Seconds between two visits to the shop, on average (each gap is drawn from half to
        // one and a half times it); at a visit the player buys until nothing is left it can
        // afford. 0: every look.
        double shopSeconds = 0.0;
        // Seconds a drone is on screen before the player taps it (each drone's reaction is
        // drawn from 0.75 to 1.5 times it).
        double reactionSeconds = 0.5;
        // The part of the drones in open sky the player taps at all (decided once a drone).
        double dronesTapped = 1.0;
        // Bonus videos the player accepts within any hour of play.
        int videosPerHour = 1000;
        // The chance that a panel opened to buy stays open a while after the purchase, and
        // how long (drawn from the range, seconds).
        double lingerChance = 0.0;
        double lingerShortest = 20.0;
        double lingerLongest = 60.0;
        // The player hires once the tent's pool is this full (0 to 1), or when the hires
        // would fill every factory.
        double hireAtPoolFill = 0.6;
        // How long a player other than the rusher keeps buying once the next munition is
        // within reach, before it upgrades.
        double spendBeforeUpgradeSeconds = 60.0;
        // Seconds between the taps of one purchase (a panel opening, a row, closing).
        double gestureSeconds = 0.5;
        // Play in visits (the idler always does): this long in the game, then this long away,
        // each drawn up to the longest when that is longer. False: one long visit.
        bool visits = false;
        double sessionSeconds = 60.0;
        double sessionLongest = 0.0;
        double awaySeconds = 3.0 * 3600.0;
        double awayLongest = 0.0;
        // The rusher buys only what raises the valuation once it has this part of the next
        // threshold.
        double rushFrom = 0.5;
        // Play stops after this many seconds in the game, whatever the time away.
        double maxPlayedSeconds = std::numeric_limits<double>::infinity();
        // Seconds of play between two samples of the economy in the report.
        double sampleSeconds = 10.0;
        // Told every action the player takes, with the played seconds; none by default.
        std::function<void(double, const std::string&)> trace;
    };

    ScriptedPlayer(Simulation& simulation, PacingReport& report, const Options& options);

    // Plays until `seconds` have passed since the player began: played time, plus the
    // time away for the idler. With `untilMunition`, stops once that munition (or the
    // ladder's last, if it has fewer) is reached.
    void Play(double seconds, int untilMunition = -1);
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
        // Buying it raises the valuation (capacity, exporter value, a valuation boost).
        bool raisesValuation = false;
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
    // A draw from [lowest, highest].
    double Draw(double lowest, double highest);

    std::vector<Gesture> _gestures;
    double _nextLook = 0.0;
    double _nextShop = 0.0;  // scene time of the next visit to the shop
    double _takeOffEnds = 0.0;  // a munition upgrade's take-off is watched to its end
    bool _shopping = false;  // buying until nothing is left, at a visit to the shop
    std::vector<double> _videosAt;  // played seconds of the videos accepted
    // Controls a panel did not bring into reach (a row a drag could not bring into view),
    // and the scene time until which an achievement's is left alone.
    std::vector<std::pair<const engine::Component*, double>> _unreachable;
    bool Unreachable(const engine::Component* control);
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
        bool tapped = true;  // the player taps this one at all
    };
    std::vector<SeenDrone> _drones;
};

}  // namespace game
