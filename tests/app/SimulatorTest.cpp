#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/simulator/PacingReport.h"
#include "app/simulator/ScriptedPlayer.h"
#include "app/simulator/Simulation.h"
#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/display/Screen.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/TempFolder.h"
#include "engine/storage/TextAssets.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "scene/MainScene.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIOptionsPanel.h"
#include "world/DroneRecon.h"

using game::PacingReport;
using game::ScriptedPlayer;
using game::Simulation;
using testing::HasSubstr;

namespace {

// A short ladder of five munitions on tables otherwise like the shipped ones (factories
// three times as big), so that a greedy player climbs it within a few simulated minutes.
std::filesystem::path ShortLadderAssets() {
    return std::filesystem::path(__FILE__).parent_path() / "assets";
}

// What is left of one run once its simulation is gone: the player's report and the number of
// frames the simulation played.
struct Played {
    PacingReport report;
    std::int64_t frames = 0;
};

// Plays one new game for the given simulated seconds and returns its result. Every call gets a
// temporary folder of its own, so a game saved by one run cannot be picked up by the next and two
// runs start alike.
Played PlayGreedy(double seconds, bool fastForward, const std::filesystem::path& assets) {
    const TempFolder folder;
    engine::TextAssets::SetRoot(assets);
    Played played;
    {
        // The inner block ends the player, the simulation and the log capture, in that order,
        // while the asset root and the data folder are still in place. The report lives outside
        // the block because the player writes into it by reference.
        engine::ScopedLogCapture quiet;
        Simulation::Options options;
        options.fastForward = fastForward;
        options.dataFolder = folder.path();
        options.scene.factoryCount = 6;
        Simulation simulation(options);
        ScriptedPlayer::Options player;
        ScriptedPlayer greedy(simulation, played.report, player);
        greedy.Play(seconds);
        // Copied here because the simulation does not outlive the block.
        played.frames = simulation.frames();
    }
    engine::TextAssets::SetRoot({});
    return played;
}

// Returns the whole file as text. A file that cannot be opened gives an empty string, so a missing
// output shows up as a failed comparison in the caller.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// A person taps a drone where it shows. Behind the options button a tap would press the
// button instead (the panel then covered the screen, and drones went unshot for hours).
TEST(ScriptedPlayer, TapsADroneInOpenSkyButNotBehindAButton) {
    const TempFolder folder;
    engine::ScopedLogCapture quiet;
    Simulation::Options options;
    options.dataFolder = folder.path();
    Simulation simulation(options);
    // A game whose tutorial was finished before: every button in its place.
    simulation.world().tutorial->SetStep(game::TutorialManager::Step::Finished);
    // The restart follows SetStep so that the game comes up with the tutorial already finished.
    // The world is asked for again after it, not kept from before.
    simulation.Restart();
    game::MainScene& world = simulation.world();
    PacingReport report;
    ScriptedPlayer greedy(simulation, report, ScriptedPlayer::Options{});
    greedy.Play(2.0);

    // A drone that hangs (nearly) still where the camera shows it at a screen point.
    game::IdleManager& manager = *game::IdleManager::instance();
    const engine::Ref<game::DroneRecon> drone =
        manager.droneReconTemplate.Build(simulation.scene());
    ASSERT_NE(drone, nullptr);
    drone->speed = 1e-3f;
    // Play takes the moment to stop at, counted from the start, not a duration; hence the elapsed
    // time is added on each call.
    greedy.Play(greedy.elapsed() + 0.1);  // its start puts it behind the spawn point
    // Puts the drone 30 units along the camera's ray through the screen point. The ASSERT leaves
    // just this lambda when it fails, so the test itself would carry on.
    const auto placeAt = [&](glm::vec2 screenPoint) {
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        drone->transform().setPosition(camera->ScreenPointToRay(screenPoint).GetPoint(30.0f));
    };
    const engine::RectTransform* button =
        dynamic_cast<const engine::RectTransform*>(&world.servicePanels.optionsButton->transform());
    ASSERT_NE(button, nullptr);
    const engine::PixelRect area = button->screenRect();
    // The centre of the button: its corner plus half its width and height.
    placeAt({area.x + area.width / 2.0f, area.y + area.height / 2.0f});
    greedy.Play(greedy.elapsed() + 3.0);
    EXPECT_FALSE(drone->targetted());
    // The panel must stay shut too: a tap on the drone's screen point would have landed on the
    // button and opened it.
    EXPECT_FALSE(world.servicePanels.optionsPanel->gameObject().activeInHierarchy());

    // The same height on the screen, but at the middle of its width, so the two cases differ in
    // what lies in front of the drone and not in how high it hangs.
    placeAt({static_cast<float>(engine::Screen::width()) / 2.0f, area.y + area.height / 2.0f});
    greedy.Play(greedy.elapsed() + 3.0);
    // The shot may already have destroyed the drone within the three seconds, so the reference is
    // tested before targetted() is read through it.
    EXPECT_TRUE(!drone || drone->targetted()) << "tapped in open sky (or already shot down)";
    EXPECT_FALSE(world.servicePanels.optionsPanel->gameObject().activeInHierarchy());
}

// The fast-forwarded game plays the frames that matter of the game stepped at 60 frames
// a second, so the scripted player meets every munition upgrade at the same moment, in a
// fraction of the frames.
TEST(Simulator, FastForwardReachesEachMunitionUpgradeWhenSteppingEveryFrameDoes) {
    const double seconds = 9.0 * 60.0;
    const Played stepped = PlayGreedy(seconds, false, ShortLadderAssets());
    const Played jumped = PlayGreedy(seconds, true, ShortLadderAssets());
    // At least three upgrades must have happened, or two empty reports would agree and prove
    // nothing. The equal sizes asserted next keep the index in the loop valid for both lists.
    ASSERT_GE(stepped.report.upgrades.size(), 3u) << stepped.report.Table();
    ASSERT_EQ(jumped.report.upgrades.size(), stepped.report.upgrades.size())
        << jumped.report.Table();
    for (std::size_t i = 0; i < stepped.report.upgrades.size(); ++i) {
        const double expected = stepped.report.upgrades[i].seconds;
        EXPECT_EQ(jumped.report.upgrades[i].munitionLevel,
                  stepped.report.upgrades[i].munitionLevel);
        // One percent of the stepped time is allowed: an upgrade at 300 s may come up to 3 s
        // earlier or later in the jumped run.
        EXPECT_NEAR(jumped.report.upgrades[i].seconds, expected, 0.01 * expected)
            << "munition " << stepped.report.upgrades[i].munitionLevel;
    }
    EXPECT_LT(jumped.frames, stepped.frames);
    EXPECT_EQ(jumped.report.dronesShot, stepped.report.dronesShot);
    EXPECT_EQ(jumped.report.purchases, stepped.report.purchases);
}

// A drone out of sight flies a straight line: the fast-forwarded game jumps that stretch
// and plays the frame in which the drone comes into view, the very frame the game stepped
// every frame shows it first, with the drone where that game has it.
TEST(Simulator, JumpsADroneFlightOutOfSightToTheFrameItComesIntoView) {
    struct Seen {
        double at = -1.0;
        glm::vec3 where{0.0f};
        std::int64_t frames = 0;
    };
    const auto play = [](bool fastForward) {
        const TempFolder folder;
        engine::ScopedLogCapture quiet;
        Simulation::Options options;
        options.fastForward = fastForward;
        options.dataFolder = folder.path();
        Simulation simulation(options);
        simulation.world().tutorial->SetStep(game::TutorialManager::Step::Finished);
        simulation.Restart();
        while (engine::Time::time() < 2.0) {
            simulation.Step(2.0);
        }
        const engine::Camera* camera = engine::Camera::main();
        const engine::Ref<game::DroneRecon> drone =
            game::IdleManager::instance()->droneReconTemplate.Build(simulation.scene());
        simulation.Step();
        // From far out to the side, across the middle of the view.
        const engine::Transform& view = camera->transform();
        const glm::vec3 middle =
            camera
                ->ScreenPointToRay({static_cast<float>(engine::Screen::width()) / 2.0f,
                                    static_cast<float>(engine::Screen::height()) / 2.0f})
                .GetPoint(40.0f);
        drone->transform().setPosition(middle - view.right() * 150.0f);
        drone->transform().setRotation(engine::math::LookRotation(view.right()));
        Seen seen;
        const std::int64_t before = simulation.frames();
        while (drone && seen.at < 0.0 && engine::Time::time() < 30.0) {
            simulation.Step();
            const glm::vec3 screen = camera->WorldToScreenPoint(drone->transform().position());
            if (screen.z > 0.0f && screen.x > 0.0f &&
                screen.x < static_cast<float>(engine::Screen::width()) && screen.y > 0.0f &&
                screen.y < static_cast<float>(engine::Screen::height())) {
                seen.at = engine::Time::time();
                seen.where = drone->transform().position();
            }
        }
        seen.frames = simulation.frames() - before;
        return seen;
    };
    const Seen stepped = play(false);
    const Seen jumped = play(true);
    ASSERT_GT(stepped.at, 0.0) << "the drone never came into view";
    EXPECT_NEAR(jumped.at, stepped.at, 1e-4);
    EXPECT_LT(glm::distance(jumped.where, stepped.where), 1e-2f);
    EXPECT_LT(jumped.frames * 2, stepped.frames) << "the flight out of sight was jumped";
}

TEST(PacingReport, MeasuresTheLongestStretchWithNothingToBuyFromLookToLook) {
    PacingReport report;
    report.Affordable(0.0, true);
    report.Affordable(10.0, false);
    // A second look with nothing to buy continues the stretch begun at 10 s. Restarting it here
    // would give 59 s instead of 60.
    report.Affordable(11.0, false);
    report.Affordable(70.0, true);  // 60 s with nothing
    report.Affordable(80.0, false);
    report.Affordable(100.0, true);
    report.Affordable(200.0, false);
    report.Finish(230.0);  // still nothing at the end: 30 s
    EXPECT_DOUBLE_EQ(report.longestNothingAffordable, 60.0);
    EXPECT_DOUBLE_EQ(report.longestNothingAffordableFrom, 10.0);
    // Of the stretch from 10 s to 70 s, the part before 50 s counts, which is 40 s.
    EXPECT_DOUBLE_EQ(report.LongestNothingAffordableBefore(50.0), 40.0) << "cut at the window";
    // Cut at 225 s, the last stretch measures 25 s, so the finished one of 60 s remains the
    // longest.
    EXPECT_DOUBLE_EQ(report.LongestNothingAffordableBefore(225.0), 60.0);
}

TEST(PacingReport, WritesATableACsvSeriesAndALogScaleChart) {
    PacingReport report;
    report.strategy = "greedy";
    report.seed = 7;
    report.simulatedSeconds = 7200.0;
    for (int i = 0; i <= 4; ++i) {
        PacingReport::Sample sample;
        sample.seconds = 1800.0 * i;
        sample.credits = game::IdleNumber(i == 0 ? 0.0 : 1e4 * i);
        sample.income = game::IdleNumber(1.0, 24 * i);  // up to 10^96: beyond a double's range
        sample.munitionLevel = i / 2;
        report.samples.push_back(sample);
    }
    report.upgrades = {{1, 1850.0}, {2, 5400.0}};
    report.dronesShot = 12;
    report.missingControls = {"boosts button"};
    const TempFolder folder;
    report.WriteFolder(folder.path() / "out");

    const std::string table = Read(folder.path() / "out" / "summary.txt");
    EXPECT_THAT(table, HasSubstr("Strategy greedy, seed 7: 2 h 00 played"));
    EXPECT_THAT(table, HasSubstr("         1        30:50            30:50"));
    EXPECT_THAT(table, HasSubstr("         2       1 h 30            59:10"));
    EXPECT_THAT(table, HasSubstr("drones shot down                    12"));
    EXPECT_THAT(table, HasSubstr("not in the scene, skipped           boosts button"));

    std::istringstream csv(Read(folder.path() / "out" / "pacing.csv"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(csv, line);) {
        rows.push_back(line);
    }
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0],
              "seconds,munition,credits,income_per_second,valuation,gold,workers,"
              "earned_factories,earned_drones,earned_videos,earned_achievements,earned_offline,"
              "gold_drones,gold_videos,gold_achievements,gold_vault");
    EXPECT_EQ(rows[1], "0.000,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(rows[4], "5400.000,1,30000,1.000000e72,0,0,0,0,0,0,0,0,0,0,0,0");

    const std::string svg = Read(folder.path() / "out" / "pacing.svg");
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    std::size_t lines = 0;
    for (std::size_t at = svg.find("<polyline"); at != std::string::npos;
         at = svg.find("<polyline", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 2u) << "credits and income";
    EXPECT_THAT(svg, HasSubstr("Credits earned by source"));
    EXPECT_THAT(svg, HasSubstr("log scale"));
    EXPECT_EQ(svg.find("nan"), std::string::npos);
    EXPECT_EQ(svg.find("inf"), std::string::npos);
    EXPECT_THAT(svg, HasSubstr("</svg>"));
}
