#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/simulator/PacingReport.h"
#include "app/simulator/ScriptedPlayer.h"
#include "app/simulator/Simulation.h"
#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/storage/TempFolder.h"
#include "engine/storage/TextAssets.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIOfflineEarnings.h"

using game::IdleManager;
using game::IdleNumber;
using game::PacingReport;
using game::ScriptedPlayer;
using game::Simulation;
using game::TutorialManager;
using testing::Contains;
using testing::HasSubstr;

namespace {

bool Traced(const std::vector<std::string>& actions, const std::string& part) {
    for (const std::string& action : actions) {
        if (action.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A new game on the short ladder of tests/app/assets, in a fresh data folder, with the
// player's actions traced and the log captured.
class EndToEnd : public testing::Test {
protected:
    EndToEnd() {
        engine::TextAssets::SetRoot(std::filesystem::path(__FILE__).parent_path() / "assets");
        options.dataFolder = folder.path();
        options.scene.factoryCount = 6;
        playerOptions.trace = [this](double, const std::string& action) {
            actions.push_back(action);
        };
    }
    ~EndToEnd() override { engine::TextAssets::SetRoot({}); }

    const TempFolder folder;
    engine::ScopedLogCapture log;
    std::vector<std::string> actions;
    Simulation::Options options;
    ScriptedPlayer::Options playerOptions;
};

}  // namespace

// A new game played through the interface only, from the welcome message to the first
// munition upgrade; then the game is left, and started again two hours later on the same
// saved game, which pays the time away.
TEST_F(EndToEnd, ANewGameThroughTheInterfaceToItsFirstUpgradeThenARestartPaysTheTimeAway) {
    IdleNumber savedCredits(0);
    IdleNumber savedRate(0);
    double leftAt = 0.0;
    {
        Simulation simulation(options);
        PacingReport report;
        ScriptedPlayer player(simulation, report, playerOptions);
        player.Play(5.0 * 60.0);
        const IdleManager& manager = *IdleManager::instance();

        for (const char* step : {"tutorial: InitialMessage", "tutorial: TapWorkerBar1",
                                 "tutorial: TapResearch", "tutorial: Finished"}) {
            EXPECT_THAT(actions, Contains(step));
        }
        EXPECT_TRUE(Traced(actions, "dismisses the welcome message"));
        EXPECT_TRUE(Traced(actions, "hires "));
        EXPECT_TRUE(Traced(actions, "buys research"));
        EXPECT_TRUE(Traced(actions, "buys factory 1"));
        EXPECT_TRUE(Traced(actions, "collects the achievement"));
        EXPECT_TRUE(Traced(actions, "upgrades the munition"));
        EXPECT_GE(manager.researchedCounter, 1);
        EXPECT_GE(report.dronesShot, 1);
        EXPECT_GE(report.achievementsCollected, 1);
        ASSERT_GE(manager.munitionLevel, 1) << report.Table();
        EXPECT_EQ(report.missingControls, std::vector<std::string>{}) << report.Table();
        EXPECT_GT(report.savesMade, 0);
        savedCredits = manager.credits->current();
        savedRate = manager.credits->rateOfChange();
        ASSERT_GT(savedRate, IdleNumber(0));
        leftAt = simulation.wallClock();
    }  // leaving the game saves it, and closes the store

    // Two hours later, a new process on the same saved game.
    options.wallClockStart = leftAt + 2.0 * 3600.0;
    Simulation simulation(options);
    const IdleManager& manager = *IdleManager::instance();
    EXPECT_GE(manager.munitionLevel, 1) << "restored";
    EXPECT_EQ(simulation.world().tutorial->step(), TutorialManager::Step::Finished);
    // Paid at the restored rate: the workers who were still walking when the game was left
    // are not in the saved game, nor their morale.
    const IdleNumber paid = manager.credits->current() - savedCredits;
    const IdleNumber expected = manager.credits->rateOfChange() * IdleNumber(2.0 * 3600.0);
    EXPECT_LE(manager.credits->rateOfChange(), savedRate);
    EXPECT_GT(paid, expected * IdleNumber(0.99));
    EXPECT_LT(paid, expected * IdleNumber(1.01));
    EXPECT_TRUE(simulation.world().offlineEarnings->gameObject().activeInHierarchy());

    actions.clear();
    PacingReport report;
    ScriptedPlayer player(simulation, report, playerOptions);
    player.Play(simulation.playedSeconds() + 5.0);
    EXPECT_THAT(actions, Contains("collects the offline earnings"));
}

// The idler's visits: a minute in the game, then an hour away (the pause saves, the
// resume restores and pays the time away), and the offline earnings collected on return.
TEST_F(EndToEnd, TheIdlerIsPaidForTheHoursAwayAndCollectsThemOnReturn) {
    Simulation simulation(options);
    playerOptions.strategy = ScriptedPlayer::Strategy::Idler;
    playerOptions.awaySeconds = 3600.0;
    PacingReport report;
    ScriptedPlayer player(simulation, report, playerOptions);
    const double wallAtStart = simulation.wallClock();
    player.Play(2.0 * (60.0 + 3600.0) + 60.0);  // three visits, two hours away

    EXPECT_NEAR(report.playedSeconds, 3.0 * 60.0, 30.0) << report.Table();
    EXPECT_NEAR(simulation.wallClock() - wallAtStart, player.elapsed(), 1.0);
    EXPECT_TRUE(log.Contains("Time passed ")) << "the resume paid the time away";
    EXPECT_THAT(actions, Contains("collects the offline earnings"));
    EXPECT_GE(report.savesMade, 2) << "every pause saves";
    EXPECT_GT(IdleManager::instance()->credits->current(), IdleNumber(1000.0)) << report.Table();
}

// The casual player's habits on the short ladder: short visits an hour apart, a few videos an
// hour. The credits earned by source balance: the factories' part found as what the credits
// gained beyond the ledger's payments agrees with the rate times the time, frame by frame,
// across purchases, drones, videos, achievements, a munition upgrade and offline pay.
TEST_F(EndToEnd, TheCasualPlayersCreditsBySourceAddUpAcrossVisitsAndUpgrades) {
    Simulation simulation(options);
    playerOptions = ScriptedPlayer::Options::For(ScriptedPlayer::Strategy::Casual);
    playerOptions.sessionSeconds = playerOptions.sessionLongest = 6.0 * 60.0;
    playerOptions.awaySeconds = playerOptions.awayLongest = 3600.0;
    PacingReport report;
    ScriptedPlayer player(simulation, report, playerOptions);
    player.Play(3.0 * (6.0 * 60.0 + 3600.0));

    // Within rounding: the restores re-base the credits on the saved text.
    EXPECT_LT(report.LedgerError(), 1e-6) << report.Table();
    EXPECT_GE(report.upgrades.size(), 1u) << report.Table();
    for (const int source : {PacingReport::kFactories, PacingReport::kDrones,
                             PacingReport::kOffline}) {
        EXPECT_GT(report.earned.credits[static_cast<std::size_t>(source)], IdleNumber(0))
            << PacingReport::CreditSourceName(source) << "\n" << report.Table();
    }
    EXPECT_LE(report.videosWatched, 3 * 3) << "three an hour, over three visits";
    EXPECT_NEAR(report.playedSeconds, 3.0 * 6.0 * 60.0, 60.0);
}
