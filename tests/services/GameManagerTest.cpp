/*
 * Checks how the game's manager loads its settings from the player store, saves them, applies them
 * to music and haptics, and starts the analytics and social services. Most tests prepare the store
 * or a service, call Wake to get a manager, and then look at what reached the store, the service
 * or the log. A second Wake over the same store stands for a later launch. The last test uses no
 * fixture and follows a singleton from one scene to the next.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "engine/anim/AudioSource.h"
#include "engine/time/FramePacing.h"
#include "services/VantorManager.h"

using namespace game;
using game::testing_support::ServicesFixture;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class Settings : public ServicesFixture {};

}  // namespace

TEST_F(Settings, AFirstLaunchHasEverythingOnAndWritesOnlyTheMusicKey) {
    GameManager& manager = Wake();
    EXPECT_TRUE(manager.musicEnabled);
    EXPECT_TRUE(manager.soundEnabled);
    EXPECT_TRUE(manager.hapticsEnabled);
    // The fallback -7 is a value the manager does not write, so a missing key cannot pass for a
    // stored 1 or 0.
    EXPECT_EQ(store->GetInt("settings-music", -7), 1);
    EXPECT_FALSE(store->HasKey("settings-sound"));
    EXPECT_FALSE(store->HasKey("settings-hapctics"));
    EXPECT_EQ(engine::FramePacing::targetFrameRate(), 60);
    EXPECT_EQ(engine::FramePacing::vSyncCount(), 1);
}

// Until the game has read the saved game and accepted the store, nothing is written into
// it: a store the start refuses is left as it was found.
TEST_F(Settings, NothingIsWrittenUntilTheStoreIsAccepted) {
    engine::PlayerStore::Open(folder.path());  // opened again: not accepted yet
    // The pointer is fetched again after Open, so that the checks read the same store the manager
    // will use.
    store = engine::PlayerStore::Get();
    GameManager& manager = Wake();
    manager.SetSoundEnabled(false);
    EXPECT_FALSE(store->HasKey("settings-music"));
    EXPECT_FALSE(store->HasKey("settings-sound"));
    // Accepting the store lets the held values through: music as 1 from waking, and sound as 0
    // from the setter called earlier.
    engine::PlayerStore::Accept();
    EXPECT_EQ(store->GetInt("settings-music", -7), 1);
    EXPECT_EQ(store->GetInt("settings-sound", -7), 0);
}

TEST_F(Settings, StoredValuesReadAsOnOnlyWhenAPositiveInteger) {
    struct Case {
        std::int64_t stored;
        bool on;
    };
    // Each case puts one number under all three keys and wakes a new manager to read it. The 2
    // shows that any positive number means on, not just the 1 that the setters write.
    for (const Case& c : {Case{2, true}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
        store->SetInt("settings-music", c.stored);
        store->SetInt("settings-sound", c.stored);
        store->SetInt("settings-hapctics", c.stored);
        GameManager& manager = Wake();
        EXPECT_EQ(manager.musicEnabled, c.on) << c.stored;
        EXPECT_EQ(manager.soundEnabled, c.on) << c.stored;
        EXPECT_EQ(manager.hapticsEnabled, c.on) << c.stored;
    }
    // A value of the wrong type reads as off, unlike a missing key, which reads as on.
    store->SetString("settings-sound", "yes");
    EXPECT_FALSE(Wake().soundEnabled) << "a text is not a positive integer";
}

TEST_F(Settings, EachSetterStoresOneOrZeroUnderItsOwnKey) {
    GameManager& manager = Wake();
    manager.SetSoundEnabled(false);
    manager.SetHapticEnabled(false);
    manager.SetMusicEnabled(false);
    EXPECT_EQ(store->GetInt("settings-sound"), 0);
    EXPECT_EQ(store->GetInt("settings-hapctics"), 0);
    EXPECT_EQ(store->GetInt("settings-music"), 0);
    manager.SetHapticEnabled(true);
    EXPECT_EQ(store->GetInt("settings-hapctics"), 1);
    // A new manager must read back what the last one stored. Haptics were set off and then on, so
    // the later write wins.
    GameManager& next = Wake();
    EXPECT_FALSE(next.musicEnabled);
    EXPECT_FALSE(next.soundEnabled);
    EXPECT_TRUE(next.hapticsEnabled);
}

TEST_F(Settings, MusicFollowsItsSettingAndSoundOffLetsAPlayingSoundFinish) {
    // The scene is built here and not by Wake, because the manager needs its music source before
    // it wakes.
    scene = std::make_unique<engine::Scene>();
    auto& musicObject = scene->CreateGameObject("Music");
    auto& music = musicObject.AddComponent<engine::AudioSource>();
    music.loop = true;
    auto& effect = scene->CreateGameObject("Effect").AddComponent<engine::AudioSource>();
    // The effect lasts five seconds and no frame runs in this test, so it can only stop if the
    // sound setting cuts it off.
    effect.clipLength = 5.0f;
    {
        // Waking waits until this scope closes, by which time the music source is assigned. That
        // is why the music already plays right after the block.
        engine::Scene::ConstructionScope construction(*scene);
        auto& object = scene->CreateGameObject("GameManager");
        services = &object.AddComponent<GameManager>();
        services->musicAudioSource = &music;
    }
    EXPECT_TRUE(music.isPlaying()) << "music plays from wake";

    effect.Play();
    services->SetSoundEnabled(false);
    EXPECT_TRUE(effect.isPlaying());
    services->SetMusicEnabled(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(store->GetInt("settings-music"), 0);
}

TEST_F(Settings, HapticsPlayTheirPatternOnlyWhileOn) {
    GameManager& manager = Wake();
    manager.LightHaptic();
    manager.MediumHaptic();
    manager.HeavyHaptic();
    EXPECT_EQ(haptics->pulses(), (std::vector<engine::HapticPattern>{
                                     engine::HapticPattern::Light, engine::HapticPattern::Medium,
                                     engine::HapticPattern::Heavy}));
    manager.SetHapticEnabled(false);
    manager.LightHaptic();
    manager.MediumHaptic();
    manager.HeavyHaptic();
    EXPECT_EQ(haptics->pulses().size(), 3u);
    // The counters still add up to 3 after six calls, so a call made while haptics are off is
    // neither played nor counted.
    EXPECT_EQ(manager.lightHaptics + manager.mediumHaptics + manager.heavyHaptics, 3);
}

TEST_F(Settings, TheHapticsBackendGetsEachPulse) {
    std::vector<int> played;
    haptics->SetBackend([&](engine::HapticPattern, engine::HapticPulse pulse) {
        played.push_back(pulse.milliseconds);
    });
    GameManager& manager = Wake();
    manager.HeavyHaptic();
    manager.LightHaptic();
    // The expected lengths come from PulseOf, so the pulses can be tuned without touching this
    // test. Heavy comes before light, which also checks the order.
    EXPECT_EQ(played,
              (std::vector<int>{engine::PulseOf(engine::HapticPattern::Heavy).milliseconds,
                                engine::PulseOf(engine::HapticPattern::Light).milliseconds}));
}

namespace {

class StartUpServices : public ServicesFixture {};

}  // namespace

TEST_F(StartUpServices, AnalyticsStartsAndTheSocialSdkActivatesOnceInitialised) {
    Wake();
    ASSERT_EQ(analytics->records().recorded().size(), 1u);
    EXPECT_EQ(analytics->records().recorded()[0]["event"], "start");
    EXPECT_EQ(social->initCalls(), 1);
    EXPECT_EQ(social->activations(), 0) << "initialisation completes in a later frame";
    // One frame is enough for the initialisation to complete and the activation to follow.
    Run(kDt);
    EXPECT_EQ(social->activations(), 1);

    Wake();  // an initialised SDK is only told of the activation
    EXPECT_EQ(social->initCalls(), 1);
    EXPECT_EQ(social->activations(), 2);
}

TEST_F(StartUpServices, ASocialSdkThatFailsToInitialiseIsLoggedAndNotRetried) {
    // The failure has to be set before Wake, since waking is what starts the initialisation.
    social->failInit = true;
    Wake();
    // Half a second of frames gives a retry time to show up as a second call.
    Run(0.5);
    EXPECT_EQ(social->activations(), 0);
    EXPECT_EQ(social->initCalls(), 1);
    EXPECT_TRUE(log.Contains("The social SDK failed to initialise"));
}

TEST_F(StartUpServices, TheTrackingPromptReportsNotApplicableAndSettlesConsentAtOnce) {
    GameManager& manager = Wake();
    manager.CheckATT();
    EXPECT_EQ(tracking->requests(), 1);
    EXPECT_EQ(manager.attChecked, 1);
    std::vector<std::string> lines;
    for (const auto& line : log.lines()) {
        lines.push_back(line.text);
    }
    // The whole log is compared, so the status must come before the settled consent and no other
    // line may appear.
    EXPECT_EQ(lines, (std::vector<std::string>{"Tracking status received: -1", "ATTChecked"}));
}

TEST_F(StartUpServices, LocalServicesWriteJsonLinesInTheDataFolderAtPauseAndQuit) {
    // The local services must be installed before Wake, or the start event would go to the
    // fixture's own ones.
    engine::Services::InstallLocal(folder.path());
    const auto analyticsFile = folder.path() / engine::Services::kAnalyticsFile;
    const auto socialFile = folder.path() / engine::Services::kSocialFile;
    Wake();
    Run(kDt);
    EXPECT_FALSE(std::filesystem::exists(analyticsFile)) << "nothing is written before a pause";
    scene->NotifyApplicationPause(true);
    // This event comes after the pause, so only the quit can write it. Two lines in total mean
    // that the quit adds to the file and does not repeat the start event.
    engine::Services::analytics().DesignEvent("RV");
    scene->NotifyApplicationQuit();

    std::vector<nlohmann::json> lines;
    std::ifstream in(analyticsFile);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "start");
    EXPECT_EQ(lines[1]["event"], "design");
    EXPECT_EQ(lines[1]["id"], "RV");
    EXPECT_TRUE(lines[1]["time"].is_number());

    // This local stream hides the fixture's member of the same name for the rest of the test.
    std::ifstream social(socialFile);
    std::string first, second;
    std::getline(social, first);
    std::getline(social, second);
    // If a line is missing, its string stays empty and parse throws, which fails the test.
    EXPECT_EQ(nlohmann::json::parse(first)["event"], "initialise");
    EXPECT_EQ(nlohmann::json::parse(second)["event"], "activate-app");
}

TEST(VantorManager, IsMadeOnFirstUseAndSurvivesASceneChange) {
    // The scene has to exist before instance() is called, because that call is given no scene to
    // put its object in.
    engine::Scene first;
    VantorManager* made = VantorManager::instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(VantorManager::instance(), made);
    EXPECT_EQ(made->gameObject().name(), "VantorManager");
    made->Initialise();

    engine::Scene next;
    // The same pointer must stay valid after the move, so the object itself is handed over and not
    // made again.
    first.MoveSurvivorsTo(next);
    EXPECT_EQ(VantorManager::instance(), made);
    next.Destroy(&made->gameObject());
    // The frame lets the destruction take effect before the instance is asked for again.
    next.Tick(1.0f / 60.0f);
    VantorManager* again = VantorManager::instance();
    ASSERT_NE(again, nullptr);
    // The new object is looked up by name and not compared with the old pointer, since a new
    // object may be given the same address.
    EXPECT_EQ(next.Find("VantorManager"), &again->gameObject());
}
