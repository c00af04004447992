#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/ExactNumberText.h"
#include "core/IdleManager.h"
#include "data/GoldVault.h"
#include "engine/debug/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/StorageError.h"
#include "services/GameManager.h"
#include "support/DiskFull.h"
#include "tests/core/SaveTestWorld.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIOfflineEarnings.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

using game::IdleNumber;
using game::TutorialManager;
using Step = game::TutorialManager::Step;

namespace {

// A double lets the tests subtract balances and allow a tolerance; where the last digit counts
// they compare the IdleNumber itself.
double Credits(game::IdleManager& manager) {
    return static_cast<double>(manager.credits->current());
}

// Compares whole lines, so "Time passed 100" is not found in "Time passed 1000".
bool Logged(const engine::ScopedLogCapture& log, const std::string& line) {
    for (const auto& captured : log.lines()) {
        if (captured.text == line) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Adds the two steps the tests of paid absence share: a game with a known income, and an absence
// of a chosen length.
class Save : public SaveTestWorld {
protected:
    // A running game earning credits: 20 workers arrived at factory 0.
    void StartEarning() {
        StartGame();
        // The workers must be in place before the recalculation, which derives the income from
        // them.
        factory(0).workers.setCurrent(20);
        manager().RecalculateRates();
        Frames(1);
        // The expected payments are multiples of this rate; at zero they would compare 0 with 0. A
        // failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_GT(manager().credits->rateOfChange(), 0);
    }

    // Pauses the game, lets `seconds` of wall-clock time pass and resumes it; returns the
    // credits earned across it.
    double AwayFor(double seconds) {
        // No frame runs between the two readings, so the difference is what the resume paid and
        // holds no ordinary income. Negative `seconds` set the clock back.
        const double before = Credits(manager());
        scene->NotifyApplicationPause(true);
        clock->Advance(seconds);
        scene->NotifyApplicationPause(false);
        return Credits(manager()) - before;
    }
};

// Without a save, restoring puts the tutorial back to its beginning and sends no UI update.
TEST_F(Save, FirstRunStartsTheTutorialAndWritesNothing) {
    StartGame();
    EXPECT_EQ(tutorial().step(), Step::Unstarted);
    EXPECT_FALSE(store().HasKey("save-ver"));

    int updates = 0;
    // The callback refers to the local counter, so it has to be unsubscribed before the test
    // returns.
    auto subscription = game::IdleManager::OnUpdateUI.Subscribe([&] { ++updates; });
    // Moves the tutorial off its first step, so the reset by the restore below can be seen.
    tutorial().SetStep(Step::TapResearch);
    manager().RestorePlayerState();
    game::IdleManager::OnUpdateUI.Unsubscribe(subscription);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(tutorial().step(), Step::Unstarted);
}

TEST_F(Save, WritesEveryKeyOfTheGame) {
    StartGame();
    // The counters get different values, so two keys written the wrong way round would show up.
    manager().goldCredits = 12;
    manager().dronesKilled = 3;
    manager().researchedCounter = 4;
    world.vault->SetGold(25000);
    tutorial().SetStep(Step::TapWorkerBar2);
    manager().gameDataResearch->items[2]->SetLevel(1);
    manager().gameDataBoosts->items[1]->SetLevel(2);
    manager().gameDataAchievements->items[5]->unlocked = true;
    factory(1).SetLevel(2);
    factory(1).workers.setCurrent(17);
    manager().SavePlayerState();

    EXPECT_EQ(store().GetInt("save-ver"), 1);
    EXPECT_EQ(store().GetInt("timestamp"), 1800000000);
    EXPECT_EQ(store().GetString("credits"), "0.00");
    EXPECT_EQ(store().GetInt("gold"), 12);
    EXPECT_EQ(store().GetInt("vault"), 25000);
    EXPECT_EQ(store().GetInt("drones_killed"), 3);
    EXPECT_EQ(store().GetInt("researched_count"), 4);
    EXPECT_EQ(store().GetInt("tutorial_step"), 3);
    EXPECT_EQ(store().GetInt("m-level"), 0);
    // The default returned for a missing key is one the game would not have saved here. Factory
    // levels use -2 because -1 is a real saved value, that of a locked factory.
    EXPECT_EQ(store().GetInt("r-level-2", -1), 1);
    EXPECT_EQ(store().GetInt("r-level-0", -1), 0);
    // The last row's key shows that the save reaches the end of the list.
    const auto lastResearch = manager().gameDataResearch->items.size() - 1;
    EXPECT_TRUE(store().HasKey("r-level-" + std::to_string(lastResearch)));
    EXPECT_EQ(store().GetInt("b-level-1", -1), 2);
    EXPECT_EQ(store().GetInt("a-unlocked-5", -1), 1);
    EXPECT_EQ(store().GetInt("a-collected-5", -1), 0);
    EXPECT_EQ(store().GetInt("f-level-0", -2), 0);
    EXPECT_EQ(store().GetInt("f-level-1", -2), 2);
    EXPECT_EQ(store().GetInt("f-level-2", -2), -1);
    EXPECT_EQ(store().GetInt("f-workers-1", -1), 17);

    // And a restart brings all of it back.
    StartGame();
    EXPECT_EQ(manager().goldCredits, 12);
    EXPECT_EQ(manager().dronesKilled, 3);
    EXPECT_EQ(manager().researchedCounter, 4);
    EXPECT_EQ(world.vault->gold(), 25000);  // above the vault's limit, as saved
    EXPECT_EQ(tutorial().step(), Step::TapWorkerBar2);
    EXPECT_EQ(manager().gameDataResearch->items[2]->currentLevel, 1);
    EXPECT_EQ(manager().gameDataBoosts->items[1]->currentLevel, 2);
    EXPECT_TRUE(manager().gameDataAchievements->items[5]->unlocked);
    EXPECT_FALSE(manager().gameDataAchievements->items[5]->collected);
    EXPECT_EQ(factory(1).level, 2);
    EXPECT_EQ(factory(1).workers.current(), 17);
    EXPECT_EQ(factory(2).level, -1);
}

// The first request in a frame is written at once. ForceSave does not get round the limit: gold
// stays at 1 until a new frame begins.
TEST_F(Save, WritesOncePerFrame) {
    StartGame();
    manager().goldCredits = 1;
    manager().SavePlayerState();
    manager().goldCredits = 2;
    manager().ForceSave();
    EXPECT_EQ(store().GetInt("gold"), 1);
    Frames(1);
    manager().ForceSave();
    EXPECT_EQ(store().GetInt("gold"), 2);
}

TEST_F(Save, ASecondRequestInOneFrameIsWrittenInTheNextFrame) {
    // Two achievements collected in one frame: the second one's gold must not wait for an
    // unrelated save that a kill may never let come.
    StartGame();
    Frames(1);
    manager().goldCredits = 1;
    manager().SavePlayerState();
    manager().goldCredits = 2;
    manager().SavePlayerState();
    EXPECT_EQ(store().GetInt("gold"), 1);
    // No save is requested after this frame starts; the frame itself must carry out the request
    // that was held back.
    Frames(1);
    EXPECT_EQ(store().GetInt("gold"), 2);
}

TEST_F(Save, ResumeAfterAShortBreakPaysItWithoutThePanel) {
    StartEarning();
    // With the tutorial finished, the length of the break is the remaining reason for the panel to
    // stay hidden.
    tutorial().SetStep(Step::Finished);
    // The rate is read before the pause, so the expected payment does not depend on what the
    // resume recalculates.
    const double rate = static_cast<double>(manager().credits->rateOfChange());
    engine::ScopedLogCapture log;
    EXPECT_NEAR(AwayFor(100), rate * 100, rate * 1e-9);
    EXPECT_TRUE(Logged(log, "Time passed 100"));
    EXPECT_FALSE(world.offlineEarnings->gameObject().activeSelf());
}

// Ten hours are 36000 s, of which at most 8 * 3600 = 28800 s are paid. The log still gives the
// full time.
TEST_F(Save, ResumeAfterTenHoursPaysEightAndShowsThePanel) {
    StartEarning();
    tutorial().SetStep(Step::Finished);
    const double rate = static_cast<double>(manager().credits->rateOfChange());
    // Empties the tent, so the refill checked at the end must come from the absence.
    world.tent->workers.setCurrent(IdleNumber(0));
    engine::ScopedLogCapture log;
    const double earned = AwayFor(36000);
    EXPECT_NEAR(earned, rate * 28800, rate * 1e-9);
    EXPECT_TRUE(Logged(log, "Time passed 36000"));
    EXPECT_TRUE(world.offlineEarnings->gameObject().activeSelf());
    ASSERT_TRUE(world.offlineEarnings->earningsText);
    EXPECT_EQ(world.offlineEarnings->earningsText->text(), IdleNumber(earned).GetAsString());
    // The tent refilled while away.
    ASSERT_TRUE(world.tent->workers.capacity());
    EXPECT_EQ(world.tent->workers.current(), *world.tent->workers.capacity());
}

// The credits are paid during the tutorial as well; just the panel is held back.
TEST_F(Save, NoPanelBeforeTheTutorialEnds) {
    StartEarning();
    tutorial().SetStep(Step::TapResearch);
    EXPECT_GT(AwayFor(36000), 0);
    EXPECT_FALSE(world.offlineEarnings->gameObject().activeSelf());
}

TEST_F(Save, AClockSetBackPaysNothingAndMovesNothingBack) {
    StartEarning();
    tutorial().SetStep(Step::Finished);
    // A growing factory and a partly filled tent would both lose workers if the negative 1000 s
    // were applied to them.
    factory(0).workers.setRateOfChange(1.0);
    world.tent->workers.setCurrent(IdleNumber(3));
    Frames(1);
    // Taken after the frame, because that frame already moves credits and workers on.
    const IdleNumber credits = manager().credits->current();
    const std::int64_t workers = factory(0).workers.current();
    const double pool = static_cast<double>(world.tent->workers.current());
    engine::ScopedLogCapture log;
    EXPECT_EQ(AwayFor(-1000), 0.0);
    EXPECT_TRUE(Logged(log, "Time passed -1000"));
    EXPECT_FALSE(world.offlineEarnings->gameObject().activeSelf());
    // Nothing jumps back now, and nothing stands still for the next 1000 seconds either.
    EXPECT_EQ(factory(0).workers.current(), workers);
    EXPECT_EQ(static_cast<double>(world.tent->workers.current()), pool);
    // If growth waited for the clock to reach its old reading again, these frames would change
    // nothing.
    Frames(60);
    EXPECT_GT(manager().credits->current(), credits);
    EXPECT_GT(static_cast<double>(world.tent->workers.current()), pool);
}

// The display form alone would bring back 1230000 and lose 4567; the full amount has to come from
// the exact form saved beside it.
TEST_F(Save, CreditsComeBackExactlyWhileTheDisplayFormStaysReadable) {
    StartGame();
    manager().credits->setCurrent(IdleNumber(1234567));
    manager().SavePlayerState();
    EXPECT_EQ(store().GetString("credits"), "1.23M");

    StartGame();
    EXPECT_EQ(manager().credits->current(), IdleNumber(1234567));

    // Many pauses and resumes lose nothing.
    manager().credits->setCurrent(IdleNumber(987654321.0, 0) * IdleNumber(1e20, 0));
    const IdleNumber large = manager().credits->current();
    // No factory is given workers in this test, so the frames earn nothing and the balance must
    // stay equal to the last bit through 20 rounds.
    for (int i = 0; i < 20; ++i) {
        scene->NotifyApplicationPause(true);
        scene->NotifyApplicationPause(false);
        // A new frame lets the next pause write its save instead of having it held back.
        Frames(1);
    }
    EXPECT_EQ(manager().credits->current(), large);
}

TEST_F(Save, CreditsFromTheDisplayFormWhenTheExactFormIsMissingOrStale) {
    struct Case {
        const char* name;
        const char* exact;  // nullptr: no exact key
        double restored;
    };
    // The exact form counts when it matches the display form. 0x1.e848p+19 is 1000000, which does
    // not show as 1.23M, so the display form wins with 1230000; 0x1.2d687p+20 is 1234567, which
    // does, so it is used in full.
    const Case cases[] = {
        {"an older save", nullptr, 1230000.0},
        // Written by a build that only knows the display form, after a newer one.
        {"a stale exact form", "0x1.e848p+19 0", 1230000.0},
        {"a matching exact form", "0x1.2d687p+20 0", 1234567.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        // Writes a complete save first; the lines below then change just the credits in it.
        manager().SavePlayerState();
        store().SetString("credits", "1.23M");
        if (c.exact) {
            store().SetString("credits-exact", c.exact);
        } else {
            store().DeleteKey("credits-exact");
        }
        StartGame();
        EXPECT_EQ(Credits(manager()), c.restored);
    }
}

// Walkers have no place of their own in a save: they are added to the arrived count, 40 + 5 = 45,
// both on a resume and after a restart.
TEST_F(Save, WalkingWorkersAreRestoredAsArrived) {
    StartGame();
    ASSERT_TRUE(factory(0).SetLevel(3));
    factory(0).workers.setCurrent(40);
    manager().RecalculateRates();
    // One worker per frame, so five are under way while the arrived count is still 40.
    for (int i = 0; i < 5; ++i) {
        manager().DoSpawnWorker();
        Frames(1);
    }
    ASSERT_EQ(factory(0).workersOnTheirWay(), 5);
    ASSERT_EQ(factory(0).workers.current(), 40);

    // A resume: the walkers in the world count as arrived now and do not arrive again.
    AwayFor(0);
    EXPECT_EQ(factory(0).workers.current(), 45);
    EXPECT_EQ(factory(0).workersOnTheirWay(), 0);
    // Long enough for the walkers to have arrived. Had they stayed in the world, the factory would
    // now count 50.
    Frames(600);
    EXPECT_EQ(factory(0).allWorkers(), 45);

    // A restart.
    factory(0).workers.setCurrent(40);
    for (int i = 0; i < 5; ++i) {
        manager().DoSpawnWorker();
        Frames(1);
    }
    manager().SavePlayerState();
    // The stored number already includes the five walkers.
    EXPECT_EQ(store().GetInt("f-workers-0"), 45);
    StartGame();
    EXPECT_EQ(factory(0).level, 3);
    EXPECT_EQ(factory(0).workers.current(), 45);
    EXPECT_EQ(factory(0).workersOnTheirWay(), 0);
}

// A saved level of 0 or -1 leaves a row as it is, and -1 leaves a factory as the world
// built it.
TEST_F(Save, LevelsOfZeroOrMinusOneAreAccepted) {
    StartGame();
    manager().SavePlayerState();
    store().SetInt("r-level-0", -1);
    store().SetInt("r-level-1", 1);
    store().SetInt("b-level-0", 0);
    store().SetInt("b-level-1", -1);
    store().SetInt("f-level-1", -1);
    store().SetInt("f-workers-1", -50);  // not read for a factory kept as it is
    StartGame();
    EXPECT_EQ(manager().gameDataResearch->items[0]->currentLevel, 0);
    EXPECT_EQ(manager().gameDataResearch->items[1]->currentLevel, 1);
    EXPECT_EQ(manager().gameDataBoosts->items[1]->currentLevel, 0);
    EXPECT_EQ(factory(1).level, -1);
    EXPECT_EQ(factory(1).workers.current(), 0);
}

// Values an older or newer set of tables explains cost the player nothing else: the rest of
// the save loads, the value is set aside as the tables allow, and the log names the key.
TEST_F(Save, LevelsBeyondTheTablesLoadWithAWarningNamingTheKey) {
    struct Case {
        const char* key;
        std::int64_t value;
        void (*check)(const game::MainScene& world);
    };
    const Case cases[] = {
        {"r-level-1", 999,
         [](const game::MainScene& w) {
             EXPECT_EQ(w.manager->gameDataResearch->items[1]->currentLevel, 0);
         }},
        {"b-level-1", 999,
         [](const game::MainScene& w) {
             EXPECT_EQ(w.manager->gameDataBoosts->items[1]->currentLevel, 0);
         }},
        {"f-level-1", 999,
         [](const game::MainScene& w) { EXPECT_EQ(w.factories.at(1)->level, -1); }},
        {"m-level", 1000,
         [](const game::MainScene& w) {
             EXPECT_EQ(static_cast<std::size_t>(w.manager->munitionLevel),
                       w.manager->gameDataMunitions->items.size() - 1);
         }},
        {"tutorial_step", 8,
         [](const game::MainScene& w) { EXPECT_EQ(w.tutorial->step(), Step::Finished); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store().DeleteAll();
        StartGame();
        manager().goldCredits = 7;
        factory(1).SetLevel(0);
        Frames(1);
        manager().SavePlayerState();
        store().SetInt(c.key, c.value);
        engine::ScopedLogCapture log;
        StartGame();
        EXPECT_EQ(manager().goldCredits, 7);
        c.check(world);
        bool warned = false;
        for (const auto& line : log.lines()) {
            warned =
                warned || (line.level == engine::LogLevel::Warning &&
                           line.text.find("'" + std::string(c.key) + "'") != std::string::npos);
        }
        EXPECT_TRUE(warned);
    }
}

TEST_F(Save, AnUnreadableSaveStopsTheStartAndIsLeftAsItIs) {
    struct Case {
        const char* key;
        void (*spoil)(engine::KeyValueStore&);
    };
    const Case cases[] = {
        {"credits", [](engine::KeyValueStore& s) { s.SetString("credits", "1.2Q"); }},
        {"credits", [](engine::KeyValueStore& s) { s.SetString("credits", ""); }},
        {"credits", [](engine::KeyValueStore& s) { s.DeleteKey("credits"); }},
        {"credits", [](engine::KeyValueStore& s) { s.SetInt("credits", 5); }},
        {"credits-exact", [](engine::KeyValueStore& s) { s.SetString("credits-exact", "5"); }},
        {"gold", [](engine::KeyValueStore& s) { s.SetString("gold", "12"); }},
        {"gold", [](engine::KeyValueStore& s) { s.SetInt("gold", std::int64_t{1} << 40); }},
        {"m-level", [](engine::KeyValueStore& s) { s.SetInt("m-level", -1); }},
        {"tutorial_step", [](engine::KeyValueStore& s) { s.SetInt("tutorial_step", -1); }},
        {"f-workers-0", [](engine::KeyValueStore& s) { s.SetString("f-workers-0", "x"); }},
        // Values the economy cannot run on.
        {"credits", [](engine::KeyValueStore& s) { s.SetString("credits", "1e999"); }},
        {"credits",
         [](engine::KeyValueStore& s) { s.SetString("credits", std::string(400, '9')); }},
        {"credits-exact", [](engine::KeyValueStore& s) { s.SetString("credits-exact", "inf 0"); }},
        {"f-workers-0", [](engine::KeyValueStore& s) { s.SetInt("f-workers-0", -100); }},
        {"r-level-0", [](engine::KeyValueStore& s) { s.SetInt("r-level-0", -2); }},
        {"f-level-1", [](engine::KeyValueStore& s) { s.SetInt("f-level-1", -2); }},
        // Counts below zero; a message quotes a number in its short form.
        {"credits", [](engine::KeyValueStore& s) { s.SetString("credits", "-1e300"); }},
        {"gold", [](engine::KeyValueStore& s) { s.SetInt("gold", -1); }},
        {"vault", [](engine::KeyValueStore& s) { s.SetInt("vault", -2); }},
        {"drones_killed", [](engine::KeyValueStore& s) { s.SetInt("drones_killed", -3); }},
        {"researched_count", [](engine::KeyValueStore& s) { s.SetInt("researched_count", -1); }},
        // A key every save writes is missing: deleted, or a bit flipped in its name.
        {"gold",
         [](engine::KeyValueStore& s) {
             s.DeleteKey("gold");
             s.SetInt("golf", 7);
         }},
        {"timestamp", [](engine::KeyValueStore& s) { s.DeleteKey("timestamp"); }},
        {"m-level", [](engine::KeyValueStore& s) { s.DeleteKey("m-level"); }},
        {"vault", [](engine::KeyValueStore& s) { s.DeleteKey("vault"); }},
        {"drones_killed", [](engine::KeyValueStore& s) { s.DeleteKey("drones_killed"); }},
        {"tutorial_step", [](engine::KeyValueStore& s) { s.DeleteKey("tutorial_step"); }},
        {"f-level-0", [](engine::KeyValueStore& s) { s.DeleteKey("f-level-0"); }},
        {"f-workers-1", [](engine::KeyValueStore& s) { s.DeleteKey("f-workers-1"); }},
        {"r-level-0", [](engine::KeyValueStore& s) { s.DeleteKey("r-level-0"); }},
        {"b-level-1", [](engine::KeyValueStore& s) { s.DeleteKey("b-level-1"); }},
        {"a-collected-2", [](engine::KeyValueStore& s) { s.DeleteKey("a-collected-2"); }},
        // A save version this game does not know, or none beside the rest of a save.
        {"save-ver", [](engine::KeyValueStore& s) { s.SetInt("save-ver", 0); }},
        {"save-ver", [](engine::KeyValueStore& s) { s.SetInt("save-ver", 2); }},
        {"save-ver", [](engine::KeyValueStore& s) { s.SetString("save-ver", "1"); }},
        {"save-ver", [](engine::KeyValueStore& s) { s.DeleteKey("save-ver"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        store().DeleteAll();
        StartGame();
        manager().goldCredits = 7;
        manager().SavePlayerState();
        c.spoil(store());
        engine::PlayerStore::Close();
        const auto before = FolderBytes();

        engine::PlayerStore::Open(folder.path());
        try {
            StartGame();
            ADD_FAILURE() << "the start-up went on";
        } catch (const engine::StorageError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("'" + std::string(c.key) + "'"), std::string::npos) << message;
            EXPECT_NE(message.find(store().file().string()), std::string::npos) << message;
            EXPECT_NE(message.find(engine::PlayerStore::kLastGoodFileName), std::string::npos)
                << message;
            EXPECT_EQ(message.find("0000000000"), std::string::npos) << message;
        }
        // Whatever happens next, the fresh state of the stopped start is not saved over it.
        {
            engine::ScopedLogCapture quiet;
            scene->NotifyApplicationPause(true);
            scene->NotifyApplicationQuit();
        }
        world = {};
        scene.reset();
        engine::PlayerStore::Close();
        EXPECT_EQ(FolderBytes(), before);
        engine::PlayerStore::Open(folder.path());
    }
}

// A full disk: the failing save is reported once, the HUD says the game is not being saved,
// the game plays on on what it has, and the next save that can be written clears it all.
TEST_F(Save, AFullDiskIsReportedAndTheNextSaveTriesAgain) {
    StartGame();
    manager().goldCredits = 5;
    Frames(1);
    manager().SavePlayerState();
    {
        DiskFull full;
        engine::ScopedLogCapture log;
        manager().goldCredits = 6;
        Frames(1);
        manager().SavePlayerState();
        Frames(1);
        manager().SavePlayerState();
        world.services->SetMusicEnabled(false);  // a setting fails the same way, never throws
        EXPECT_TRUE(engine::PlayerStore::savingFails());
        int errors = 0;
        for (const auto& line : log.lines()) {
            errors += line.level == engine::LogLevel::Error ? 1 : 0;
        }
        EXPECT_EQ(errors, 1);
        Frames(7);
        EXPECT_TRUE(world.notSavingWarning->activeSelf());
        EXPECT_EQ(manager().goldCredits, 6);
    }
    EXPECT_EQ(store().GetInt("gold"), 5);
    Frames(1);
    manager().SavePlayerState();
    EXPECT_FALSE(engine::PlayerStore::savingFails());
    Frames(7);
    EXPECT_FALSE(world.notSavingWarning->activeSelf());
    EXPECT_EQ(store().GetInt("gold"), 6);
}

// Only the settings, written before any save, still make a first run.
TEST_F(Save, AStoreWithOnlySettingsIsAFirstRun) {
    // Settings without a save version count as no save. In the test above, a missing version
    // beside the other keys of a save stops the start instead.
    store().SetInt("settings-music", 0);
    store().SetInt("settings-sound", 1);
    StartGame();
    EXPECT_EQ(tutorial().step(), Step::Unstarted);
}

// The largest amounts show a display form that rounds past the largest number; the exact
// form brings them back all the same.
TEST_F(Save, CreditsAtTheTopOfTheRangeComeBack) {
    StartGame();
    // The exponent is one below the largest 32-bit integer, so rounding the mantissa up for
    // display leaves no room for the carry.
    const IdleNumber top(9.999e20, 2147483646);
    manager().credits->setCurrent(top);
    manager().SavePlayerState();
    // Makes sure that the display form really is rounded up, 9.999 to 1000; otherwise the exact
    // form would not be put to the test.
    ASSERT_EQ(store().GetString("credits"), "1000BHFKNZR");
    StartGame();
    EXPECT_EQ(manager().credits->current(), top);
}

// Whatever a value to save would be, the save never writes what the next start refuses.
TEST_F(Save, CreditsNoStartCouldReadAreNotSaved) {
    StartGame();
    // Puts a good amount in the store first, so there is something a refused save could spoil.
    manager().credits->setCurrent(IdleNumber(5000));
    manager().SavePlayerState();
    // Without a new frame the next save would be held back by the limit of one write per frame,
    // not refused for its value.
    Frames(1);
    for (const double bad :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        manager().credits->setCurrent(IdleNumber(bad));
        engine::ScopedLogCapture log;
        manager().SavePlayerState();
        Frames(1);
        // One line for the request and the frame after it together: the refusal is reported once
        // and not repeated by a retry in the next frame.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(store().GetString("credits"), "5.00K");
    }
    // The stored 5000 comes back, although the running game held NaN when it ended.
    StartGame();
    EXPECT_EQ(Credits(manager()), 5000.0);
}

// The clock: no saved timestamp overflows the time passed, and a clock set back is saved as
// the later time, so setting it forward again pays nothing twice.
TEST_F(Save, TimeAwayIsPaidOnceWhateverTheClockDoes) {
    StartEarning();
    const double rate = static_cast<double>(manager().credits->rateOfChange());
    {
        engine::ScopedLogCapture log;
        EXPECT_NEAR(AwayFor(-86400), 0.0, rate);  // back by a day: nothing
    }
    // The clock now reads a day less, yet the later time is kept as the moment up to which the
    // player has been paid.
    EXPECT_EQ(store().GetInt("timestamp"), 1800000000);
    engine::ScopedLogCapture log;
    // Going forward by 86500 s ends 100 s past the stored time, so 100 s are paid. Had the earlier
    // time been stored, the day would be paid as well.
    EXPECT_NEAR(AwayFor(86400 + 100), rate * 100, rate * 1e-6);  // and forward: 100 s
    EXPECT_TRUE(Logged(log, "Time passed 100"));

    // Subtracting the smallest 64-bit timestamp from the present time would overflow. It must
    // count as a very long absence, paid up to the 28800 s limit; the largest one lies in the
    // future and pays nothing.
    for (const std::int64_t timestamp :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(timestamp);
        Frames(1);
        // Saves the present balance before the timestamp is replaced, so the restore brings the
        // same credits back and the difference is the payment alone.
        manager().SavePlayerState();
        store().SetInt("timestamp", timestamp);
        const double before = Credits(manager());
        manager().RestorePlayerState();
        const double paid = Credits(manager()) - before;
        EXPECT_NEAR(paid, timestamp < 0 ? rate * 28800 : 0.0, rate * 1e-6);
    }
}

// A saved time more than a day ahead of the clock is a clock fault: nothing is paid, the log
// says so, and the current time is saved, so that offline earnings go on from now. Times past
// 2038 are whole 64-bit seconds.
TEST_F(Save, ASavedTimeFarAheadIsAClockFaultAndTheClockRunsPast2038) {
    StartEarning();
    const double rate = static_cast<double>(manager().credits->rateOfChange());
    for (const std::int64_t ahead : {std::int64_t{86400 + 1}, std::int64_t{10} * 365 * 86400,
                                     std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(ahead);
        Frames(1);
        manager().SavePlayerState();
        const double saved = Credits(manager());
        const std::int64_t now = game::IdleManager::TimeSinceEpoch();
        store().SetInt("timestamp",
                       ahead == std::numeric_limits<std::int64_t>::max() ? ahead : now + ahead);
        engine::ScopedLogCapture log;
        StartGame();
        EXPECT_NEAR(Credits(manager()), saved, rate * 0.1);
        EXPECT_TRUE(log.Contains("The saved time is"));
        Frames(1);  // the restore asked for a save
        EXPECT_EQ(store().GetInt("timestamp"), now);
        EXPECT_NEAR(AwayFor(100), rate * 100, rate * 1e-6);  // paid again from now on
    }

    clock->Set(2.5e9);  // 2049
    Frames(1);
    manager().SavePlayerState();
    EXPECT_EQ(store().GetInt("timestamp"), 2500000000);
    engine::ScopedLogCapture log;
    EXPECT_NEAR(AwayFor(3600), rate * 3600, rate * 1e-6);
    EXPECT_TRUE(Logged(log, "Time passed 3600"));
}

// A store that is damaged on disk stops the start with the way back, and the last good copy,
// written at the last start that read the save, brings the game back.
TEST_F(Save, ADamagedStoreStopsTheStartAndTheLastGoodCopyBringsTheGameBack) {
    StartGame();
    manager().goldCredits = 42;
    manager().SavePlayerState();
    StartGame();  // reads the save, and keeps it as the last good copy
    // Changed after the copy was made, so 42 at the end proves that the game came from the copy
    // and not from the latest save.
    manager().goldCredits = 43;
    Frames(1);
    manager().SavePlayerState();
    // The game and the store have to be gone before the file is replaced, or they could still
    // write to it.
    world = {};
    scene.reset();
    engine::PlayerStore::Close();

    const std::filesystem::path file = folder.path() / engine::KeyValueStore::kFileName;
    std::string bytes = FolderBytes().at(engine::KeyValueStore::kFileName.data());
    // A longer file is cut short here; a shorter one is filled up with zero bytes.
    bytes.resize(5000);
    // The temporary stream is flushed and closed at the end of this statement, so the damaged
    // bytes are on disk before the store is opened.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    try {
        engine::PlayerStore::Open(folder.path());
        ADD_FAILURE() << "a damaged store was opened";
    } catch (const engine::StorageError& error) {
        EXPECT_EQ(error.kind(), engine::StorageError::Kind::Damaged);
        EXPECT_NE(std::string(error.what()).find("--restore-last-good"), std::string::npos)
            << error.what();
    }
    // The failed opening must not touch the damaged file.
    EXPECT_EQ(FolderBytes().at(engine::KeyValueStore::kFileName.data()), bytes);

    // The copy is put back while no store is open; the ordinary opening and start then follow as
    // after any other run.
    engine::PlayerStore::RestoreLastGoodCopy(folder.path());
    engine::PlayerStore::Open(folder.path());
    StartGame();
    EXPECT_EQ(manager().goldCredits, 42);
}
