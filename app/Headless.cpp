// The headless game: builds the world, plays it at a fixed step with no window, and prints
// what happened. The scripted player holds the hire button for the whole run, taps every
// recon drone that crosses the view, and buys the first research project and the first
// boost through their panels' buttons once it can pay for them.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/OptionChecks.h"
#include "app/RestoreLastGood.h"
#include "core/IdleManager.h"
#include "data/GameDataTables.h"
#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/math/Random.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/process/StopSignals.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TextAssets.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "scene/MainScene.h"
#include "services/LocalServices.h"
#include "tutorial/TutorialManager.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIBoostItem.h"
#include "ui/UIFactoriesPanel.h"
#include "ui/UIFactoryItem.h"
#include "ui/UIOptionsPanel.h"
#include "ui/UIPanel.h"
#include "ui/UIResearchItem.h"
#include "world/DroneRecon.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

namespace {

// The folder of the player's data under the XDG data home.
constexpr const char* kApplicationName = "munition-works";

void PrintTables(const game::IdleManager& manager) {
    std::printf(
        "Tables: %zu research, %zu factory levels, %zu boosts, %zu munitions, "
        "%zu achievements\n",
        manager.gameDataResearch->items.size(), manager.gameDataFactories->items.size(),
        manager.gameDataBoosts->items.size(), manager.gameDataMunitions->items.size(),
        manager.gameDataAchievements->items.size());
}

void PrintState(const game::MainScene& world) {
    const game::IdleManager& manager = *world.manager;
    // The HUD's credits counter, as the player reads it.
    const std::string shown = world.creditsText ? world.creditsText->text() : std::string();
    std::printf(
        "%7.2f s  pool %5.2f  walking %3lld  workers %4lld  rate %s/sec  credits %s"
        "  HUD \"%s\"\n",
        engine::Time::time(), static_cast<double>(world.tent->workers.current()),
        static_cast<long long>(manager.GetWorkersCountIncludingWalking() -
                               manager.GetWorkersCount()),
        static_cast<long long>(manager.GetWorkersCount()),
        manager.credits->rateOfChange().GetAsString().c_str(),
        manager.credits->current().GetAsString().c_str(), shown.c_str());
}

// The scripted player's eye for drones: a drone that has been on screen for a moment is
// tapped at its screen position through the main camera, as a finger would.
class DroneSpotter {
public:
    static constexpr double ReactionSeconds = 0.5;

    int spawned = 0;
    int tapped = 0;

    // After each frame.
    void Watch(engine::Scene& scene) {
        const engine::Camera* camera = engine::Camera::main();
        const double now = engine::Time::time();
        for (game::DroneRecon* drone : scene.FindObjectsOfType<game::DroneRecon>()) {
            Seen& seen = Find(drone);
            if (drone->targetted()) {
                tapped += seen.tapped ? 0 : 1;
                seen.tapped = true;
                continue;
            }
            // A drone spawned this frame starts behind its spawn point next frame.
            if (!camera || drone->distanceTravelled() <= 0.0f) {
                continue;
            }
            const glm::vec3 screen = camera->WorldToScreenPoint(drone->transform().position());
            const bool onScreen = screen.z > 0.0f && screen.x > 0.0f && screen.y > 0.0f &&
                                  screen.x < engine::Screen::width() &&
                                  screen.y < engine::Screen::height();
            if (!onScreen) {
                seen.onScreenSince = -1.0;
            } else if (seen.onScreenSince < 0.0) {
                seen.onScreenSince = now;
            } else if (now - seen.onScreenSince >= ReactionSeconds) {
                engine::PointerInput& input = engine::PointerInput::Of(scene);
                input.Queue({engine::PointerPhase::Down, 1, glm::vec2(screen)});
                input.Queue({engine::PointerPhase::Up, 1, glm::vec2(screen)});
            }
        }
        std::erase_if(_seen, [](const Seen& s) { return !s.drone; });
    }

private:
    struct Seen {
        engine::Ref<game::DroneRecon> drone;
        double onScreenSince = -1.0;
        bool tapped = false;
    };
    Seen& Find(game::DroneRecon* drone) {
        for (Seen& seen : _seen) {
            if (seen.drone == drone) {
                return seen;
            }
        }
        ++spawned;
        return _seen.emplace_back(Seen{drone});
    }
    std::vector<Seen> _seen;
};

// The scripted player's finger on an interface control: a tap at the middle of its screen
// rectangle. A control the tutorial keeps slid off the screen is clicked through its own
// click event instead, as nothing else can reach it.
void TapControl(engine::Scene& scene, engine::Button& control, float dt) {
    const auto& rect = static_cast<const engine::RectTransform&>(control.transform());
    const engine::PixelRect area = rect.screenRect();
    const glm::vec2 centre{area.x + area.width / 2.0f, area.y + area.height / 2.0f};
    if (engine::PixelRect{0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                          static_cast<float>(engine::Screen::height())}
            .Contains(centre)) {
        engine::PointerInput& input = engine::PointerInput::Of(scene);
        input.Queue({engine::PointerPhase::Down, 2, centre});
        input.Queue({engine::PointerPhase::Up, 2, centre});
    } else {
        control.onClick().Raise();
    }
    scene.Tick(dt);
}

// Opens the factories panel from the HUD and taps the buy button of the first factory the
// player can afford; closes the panel again. Prints what it bought.
void BuyFactoryLevel(engine::Scene& scene, game::MainScene& world, float dt) {
    game::FactoryPanels& panels = world.factoryPanels;
    TapControl(scene, *panels.factoriesButton, dt);
    for (double waited = 0.0; waited < game::UIPanel::tweenTime + 0.1; waited += dt) {
        scene.Tick(dt);
    }
    for (engine::Transform* child : world.manager->factoryContentView->children()) {
        auto* row = child->gameObject().GetComponent<game::UIFactoryItem>();
        if (!row || !row->costButtonObject->activeSelf() || !row->costButton->interactable()) {
            continue;
        }
        const std::string title = row->titleText->text();
        const std::string cost = row->costText->text();
        const int level = row->factory()->level;
        TapControl(scene, *row->costButton, dt);
        if (row->factory()->level > level) {
            std::printf("Bought %s for factory %d through the factories panel, for %s credits.\n",
                        title.c_str(), row->factory()->number, cost.c_str());
        } else {
            std::printf("The factories panel's buy button bought nothing.\n");
        }
        break;
    }
    panels.factoriesPanel->ClosePressed();
}

// The scripted player's part in the tutorial: it taps the welcome message's button as soon
// as the message can be dismissed (the hire button is held all along), and the run prints
// each step of the tutorial as it enters it.
class TutorialFollower {
public:
    explicit TutorialFollower(const game::MainScene& world) : _world(world) {
        _entered = game::TutorialManager::OnStepEntered.Subscribe([this] { PrintStep(); });
    }
    ~TutorialFollower() { game::TutorialManager::OnStepEntered.Unsubscribe(_entered); }

    void PrintStep() const {
        if (const game::TutorialManager* tutorial = _world.tutorial.get()) {
            std::printf("%7.2f s  tutorial step %s\n", engine::Time::time(),
                        game::TutorialManager::StepName(tutorial->step()).c_str());
        }
    }

    void Frame(engine::Scene& scene, game::MainScene& world, float dt) {
        game::TutorialManager* tutorial = world.tutorial.get();
        if (!tutorial) {
            return;
        }
        // A tap on the welcome message's OK button, through the input like a finger's.
        if (engine::Button* ok = tutorial->initialMessageDismissButton.get();
            ok && tutorial->initialMessageDismissable()) {
            TapControl(scene, *ok, dt);
        }
        BuildWhenFull(scene, world, dt);
    }

    // With every place taken, it builds or levels a factory through the factories panel as
    // soon as it can afford the cheapest level.
    static void BuildWhenFull(engine::Scene& scene, game::MainScene& world, float dt) {
        game::IdleManager& manager = *world.manager;
        if (!manager.credits || !manager.gameDataFactories ||
            !world.factoryPanels.factoriesButton ||
            manager.GetWorkersCountIncludingWalking() < manager.GetFactoryCapacity()) {
            return;
        }
        const auto& rows = manager.gameDataFactories->items;
        game::Factory* cheapest = nullptr;
        game::IdleNumber cheapestCost(0);
        for (const auto& ref : world.factories) {
            game::Factory* factory = ref.get();
            const auto next = static_cast<std::size_t>(factory ? factory->level + 1 : 0);
            if (!factory || next >= rows.size() ||
                static_cast<std::size_t>(factory->number) >= rows[next]->costs.size()) {
                continue;
            }
            const game::IdleNumber cost =
                rows[next]->costs[static_cast<std::size_t>(factory->number)] /
                game::IdleNumber(manager.factoryCostSavings);
            if (!cheapest || cost < cheapestCost) {
                cheapest = factory;
                cheapestCost = cost;
            }
        }
        if (cheapest && manager.credits->current() >= cheapestCost) {
            std::printf("%7.2f s  ", engine::Time::time());
            BuyFactoryLevel(scene, world, dt);
        }
    }

private:
    const game::MainScene& _world;
    engine::Event::Subscription _entered;
};

// A tap at the middle of a control's rectangle on the screen, as a player's finger would.
void Tap(engine::Scene& scene, const engine::Component& control) {
    const auto& rect = static_cast<const engine::RectTransform&>(control.transform());
    const engine::PixelRect area = rect.screenRect();
    const glm::vec2 middle{area.x + area.width / 2.0f, area.y + area.height / 2.0f};
    engine::PointerInput::Of(scene).Queue({engine::PointerPhase::Down, 0, middle});
    engine::PointerInput::Of(scene).Queue({engine::PointerPhase::Up, 0, middle});
}

template <class Row>
Row* FirstRow(const engine::Ref<engine::RectTransform>& content) {
    for (engine::Transform* child : content->children()) {
        if (Row* row = child->gameObject().GetComponent<Row>()) {
            return row;
        }
    }
    return nullptr;
}

// Opens a panel, waits for it to slide in, taps a row's cost button and closes the panel
// again, and says what the purchase brought; the scripted player tries each purchase once.
template <class Row>
void BuyThroughPanel(engine::Scene& scene, const engine::Button& open, const engine::Button& close,
                     Row& row, float dt) {
    const auto runFor = [&scene, dt](double seconds) {
        const double end = engine::Time::time() + seconds;
        do {
            scene.Tick(dt);
        } while (engine::Time::time() < end);
    };
    const int levelBefore = row.item()->currentLevel;
    Tap(scene, open);
    runFor(game::UIPanel::tweenTime + 0.1);
    Tap(scene, *row.costButton);
    scene.Tick(dt);
    Tap(scene, close);
    runFor(game::UIPanel::tweenTime + 0.1);
    if (row.item()->currentLevel == levelBefore) {
        std::printf("%7.2f s  the panel did not sell \"%s\"\n", engine::Time::time(),
                    row.item()->title.c_str());
        return;
    }
    std::printf("%7.2f s  bought \"%s\" level %d through its panel: %s\n", engine::Time::time(),
                row.item()->title.c_str(), row.item()->currentLevel, row.bonusText->text().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Munition Works, headless"};
    double seconds = 20.0;
    double step = 1.0 / 60.0;
    std::string assets;
    unsigned seed = 1;
    int giftGold = 0;
    std::string dataDir;
    app.add_option("--seconds", seconds, "Simulated seconds to run")
        ->check(checks::Seconds(0.0, checks::kLongestTime));
    bool restoreLastGood = false;
    app.add_option("--step", step, "Seconds per frame, from 0.0001 to 1")
        ->check(checks::Seconds(checks::kShortestStep, checks::kLongestStep));
    app.add_option("--assets", assets, "Folder of the game's assets (default: next to the program)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--seed", seed, "Seed of the random source")->check(checks::Seed());
    bool finishTutorial = false;
    app.add_flag("--finish-tutorial", finishTutorial,
                 "Play as if the tutorial were finished (it is saved so on leaving)");
    bool buyFactory = false;
    app.add_flag("--buy-factory", buyFactory,
                 "At the end, give the player ten million credits (a developer shortcut of the "
                 "options) and buy a factory level through the factories panel's buttons");
    app.add_option("--data-dir", dataDir,
                   "Folder of the player's saved game (default: MW_DATA_DIR, else the XDG data "
                   "folder)")
        ->check(checks::NotEmpty());
    app.add_flag(std::string(engine::PlayerStore::kRestoreOption), restoreLastGood,
                 "Replace a damaged saved game with its last good copy (kept from the last start "
                 "that read it) before starting; the damaged file is kept beside it");
    bool forceRestore = false;
    app.add_flag(std::string(engine::PlayerStore::kForceRestoreOption), forceRestore,
                 "With --restore-last-good: go back to the last good copy even though the "
                 "saved game opens (the game refuses what it holds, or the player wants the "
                 "older game); the replaced file is kept beside it")
        ->needs(std::string(engine::PlayerStore::kRestoreOption));
    app.add_option("--gift-gold", giftGold,
                   "Gold given to the player at the start, so the scripted player can buy a "
                   "boost (a developer shortcut; it is saved with the game)")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    // A shutdown, Ctrl+C or a closed terminal ends the run as its end does: saved.
    engine::StopSignals::Install();
    if (!assets.empty()) {
        engine::TextAssets::SetRoot(assets);
    }
    engine::Random::InitState(seed);
    try {
        // The tables first: faulty ones stop the run before the data folder, the store, the
        // navigation mesh or the services' files are made.
        game::GameDataTables::Load(game::MainScene::Options{}.factoryCount);
        engine::SetDataFolderOverride(dataDir);
        if (restoreLastGood) {
            app::RestoreLastGood(kApplicationName, forceRestore);
        }
        const engine::KeyValueStore& store =
            engine::PlayerStore::OpenInDataFolder(kApplicationName);
        std::printf("Saved game: %s\n", store.file().string().c_str());
        game::UseLocalServices(store.file().parent_path());
        // The built navigation mesh is kept beside the save, so later starts load it.
        engine::NavigationSystem::SetCacheFolder(store.file().parent_path());
        // The mesh made at build time, shipped with the assets: a first start loads it too.
        engine::NavigationSystem::SetShippedFolder(engine::TextAssets::root() /
                                                   engine::NavigationSystem::kShippedFolderName);
        engine::Scene scene;
        game::MainScene world = game::MainScene::Build(scene);
        const auto dt = static_cast<float>(step);
        TutorialFollower tutorialFollower(world);
        scene.Tick(dt);  // the start-up
        PrintTables(*world.manager);
        if (finishTutorial) {
            world.tutorial->SetStep(game::TutorialManager::Step::Finished);
        }
        DroneSpotter spotter;
        const int killedBefore = world.manager->dronesKilled;

        if (giftGold > 0) {
            world.manager->AwardGoldCredits(giftGold);
        }

        auto* research = FirstRow<game::UIResearchItem>(world.upgradePanels.researchContent);
        auto* boost = FirstRow<game::UIBoostItem>(world.upgradePanels.boostContent);
        bool researchBought = research == nullptr;
        bool boostBought = boost == nullptr;
        world.manager->SpawnWorkersPressed();
        double nextReport = 0.0;
        while (engine::Time::time() < seconds && !engine::StopSignals::requested()) {
            if (engine::Time::time() >= nextReport) {
                PrintState(world);
                nextReport += 1.0;
            }
            tutorialFollower.Frame(scene, world, dt);
            if (!researchBought && !research->item()->IsComplete() &&
                world.manager->credits->current() >= research->item()->currentCost()) {
                researchBought = true;
                BuyThroughPanel(scene, *world.upgradePanels.researchButton,
                                *world.upgradePanels.researchClose, *research, dt);
            }
            if (!boostBought && world.manager->goldCredits >= boost->item()->costs.front()) {
                boostBought = true;
                BuyThroughPanel(scene, *world.upgradePanels.boostsButton,
                                *world.upgradePanels.boostsClose, *boost, dt);
            }
            scene.Tick(dt);
            spotter.Watch(scene);
        }
        world.manager->SpawnWorkersReleased();
        PrintState(world);
        if (world.tutorial->IsFinished()) {
            std::printf("Drones: %d spawned, %d tapped, %d shot down.\n", spotter.spawned,
                        spotter.tapped, world.manager->dronesKilled - killedBefore);
        } else {
            std::printf("Drones: none until the tutorial is finished (--finish-tutorial).\n");
        }
        if (engine::StopSignals::requested()) {
            std::printf("Stopped by %s: saving and leaving.\n",
                        engine::StopSignals::receivedName());
        } else if (buyFactory) {
            world.servicePanels.optionsPanel->CheatAddSoft();
            BuyFactoryLevel(scene, world, dt);
        }
        std::printf("Ran %d frames, %.2f simulated seconds.\n", engine::Time::frameCount(),
                    engine::Time::time());
        // Leaving the game: the pause saves, the quit after it falls in the same frame.
        scene.NotifyApplicationPause(true);
        scene.NotifyApplicationQuit();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "munition-works-headless: %s\n", error.what());
        engine::PlayerStore::Close();
        return 1;
    }
    engine::PlayerStore::Close();
    return 0;
}
