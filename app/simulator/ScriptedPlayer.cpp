#include "app/simulator/ScriptedPlayer.h"

#include <algorithm>

#include "app/simulator/PacingReport.h"
#include "app/simulator/Simulation.h"
#include "core/IdleManager.h"
#include "data/BoostType.h"
#include "data/GoldVault.h"
#include "data/MunitionItem.h"
#include "data/ResearchEffect.h"
#include "data/ResearchEffectType.h"
#include "data/ResearchItem.h"
#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/process/StopSignals.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "scene/MainScene.h"
#include "tutorial/TutorialManager.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIAchievementItem.h"
#include "ui/UIAchievementsPanel.h"
#include "ui/UIBoostItem.h"
#include "ui/UIBoostsPanel.h"
#include "ui/UIFactoriesPanel.h"
#include "ui/UIFactoryItem.h"
#include "ui/UIGoldVaultPanel.h"
#include "ui/UIMunitionsPanel.h"
#include "ui/UIOfflineEarnings.h"
#include "ui/UIResearchItem.h"
#include "ui/UIResearchPanel.h"
#include "world/DroneRecon.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

namespace game {

namespace {

// One finger taps the interface, one holds the hire button, one taps drones.
constexpr int kInterfaceFinger = 0;
// A finger of its own lets drones be tapped while the hire button is still held down by the other
// one.
constexpr int kWorldFinger = 1;
constexpr int kHoldFinger = 2;
// How long a bonus video plays (the local ad service's default), and a moment more.
constexpr double kVideoSeconds = 16.0;
// A drag through a list, from the press to the lift.
constexpr double kDragSeconds = 0.4;
// The munition upgrade's take-off, and a moment more.
constexpr double kTakeOffSeconds = 4.0;

// The edges themselves count as off the screen, so a point at x = 0 or at x = width is rejected.
bool OnScreen(glm::vec2 point) {
    return point.x > 0.0f && point.y > 0.0f &&
           point.x < static_cast<float>(engine::Screen::width()) &&
           point.y < static_cast<float>(engine::Screen::height());
}

// Both the visibility test in Shown and the taps use this point, so a control that is partly on
// the screen can be tapped only if its middle is on it. A rectangle at x = 100 with width 50 gives
// x = 125.
glm::vec2 Middle(const engine::RectTransform& rect) {
    const engine::PixelRect area = rect.screenRect();
    return {area.x + area.width / 2.0f, area.y + area.height / 2.0f};
}

}  // namespace

std::optional<ScriptedPlayer::Strategy> ScriptedPlayer::StrategyNamed(std::string_view name) {
    for (Strategy strategy : {Strategy::Greedy, Strategy::Saver, Strategy::Rusher,
                              Strategy::Idler, Strategy::Casual}) {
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
        case Strategy::Casual:
            return "casual";
    }
    return "greedy";
}

ScriptedPlayer::Options ScriptedPlayer::Options::For(Strategy strategy) {
    Options options;
    options.strategy = strategy;
    if (strategy == Strategy::Idler) {
        options.visits = true;
    }
    if (strategy == Strategy::Casual) {
        // Someone playing on a phone in a spare moment, not at a desk with the game in view:
        // - a visit lasts 10 to 20 minutes (a break, a bus ride), and the next comes 2 to 6
        //   hours later, so a day holds three to six visits and the hours away are paid as
        //   offline earnings (up to eight hours);
        // - the shop is opened about every two and a half minutes (75 s to 225 s apart), and
        //   then everything affordable is bought, cheapest first; nobody watches the prices
        //   every second;
        // - the hire button is on the main screen: it is tapped once the tent is nearly full;
        // - a drone is noticed 1.1 to 2.3 s after it comes into open sky, and only about half
        //   of them are tapped at all (the others pass while the player looks elsewhere);
        // - at most three bonus videos an hour: a video takes a quarter of a minute of a
        //   visit, and people skip most offers;
        // - one panel in seven is left open for 20 s to a minute (reading, distracted).
        options.visits = true;
        options.sessionSeconds = 10.0 * 60.0;
        options.sessionLongest = 20.0 * 60.0;
        options.awaySeconds = 2.0 * 3600.0;
        options.awayLongest = 6.0 * 3600.0;
        options.shopSeconds = 150.0;
        options.hireAtPoolFill = 0.9;
        options.reactionSeconds = 1.5;
        options.dronesTapped = 0.5;
        options.videosPerHour = 3;
        options.lingerChance = 1.0 / 7.0;
    }
    return options;
}

double ScriptedPlayer::Draw(double lowest, double highest) {
    if (!(highest > lowest)) {
        return lowest;
    }
    return std::uniform_real_distribution<double>(lowest, highest)(_random);
}

ScriptedPlayer::ScriptedPlayer(Simulation& simulation, PacingReport& report, const Options& options)
    : _simulation(simulation), _report(report), _options(options), _random(options.seed) {
    _report.strategy = NameOf(options.strategy);
    _report.seed = options.seed;
    const double now = engine::Time::time();
    _nextLook = now;
    _nextShop = now;
    _sessionEnds = now + Draw(options.sessionSeconds, options.sessionLongest);
    if (const IdleManager* manager = IdleManager::instance()) {
        _lastSaveFrame = manager->savedPlayerStateOnFrame;
        _lastMunitionLevel = manager->munitionLevel;
        _dronesAtStart = manager->dronesKilled;
    }
}

engine::Scene& ScriptedPlayer::scene() const {
    return _simulation.scene();
}

MainScene& ScriptedPlayer::world() const {
    return _simulation.world();
}

// Time away counts toward the length of the run but not toward the times in the report: 60 s
// played and 10800 s away give 10860 here, while samples and traces are stamped with 60.
double ScriptedPlayer::elapsed() const {
    return _simulation.playedSeconds() + _awaySeconds;
}

double ScriptedPlayer::nextWake() const {
    // Samples are taken in whatever frame comes at or after their time: a frame played only
    // for a sample would be a frame a game of another length does not play.
    double wake = _nextLook;
    for (const Gesture& gesture : _gestures) {
        wake = std::min(wake, gesture.at);
    }
    return wake;
}

void ScriptedPlayer::Play(double seconds, int untilMunition) {
    // Beyond the ladder means its last munition.
    if (const IdleManager* manager = IdleManager::instance();
        manager && manager->gameDataMunitions && untilMunition >= 0) {
        untilMunition = std::min(untilMunition,
                                 static_cast<int>(manager->gameDataMunitions->items.size()) - 1);
    }
    _report.Account(_simulation.playedSeconds(), *IdleManager::instance());
    _report.Record(_simulation.playedSeconds(), *IdleManager::instance());
    // A stop signal ends the play where it is; the simulation then saves as at the end.
    while (elapsed() < seconds && !engine::StopSignals::requested() &&
           _simulation.playedSeconds() < _options.maxPlayedSeconds &&
           (untilMunition < 0 || IdleManager::instance()->munitionLevel < untilMunition)) {
        const double left = seconds - elapsed();
        _simulation.Step(std::min(nextWake(), engine::Time::time() + left));
        AfterFrame();
        // Leaving once the last purchase is done and its panel closed, with nothing held;
        // then the game is closed for a while.
        if ((_options.visits || _options.strategy == Strategy::Idler) &&
            engine::Time::time() >= _sessionEnds && engine::Time::time() >= _takeOffEnds &&
            _gestures.empty() && !_holding && elapsed() < seconds) {
            const double away = std::min(Draw(_options.awaySeconds, _options.awayLongest),
                                         seconds - elapsed());
            _simulation.Away(away);
            _awaySeconds += away;
            _sessionEnds =
                engine::Time::time() + Draw(_options.sessionSeconds, _options.sessionLongest);
            _nextLook = engine::Time::time();
            _nextShop = engine::Time::time();  // a visit begins with a look at the shop
        }
    }
    _report.Finish(_simulation.playedSeconds());
    _report.Record(_simulation.playedSeconds(), *IdleManager::instance());
    if (const IdleManager* manager = IdleManager::instance()) {
        _report.dronesShot = manager->dronesKilled - _dronesAtStart;
        if (manager->gameDataAchievements) {
            _report.munitionsInTable = manager->gameDataMunitions
                                           ? static_cast<int>(manager->gameDataMunitions->items.size())
                                           : 0;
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
    _report.playedSeconds = _simulation.playedSeconds();
    _report.frames = _simulation.frames();
    _report.jumps = _simulation.jumps();
}

void ScriptedPlayer::AfterFrame() {
    const IdleManager* manager = IdleManager::instance();
    if (!manager) {
        return;
    }
    _report.Account(_simulation.playedSeconds(), *manager);
    if (manager->savedPlayerStateOnFrame != _lastSaveFrame) {
        _lastSaveFrame = manager->savedPlayerStateOnFrame;
        ++_report.savesMade;
    }
    if (manager->munitionLevel > _lastMunitionLevel) {
        _lastMunitionLevel = manager->munitionLevel;
        _report.upgrades.push_back({manager->munitionLevel, _simulation.playedSeconds()});
    }
    if (const TutorialManager* tutorial = world().tutorial.get()) {
        if (tutorial->step() != _lastTutorialStep) {
            _lastTutorialStep = tutorial->step();
            Trace("tutorial: " + TutorialManager::StepName(_lastTutorialStep));
        }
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
        _nextLook = now + _options.lookSeconds;
        Look();  // may look again later than that
    }
}

void ScriptedPlayer::Look() {
    const IdleManager& manager = *IdleManager::instance();
    MainScene& world = _simulation.world();
    // What is on the screen first: the welcome message, the offline earnings, an offer.
    if (const TutorialManager* tutorial = world.tutorial.get()) {
        if (tutorial->step() == TutorialManager::Step::InitialMessage) {
            if (tutorial->initialMessageDismissable()) {
                if (const engine::RectTransform* dismiss =
                        Shown(tutorial->initialMessageDismissButton.get(), "welcome dismiss")) {
                    Tap(*dismiss);
                    Trace("dismisses the welcome message");
                }
            }
            return;
        }
    }
    if (world.offlineEarnings && world.offlineEarnings->gameObject().activeInHierarchy()) {
        if (const engine::RectTransform* collect =
                Descendant(world.offlineEarnings->gameObject(), "Collect", "offline collect")) {
            Tap(*collect);
            Trace("collects the offline earnings");
        }
        return;
    }
    const double now = engine::Time::time();
    // The offer shows on the main screen; the vault and the achievements wait for a visit
    // to the shop.
    if (WatchOffer()) {
        return;
    }
    const bool shopVisit = _shopping || now >= _nextShop;
    if (shopVisit && (VisitVault() || CollectAchievement())) {
        _shopping = true;
        return;
    }

    std::vector<Offer> offers = ReadShop();
    std::vector<Offer> affordable;
    for (Offer& offer : offers) {
        const bool can = offer.gold ? IdleNumber(manager.goldCredits) >= offer.cost
                                    : manager.credits && manager.credits->current() >= offer.cost;
        if (can) {
            affordable.push_back(std::move(offer));
        }
    }
    _report.Affordable(_simulation.playedSeconds(), !affordable.empty());

    // The rusher upgrades the moment the valuation allows; the others spend what they can
    // for a while first, and upgrade at once when nothing is left to buy. The casual player
    // upgrades at a visit to the shop.
    const MunitionItem* next = manager.GetNextMunitionItem();
    const bool canUpgrade = next && manager.valuation >= next->upgrade;
    if (!canUpgrade) {
        _upgradeOpenSince = -1.0;
    } else if (_upgradeOpenSince < 0.0) {
        _upgradeOpenSince = now;
    }
    const bool upgradeNow =
        canUpgrade &&
        (_options.strategy == Strategy::Rusher || affordable.empty() ||
         _options.strategy == Strategy::Casual ||
         now - _upgradeOpenSince >= _options.spendBeforeUpgradeSeconds);
    if (upgradeNow && shopVisit && UpgradeMunition()) {
        _shopping = false;
        _nextShop = now + Draw(0.5 * _options.shopSeconds, 1.5 * _options.shopSeconds);
        return;
    }
    if (Hire()) {
        return;
    }
    // Within reach of the next munition, the rusher buys only what brings it closer.
    if (_options.strategy == Strategy::Rusher && next &&
        manager.valuation >= next->upgrade * _options.rushFrom) {
        std::erase_if(affordable, [](const Offer& offer) { return !offer.raisesValuation; });
    }
    if (!shopVisit) {
        return;
    }
    if (affordable.empty()) {
        // Bought out: the next visit comes a few minutes later.
        _shopping = false;
        _nextShop = now + Draw(0.5 * _options.shopSeconds, 1.5 * _options.shopSeconds);
        return;
    }
    _shopping = true;
    Choose(affordable);
}

// The list must not be empty, since its front is bought. The shuffle draws from the same generator
// as the drone reaction times, so a change in how often this runs also changes those for a given
// seed.
bool ScriptedPlayer::Choose(std::vector<Offer>& offers) {
    // Credits first, cheapest first. Ties are broken by the player's own random draw.
    std::shuffle(offers.begin(), offers.end(), _random);
    // The stable sort keeps the shuffled order among equal offers, which is what makes the draw
    // decide ties. Any credit offer comes before any gold offer, whatever the two costs.
    std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
        if (a.gold != b.gold) {
            return !a.gold;
        }
        return a.cost < b.cost;
    });
    Trace("buys " + offers.front().what + " for " + offers.front().cost.GetAsString() +
          (offers.front().gold ? " gold" : " credits"));
    offers.front().buy();
    return true;
}

std::vector<ScriptedPlayer::Offer> ScriptedPlayer::ReadShop() {
    std::vector<Offer> offers;
    const IdleManager& manager = *IdleManager::instance();
    // The factories panel: one row per factory, read whether the panel is open or not (the
    // player remembers the prices), bought by opening the panel and tapping the row.
    if (const engine::RectTransform* rows = manager.factoryContentView.get()) {
        for (engine::Transform* child : rows->children()) {
            const UIFactoryItem* row = child->gameObject().GetComponent<UIFactoryItem>();
            if (!row || !row->factory() || row->IsFactoryFullyLevelledUp() || !row->costButton) {
                continue;
            }
            if (!Shown(world().factoryPanels.factoriesButton.get(), "factories button")) {
                break;  // the panel cannot be opened now
            }
            engine::Ref<PressAndHoldButton> button = row->costButton;
            offers.push_back({"factory " + std::to_string(row->factory()->number), false, true,
                              row->NextFactoryCost(), [this, button] {
                                  ThroughPanel(this->world().factoryPanels.factoriesButton.get(),
                                               this->world().factoryPanels.factoriesPanel.get(),
                                               button, "factories button");
                              }});
        }
    }
    // The research panel: credits.
    if (const engine::RectTransform* rows = manager.researchContentView.get()) {
        const UpgradePanels& panels = world().upgradePanels;
        if (Shown(panels.researchButton.get(), "research button")) {
            for (engine::Transform* child : rows->children()) {
                const UIResearchItem* row = child->gameObject().GetComponent<UIResearchItem>();
                if (!row || !row->item() || row->item()->IsComplete() || !row->costButton) {
                    continue;
                }
                engine::Ref<engine::Button> button = row->costButton;
                const ResearchItem& item = *row->item();
                const bool raises = (item.effect == ResearchEffect::Factory &&
                                     item.type == ResearchEffectType::Capacity) ||
                                    (item.effect == ResearchEffect::Exporter &&
                                     item.type == ResearchEffectType::Value);
                offers.push_back({"research \"" + row->item()->title + "\"", false, raises,
                                  row->item()->currentCost(), [this, button] {
                                      ThroughPanel(this->world().upgradePanels.researchButton.get(),
                                                   this->world().upgradePanels.researchPanel.get(),
                                                   button, "research button");
                                  }});
            }
        }
    }
    // The boosts panel: gold. The saver keeps its gold for the dearest boost on offer.
    if (const engine::RectTransform* rows = manager.boostContentView.get()) {
        const UpgradePanels& panels = world().upgradePanels;
        std::vector<Offer> boosts;
        if (Shown(panels.boostsButton.get(), "boosts button")) {
            for (engine::Transform* child : rows->children()) {
                const UIBoostItem* row = child->gameObject().GetComponent<UIBoostItem>();
                if (!row || !row->item() || row->IsBoostItemFullyLevelledUp() || !row->costButton) {
                    continue;
                }
                engine::Ref<engine::Button> button = row->costButton;
                boosts.push_back({"boost \"" + row->item()->title + "\"", true,
                                  row->item()->type == BoostType::Valuation ||
                                      row->item()->type == BoostType::FactoryAdd,
                                  IdleNumber(row->item()->currentCost()), [this, button] {
                                      ThroughPanel(this->world().upgradePanels.boostsButton.get(),
                                                   this->world().upgradePanels.boostsPanel.get(),
                                                   button, "boosts button");
                                  }});
            }
        }
        if (_options.strategy == Strategy::Saver && !boosts.empty()) {
            auto dearest =
                std::max_element(boosts.begin(), boosts.end(),
                                 [](const Offer& a, const Offer& b) { return a.cost < b.cost; });
            offers.push_back(std::move(*dearest));
        } else {
            for (Offer& boost : boosts) {
                offers.push_back(std::move(boost));
            }
        }
    }
    return offers;
}

bool ScriptedPlayer::Unreachable(const engine::Component* control) {
    const double now = engine::Time::time();
    std::erase_if(_unreachable, [now](const auto& entry) { return entry.second <= now; });
    return std::any_of(_unreachable.begin(), _unreachable.end(),
                       [control](const auto& entry) { return entry.first == control; });
}

bool ScriptedPlayer::CollectAchievement() {
    const IdleManager& manager = *IdleManager::instance();
    const engine::RectTransform* rows = manager.achievementContentView.get();
    const UpgradePanels& panels = world().upgradePanels;
    if (!rows || !Shown(panels.achievementsButton.get(), "achievements button")) {
        return false;
    }
    for (engine::Transform* child : rows->children()) {
        const UIAchievementItem* row = child->gameObject().GetComponent<UIAchievementItem>();
        if (row && row->Item() && row->Item()->unlocked && !row->Item()->collected &&
            row->collectButton && !Unreachable(row->collectButton.get())) {
            Trace("collects the achievement \"" + row->Item()->title + "\"");
            ThroughPanel(panels.achievementsButton.get(), panels.achievementsPanel.get(),
                         row->collectButton, "achievements button");
            return true;
        }
    }
    return false;
}

// Hires the smaller of the free places and the whole workers waiting, with one tap or one timed
// hold. The hold ends through a queued gesture, which also keeps further looks away until the
// finger is up.
bool ScriptedPlayer::Hire() {
    const MainScene& world = _simulation.world();
    const IdleManager& manager = *IdleManager::instance();
    const Recruitment* tent = world.tent.get();
    if (!tent) {
        return false;
    }
    // Workers still walking to a factory already take a place. Without them in the count the
    // player would hire more than fit.
    const std::int64_t room =
        manager.GetFactoryCapacity() - manager.GetWorkersCountIncludingWalking();
    // The cast drops the fraction, so a pool of 7.9 offers 7 workers.
    const auto pool = static_cast<std::int64_t>(static_cast<double>(tent->workers.current()));
    // With room for 20, 8 in the pool and a fill of 0.4, the player waits, since 8 is below 20 and
    // 0.4 below the default 0.6. With 25 in the pool it hires 20 at any fill, because that fills
    // the factories.
    const std::int64_t hires = std::min(room, pool);
    // Workers are hired in batches, as a player comes back to a filling tent: when the
    // batch fills the factories, or the tent is full enough.
    if (hires < 1 || (hires < room && tent->fill() < _options.hireAtPoolFill)) {
        return false;
    }
    const engine::RectTransform* button =
        Shown(world.factoryPanels.hireButton.get(), "hire button");
    if (!button) {
        return false;
    }
    Trace("hires " + std::to_string(hires));
    if (hires == 1) {
        Tap(*button, kHoldFinger);
        return true;
    }
    // The first hire comes with the press, the others at the held rate.
    Press(*button);
    // At least 1, so that the division below cannot be by zero.
    const double rate = std::max(1, manager.workersPerSecondWhenHeld);
    // The first hire is taken off because the press makes it, and 0.05 s is added so the last one
    // is not cut short. For 11 hires at 5 a second the hold lasts 10 / 5 + 0.05 = 2.05 s.
    After(static_cast<double>(hires - 1) / rate + 0.05, [this] { Release(); });
    return true;
}

bool ScriptedPlayer::UpgradeMunition() {
    const MainScene& world = _simulation.world();
    const UIMunitionsPanel* panel = world.factoryPanels.munitionsPanel.get();
    if (!panel || !Shown(world.factoryPanels.munitionsButton.get(), "munitions button")) {
        return false;
    }
    Trace("upgrades the munition");
    ThroughPanel(world.factoryPanels.munitionsButton.get(), panel, panel->upgradeButton,
                 "munitions button");
    // The take-off plays before the new munition starts; the player watches it.
    _nextLook = engine::Time::time() + 2.0 * _options.gestureSeconds + kTakeOffSeconds;
    // Nobody leaves in the middle of it (and a tap on Upgrade during it starts it again).
    _takeOffEnds = _nextLook;
    return true;
}

bool ScriptedPlayer::VisitVault() {
    const MainScene& world = _simulation.world();
    const GoldVault* vault = world.vault.get();
    const UIGoldVaultPanel* panel = world.factoryPanels.vaultPanel.get();
    if (!vault || !panel || !vault->IsFull()) {
        return false;
    }
    Trace("opens the full vault");
    ThroughPanel(world.factoryPanels.vaultButton.get(), panel, panel->openButton, "vault button");
    return true;
}

bool ScriptedPlayer::WatchOffer() {
    const MainScene& world = _simulation.world();
    const engine::Button* offer = world.servicePanels.rvButton.get();
    if (!offer || !offer->gameObject().activeInHierarchy()) {
        return false;
    }
    // Only so many videos an hour: the offer is left alone once the hour's are watched.
    const double played = _simulation.playedSeconds();
    std::erase_if(_videosAt, [played](double at) { return at <= played - 3600.0; });
    if (static_cast<int>(_videosAt.size()) >= _options.videosPerHour) {
        return false;
    }
    const engine::RectTransform* rect = Shown(offer, "offer button");
    if (!rect) {
        return false;
    }
    _videosAt.push_back(played);
    Tap(*rect);
    engine::Ref<engine::Button> watch = world.servicePanels.watchButton;
    After(_options.gestureSeconds, [this, watch] {
        if (const engine::RectTransform* button = Shown(watch.get(), "watch button")) {
            Tap(*button);
            Trace("watches a bonus video");
            ++_report.videosWatched;
        }
    });
    // The video plays; the player waits for its end before it looks again.
    _nextLook = engine::Time::time() + _options.gestureSeconds + kVideoSeconds;
    return true;
}

template <class Control>
void ScriptedPlayer::ThroughPanel(const engine::Component* open, const engine::Component* panel,
                                  engine::Ref<Control> control, const char* what) {
    const engine::RectTransform* opener = Shown(open, what);
    if (!opener) {
        Trace(std::string("cannot reach the ") + what);
        return;
    }
    Tap(*opener);
    engine::Ref<engine::GameObject> panelObject;
    if (panel) {
        panelObject = &panel->gameObject();
    }
    double at = _options.gestureSeconds;
    // A row below or above the visible part of a list is dragged into view first.
    if (control) {
        if (const engine::ScrollRect* list = ScrollViewAbove(control->transform())) {
            engine::Ref<engine::ScrollRect> view = const_cast<engine::ScrollRect*>(list);
            After(at, [this, view, control] { DragIntoView(view, control); });
            at += kDragSeconds + _options.gestureSeconds;
        }
    }
    After(at, [this, control] {
        if (const engine::RectTransform* rect = Shown(control.get(), "panel control")) {
            Tap(*rect);
            ++_report.purchases;
        } else {
            // A list that keeps its place is dragged on at the next try; the achievements
            // panel sorts its rows again each time it opens, so a row it could not bring
            // into view is left for a while (see CollectAchievement).
            Trace("cannot reach the control in the panel");
            _unreachable.emplace_back(control.get(), engine::Time::time() + 600.0);
        }
    });
    // Now and then the panel stays open a while after the purchase.
    double linger = 0.0;
    if (_options.lingerChance > 0.0 && Draw(0.0, 1.0) < _options.lingerChance) {
        linger = Draw(_options.lingerShortest, _options.lingerLongest);
        Trace("leaves the panel open for " + ClockText(linger));
    }
    // The player looks again once the panel has gone.
    _nextLook = std::max(_nextLook,
                         engine::Time::time() + at + linger + 2.0 * _options.gestureSeconds);
    // Closing, unless the control closed the panel itself.
    After(at + linger + _options.gestureSeconds, [this, panelObject] {
        if (panelObject && panelObject->activeInHierarchy()) {
            if (const engine::RectTransform* close = Descendant(*panelObject, "Close", "close")) {
                Tap(*close);
            }
        }
    });
}

// Climbs from the parent upward, so the nearest enclosing view is returned and a scroll view on
// the object itself is not considered.
const engine::ScrollRect* ScriptedPlayer::ScrollViewAbove(const engine::Transform& transform) {
    for (const engine::Transform* at = transform.parent(); at; at = at->parent()) {
        if (const auto* view = at->gameObject().GetComponent<engine::ScrollRect>()) {
            return view;
        }
    }
    return nullptr;
}

void ScriptedPlayer::DragIntoView(const engine::Ref<engine::ScrollRect>& view,
                                  const engine::Ref<engine::Component>& control) {
    if (!view || !control || !view->viewport()) {
        return;
    }
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&control->transform());
    if (!rect) {
        return;
    }
    const engine::PixelRect area = view->viewport()->screenRect();
    const glm::vec2 middle = Middle(*view->viewport());
    const float rowY = Middle(*rect).y;
    // The middle 60% of the view counts as in view. For a viewport at y = 100 with height 500,
    // that is between 200 and 500.
    if (rowY > area.y + 0.2f * area.height && rowY < area.y + 0.8f * area.height) {
        return;  // in view already
    }
    // The pointer moves the content along with it: up brings a lower row up. The finger
    // goes past the event system's threshold first, moves in even steps a frame apart,
    // and rests before it lifts, so that the list does not coast.
    const float distance = std::clamp(middle.y - rowY, -0.8f * area.height, 0.8f * area.height);
    // The stroke is centred on the viewport, and with its length limited to 0.8 of the height it
    // begins and ends inside. For a middle at 350 and a row at 50, the distance is 300 and the
    // finger goes from 200 to 500.
    const glm::vec2 from = middle - glm::vec2(0.0f, distance / 2.0f);
    engine::PointerInput& input = engine::PointerInput::Of(scene());
    input.Queue({engine::PointerPhase::Down, kInterfaceFinger, from});
    constexpr int kMoves = 8;
    const double frame = _simulation.options().frameStep;
    for (int i = 1; i <= kMoves; ++i) {
        const glm::vec2 to = from + glm::vec2(0.0f, distance * static_cast<float>(i) / kMoves);
        // Each target is worked out now and captured by value, so later steps follow a straight
        // line even while the row itself moves with the content.
        After(frame * i, [this, to] {
            engine::PointerInput::Of(scene()).Queue(
                {engine::PointerPhase::Drag, kInterfaceFinger, to});
        });
    }
    const glm::vec2 end = from + glm::vec2(0.0f, distance);
    // The end point is sent again just before the lift. With a frame step of 0.02 s the eight
    // moves end at 0.16 s, and the finger then rests for 0.24 s.
    After(kDragSeconds, [this, end] {
        engine::PointerInput::Of(scene()).Queue(
            {engine::PointerPhase::Drag, kInterfaceFinger, end});
        engine::PointerInput::Of(scene()).Queue({engine::PointerPhase::Up, kInterfaceFinger, end});
    });
}

void ScriptedPlayer::WatchDrones() {
    const engine::Camera* camera = engine::Camera::main();
    const double now = engine::Time::time();
    std::erase_if(_drones, [](const SeenDrone& seen) { return !seen.drone; });
    for (const engine::Ref<DroneRecon>& flying : _simulation.drones()) {
        DroneRecon* drone = flying.get();
        auto found = std::find_if(_drones.begin(), _drones.end(),
                                  [drone](const SeenDrone& s) { return s.drone == drone; });
        if (found == _drones.end()) {
            const double reaction = _options.reactionSeconds * Draw(0.75, 1.5);
            const bool tapped = _options.dronesTapped >= 1.0 || Draw(0.0, 1.0) < _options.dronesTapped;
            _drones.push_back({drone, -1.0, reaction, tapped});
            found = _drones.end() - 1;
        }
        SeenDrone& seen = *found;
        // A drone spawned this frame starts behind its spawn point next frame.
        if (!seen.tapped || drone->targetted() || !camera || drone->distanceTravelled() <= 0.0f) {
            continue;
        }
        const glm::vec3 screen = camera->WorldToScreenPoint(drone->transform().position());
        // A drone behind a button or a panel is out of sight: a tap there would press the
        // button, not shoot the drone.
        if (screen.z <= 0.0f || !OnScreen(glm::vec2(screen)) ||
            engine::EventSystem::RaycastTopmost(scene(), glm::vec2(screen)) != nullptr) {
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

// Makes no check of its own: callers pass a rectangle that Shown has accepted in the same call.
void ScriptedPlayer::Tap(const engine::RectTransform& rect, int finger) {
    const glm::vec2 at = Middle(rect);
    engine::PointerInput& input = engine::PointerInput::Of(scene());
    input.Queue({engine::PointerPhase::Down, finger, at});
    input.Queue({engine::PointerPhase::Up, finger, at});
}

// Any earlier hold is lifted first, so the hold finger never gets a second press without a release
// between. The point is kept because Release has to lift there, even if the button has moved or
// vanished by then.
void ScriptedPlayer::Press(const engine::RectTransform& rect) {
    Release();
    _heldAt = Middle(rect);
    engine::PointerInput::Of(scene()).Queue({engine::PointerPhase::Down, kHoldFinger, _heldAt});
    _holding = true;
}

// Does nothing when no button is held, which lets Press call it every time.
void ScriptedPlayer::Release() {
    if (!_holding) {
        return;
    }
    engine::PointerInput::Of(scene()).Queue({engine::PointerPhase::Up, kHoldFinger, _heldAt});
    _holding = false;
}

// The delay counts from the scene time of the call. An action queued by another gesture runs in a
// later frame at the earliest, even with a delay of zero, because the due ones have already been
// picked out.
void ScriptedPlayer::After(double seconds, std::function<void()> act) {
    _gestures.push_back({engine::Time::time() + seconds, std::move(act)});
}

const engine::RectTransform* ScriptedPlayer::Shown(const engine::Component* control,
                                                   const char* what) {
    return control ? Shown(&control->gameObject(), what) : Missing(what);
}

// Tells two failures apart, though both return nullptr: an object that is absent or has no
// RectTransform is noted in the report, while one that is merely hidden or off the screen is not.
const engine::RectTransform* ScriptedPlayer::Shown(const engine::GameObject* object,
                                                   const char* what) {
    const auto* rect =
        object ? dynamic_cast<const engine::RectTransform*>(&object->transform()) : nullptr;
    if (!rect) {
        return Missing(what);
    }
    // A control that is hidden or slid off the screen cannot be touched; that is no fault.
    if (!object->activeInHierarchy() || !OnScreen(Middle(*rect))) {
        return nullptr;
    }
    return rect;
}

// Searches depth first with an explicit stack. Children are pushed in order and taken from the
// back, so among several objects of the same name one under a later sibling is found first. The
// root itself never matches, and the search ends at the first match even if that one is hidden.
const engine::RectTransform* ScriptedPlayer::Descendant(const engine::GameObject& root,
                                                        std::string_view name, const char* what) {
    std::vector<const engine::Transform*> open{&root.transform()};
    while (!open.empty()) {
        const engine::Transform* at = open.back();
        open.pop_back();
        if (at->gameObject().name() == name && at != &root.transform()) {
            return Shown(&at->gameObject(), what);
        }
        for (const engine::Transform* child : at->children()) {
            open.push_back(child);
        }
    }
    return Missing(what);
}

// Stamped with played time, so the time away does not show in the trace.
void ScriptedPlayer::Trace(const std::string& action) const {
    if (_options.trace) {
        _options.trace(_simulation.playedSeconds(), action);
    }
}

// Each name is listed once however often the control is looked for, and it stays listed if the
// control turns up later. The null result lets callers note and return in one statement.
const engine::RectTransform* ScriptedPlayer::Missing(const char* what) {
    auto& list = _report.missingControls;
    if (std::find(list.begin(), list.end(), what) == list.end()) {
        list.emplace_back(what);
    }
    return nullptr;
}

}  // namespace game
