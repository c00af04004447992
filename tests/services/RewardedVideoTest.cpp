/*
 * Follows a rewarded video from settled consent through initialising, loading, retrying and
 * showing to the reward, then checks where the SDK key comes from and how the overlay presents a
 * video. Time moves only through Run(), and the ad service's list of load request times shows when
 * GameManager asked for a video. Scripted outcomes and a changed key must be in place before
 * Started(), because that call already sets off the first load. A further Run(0.6) then covers the
 * 0.5 s a load takes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/Text.h"

using namespace game;
using game::testing_support::FakeSdkKey;
using game::testing_support::ServicesFixture;
using Load = engine::LocalAdMediation::LoadOutcome;
using Display = engine::LocalAdMediation::DisplayOutcome;

namespace {

class RewardedVideo : public ServicesFixture {
protected:
    // Consent settled and the service initialised; the first load is under way.
    GameManager& Started() {
        GameManager& manager = Wake();
        manager.ATTChecked();
        // Initialising takes 0.25 s, so after 0.3 s the first request is out but its load still
        // has about 0.45 s to go.
        Run(0.3);
        return manager;
    }
    // Returns the time between neighbouring requests, so n requests give n - 1 gaps: 1.0, 3.5 and
    // 8.0 give 2.5 and 4.5. Starting at index 1 makes no request or a single one give an empty
    // list.
    std::vector<double> RequestGaps() const {
        std::vector<double> gaps;
        const auto& times = ads->loadRequestTimes();
        for (std::size_t i = 1; i < times.size(); ++i) {
            gaps.push_back(times[i] - times[i - 1]);
        }
        return gaps;
    }
};

}  // namespace

TEST_F(RewardedVideo, StartsOnlyWhenConsentIsSettledAndKeepsAVideoLoaded) {
    GameManager& manager = Wake();
    // Longer than initialising and loading together (0.75 s), so a start without consent would
    // already show up as a request.
    Run(1.0);
    EXPECT_TRUE(ads->loadRequestTimes().empty());
    EXPECT_FALSE(manager.IsRVAvailable()) << "no ad unit is in use before the first load";

    int loaded = 0;
    const auto subscription = GameManager::OnRVLoaded.Subscribe([&] { ++loaded; });
    manager.ATTChecked();
    EXPECT_TRUE(log.Contains("ATTChecked"));
    Run(0.3);
    EXPECT_EQ(ads->loadRequestTimes().size(), 1u);
    EXPECT_EQ(manager.adUnitId(), manager.adUnitIdAndroid);
    EXPECT_FALSE(manager.IsRVAvailable());
    Run(0.6);
    EXPECT_TRUE(manager.IsRVAvailable());
    EXPECT_EQ(loaded, 1);
    // The event is static and outlives this test, while the handler refers to the local `loaded`,
    // so it must be removed before the test returns.
    GameManager::OnRVLoaded.Unsubscribe(subscription);
}

TEST_F(RewardedVideo, FailedLoadsRetryWithADoublingDelayCappedAt64Seconds) {
    // Seven failures and then a success. The seventh delay is the one that proves the cap, as
    // doubling once more would give 128 s.
    ads->ScriptLoads({Load::NoFill, Load::NoFill, Load::NoFill, Load::NoFill, Load::NoFill,
                      Load::NoFill, Load::NoFill, Load::Fill});
    GameManager& manager = Started();
    // The delays add up to 190 s, the eight loads take 4 s and one second is spare: 195 s in all.
    Run(2 + 4 + 8 + 16 + 32 + 64 + 64 + 8 * 0.5 + 1);
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    const std::vector<double> gaps = RequestGaps();
    ASSERT_EQ(gaps.size(), expected.size());
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        // The load's own 0.5 s, then the retry delay, each rounded up to a frame.
        EXPECT_NEAR(gaps[i], 0.5 + expected[i], 3 * kDt) << "retry " << i + 1;
    }
    EXPECT_TRUE(manager.IsRVAvailable());
    EXPECT_EQ(manager.maxRetryAttempt(), 0) << "a successful load resets the count";
}

TEST_F(RewardedVideo, AfterASuccessTheNextFailureWaitsTwoSecondsAgain) {
    ads->ScriptLoads({Load::NoFill, Load::NoFill, Load::Fill, Load::NoFill, Load::Fill});
    // Ends the video after 1 s of its 15, so the next load, scripted to fail, starts soon.
    ads->unattendedViewer().closeAfterSeconds = 1.0;
    GameManager& manager = Started();
    // Three loads of 0.5 s with delays of 2 s and 4 s between them, plus 0.2 s to spare.
    Run(0.5 + 2 + 0.5 + 4 + 0.5 + 0.2);
    ASSERT_TRUE(manager.IsRVAvailable());
    manager.ShowRV("gold", nullptr);
    Run(1.0 + 0.5 + 2 + 0.5 + 0.2);
    const std::vector<double> gaps = RequestGaps();
    ASSERT_EQ(gaps.size(), 4u);
    // The fourth gap follows the failure after the success. Had the count not been reset, this
    // third failure would wait 8 s and the gap would be 8.5 s.
    EXPECT_NEAR(gaps[3], 0.5 + 2.0, 3 * kDt);
    EXPECT_TRUE(manager.IsRVAvailable());
}

TEST_F(RewardedVideo, AWatchedVideoRewardsItsCallerAndAClosedOrFailedOneNeverCallsBack) {
    // One outcome for each ShowRV call below: watched to the end, closed early by the viewer
    // setting, and failed to display.
    ads->ScriptDisplays({Display::Play, Display::Play, Display::Fail});
    GameManager& manager = Started();
    Run(0.6);
    std::vector<bool> results;
    const auto record = [&](bool success) { results.push_back(success); };

    manager.ShowRV("credits", record);
    EXPECT_EQ(ads->lastPlacement(), "credits");
    EXPECT_FALSE(manager.IsRVAvailable());
    Run(15.1);
    // Comparing the whole list shows both the value and that the callback ran exactly once.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(DesignEvents("RV"), 1);
    const std::size_t requestsAfterFirst = ads->loadRequestTimes().size();
    EXPECT_EQ(requestsAfterFirst, 2u) << "hidden loads the next video at once";

    Run(0.6);
    ads->unattendedViewer().closeAfterSeconds = 3.0;
    manager.ShowRV("gold", record);
    Run(3.1);
    EXPECT_EQ(results, std::vector<bool>{true}) << "closed early: no call at all";
    EXPECT_EQ(DesignEvents("RV"), 2) << "a display counts whether or not it was rewarded";
    EXPECT_EQ(ads->loadRequestTimes().size(), 3u);

    Run(0.6);
    manager.ShowRV("gold", record);
    Run(0.1);
    EXPECT_EQ(results, std::vector<bool>{true}) << "a display failure calls nothing";
    EXPECT_EQ(DesignEvents("RV"), 2);
    EXPECT_EQ(ads->loadRequestTimes().size(), 4u) << "a display failure loads again at once";
    // A failed display is not a failed load, so it does not lengthen the next retry delay.
    EXPECT_EQ(manager.maxRetryAttempt(), 0);
}

TEST_F(RewardedVideo, ShowWithNothingReadyIsIgnoredAndKeepsThePreviousCompletion) {
    GameManager& manager = Wake();
    bool called = false;
    // Refused because no consent is settled and no ad unit is in use yet; the second call below is
    // refused because its video is still loading.
    manager.ShowRV("credits", [&](bool) { called = true; });
    manager.ATTChecked();
    Run(0.3);
    manager.ShowRV("credits", [&](bool) { called = true; });  // still loading
    // Long enough for the load to finish and a 15 s video to play through, so a request that had
    // merely been queued would show itself.
    Run(20);
    EXPECT_FALSE(called);
    // Neither refused call left its completion behind, where a later reward could have run it.
    EXPECT_FALSE(manager.rvCallback);
    EXPECT_EQ(ads->showRequests(), 0);
}

TEST_F(RewardedVideo, ARewardWithNoCompletionStoredCallsNothing) {
    GameManager& manager = Started();
    Run(0.6);
    manager.rvCallback = nullptr;
    // Going straight to the ad service keeps ShowRV from storing a completion. The display is
    // still counted as an RV event.
    ads->ShowRewardedAd(manager.adUnitId(), "credits");  // shown past ShowRV
    Run(15.1);
    EXPECT_EQ(DesignEvents("RV"), 1);
}

TEST_F(RewardedVideo, TheSdkKeyNeverReachesTheLog) {
    const std::string key = FakeSdkKey();
    // The run from consent to a watched video, then keys the service refuses.
    GameManager& manager = Started();
    Run(0.6);
    manager.ShowRV("gold", nullptr);
    Run(15.1);
    engine::Services::Reset();
    // The cast relies on the default ad service being a LocalAdMediation. The fixture's `ads`
    // pointer is not used after the Reset above.
    auto& refusing = static_cast<engine::LocalAdMediation&>(engine::Services::ads());
    // One character short; the second key below ends in a character outside the key alphabet.
    refusing.SetSdkKey(engine::SecretText(key.substr(1)));
    refusing.Initialize();
    refusing.SetSdkKey(engine::SecretText(key.substr(0, 85) + "!"));
    refusing.Initialize();
    EXPECT_FALSE(refusing.IsInitialized());
    EXPECT_TRUE(log.Contains("The ad service did not start"));
    // Two separate pieces of 20 characters are searched for, so a key that was logged only in part
    // is found too.
    EXPECT_FALSE(LogMentions(key.substr(0, 20)));
    EXPECT_FALSE(LogMentions(key.substr(40, 20)));
}

TEST_F(RewardedVideo, WithoutAWellFormedKeyTheServiceStaysOffAndNothingIsOffered) {
    // Replaces the key set by the fixture.
    AdSdkKey::Set({});
    GameManager& manager = Started();
    Run(5);
    EXPECT_TRUE(ads->loadRequestTimes().empty());
    EXPECT_FALSE(manager.IsRVAvailable());
    EXPECT_TRUE(log.Contains("The ad service did not start"));
}

namespace {

// Sets or clears an environment variable for the life of the test.
class ScopedEnvironment {
public:
    // A null value clears the variable.
    ScopedEnvironment(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied, because the text getenv() points to may change or vanish once setenv() or
            // unsetenv() is called.
            _old = old;
            _had = true;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (_had) {
            setenv(_name, _old.c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    // Only the pointer is kept, so the name must stay valid until the destructor has run.
    const char* _name;
    std::string _old;
    // Kept apart from `_old` because a variable can exist with an empty value, which must be
    // restored and not cleared.
    bool _had = false;
};

class SdkKeySetting : public ServicesFixture {};

}  // namespace

TEST_F(SdkKeySetting, ComesFromTheEnvironmentOrTheDataFolderAndMustHaveItsShape) {
    const std::string key = FakeSdkKey();
    const auto file = folder.path() / AdSdkKey::kFileName;
    struct Case {
        const char* name;
        std::string environment;  // empty: unset
        std::string inFile;       // empty: no file
        bool found;
        std::string expected;
    };
    // The file key in the second row has the right length but differs from `key`, so the result
    // shows which source won. Appending "=" restores the length lost by substr(1), which leaves
    // the character as the only reason to refuse.
    const std::vector<Case> cases{
        {"environment", key, "", true, key},
        {"environment wins over the file", key, key.substr(1) + "x", true, key},
        {"file with blanks around it", "", "  " + key + " \n", true, key},
        {"too short", key.substr(1), "", false, ""},
        {"a character outside the alphabet", key.substr(1) + "=", "", false, ""},
        {"none anywhere", "", "", false, ""},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(file);
        if (!c.inFile.empty()) {
            // The temporary stream is closed at the end of this statement, so the text is on disk
            // before Load() reads it.
            std::ofstream(file) << c.inFile;
        }
        // Lives for one round of the loop. With a null value it also hides a key set on the
        // machine that runs the tests.
        ScopedEnvironment environment(AdSdkKey::kEnvironmentVariable,
                                      c.environment.empty() ? nullptr : c.environment.c_str());
        const engine::SecretText loaded = AdSdkKey::Load(folder.path());
        EXPECT_EQ(!loaded.empty(), c.found) << c.name;
        // EXPECT_EQ would print both operands on a failure; EXPECT_TRUE reports only the
        // expression and its result.
        EXPECT_TRUE(loaded == engine::SecretText(c.expected)) << c.name;
    }
    // The piece starts at position 10, so it also occurs in the keys made with substr(1).
    EXPECT_FALSE(LogMentions(key.substr(10, 30))) << "a refused key is not logged either";
}

TEST_F(RewardedVideo, TheOverlayCountsDownAndOnlyAVideoWatchedToTheEndRewards) {
    GameManager& manager = Started();
    engine::GameObject* holderObject = nullptr;
    engine::GameObject* shown = nullptr;
    engine::Text* countdownLabel = nullptr;
    engine::AdOverlay* presenter = nullptr;
    {
        // Delays the wake until the presenter has its overlay and label. The presenter sits on the
        // parent, so hiding the child does not switch it off.
        engine::Scene::ConstructionScope construction(*scene);
        holderObject = &scene->CreateGameObject("Ad Overlay");
        shown = &scene->CreateGameObject("Overlay", &holderObject->transform());
        countdownLabel =
            &scene->CreateGameObject("Countdown", &shown->transform()).AddComponent<engine::Text>();
        presenter = &holderObject->AddComponent<engine::AdOverlay>();
        presenter->overlay = shown;
        presenter->countdownText = countdownLabel;
    }
    engine::GameObject& holder = *holderObject;
    engine::GameObject& overlayObject = *shown;
    engine::Text& countdown = *countdownLabel;
    engine::AdOverlay& overlay = *presenter;
    EXPECT_FALSE(overlayObject.activeSelf());
    Run(0.6);

    int rewards = 0;
    manager.ShowRV("gold", [&](bool) { ++rewards; });
    Run(0.1);
    EXPECT_TRUE(overlayObject.activeSelf());
    // The label rounds up: 14.9 s remain after 0.1 s and read as 15, and 9.9 s remain after 5.1 s
    // and read as 10.
    EXPECT_EQ(countdown.text(), "Reward in 15 s");
    Run(5.0);
    EXPECT_EQ(countdown.text(), engine::AdOverlay::CountdownText(10));
    Run(10.1);
    EXPECT_FALSE(overlayObject.activeSelf());
    EXPECT_EQ(rewards, 1);

    Run(0.6);
    manager.ShowRV("credits", [&](bool) { ++rewards; });
    Run(3.0);
    overlay.ClosePressed();
    Run(0.1);
    EXPECT_FALSE(overlayObject.activeSelf());
    EXPECT_EQ(rewards, 1) << "closed early";
    EXPECT_EQ(ads->loadRequestTimes().size(), 3u) << "and the next video is loading";

    Run(0.6);
    manager.ShowRV("credits", [&](bool) { ++rewards; });
    Run(1.0);
    // `holder`, `overlay` and the other references into this object must not be used after it.
    scene->Destroy(&holder);
    Run(0.6);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads->loadRequestTimes().size(), 4u) << "an overlay gone mid-video closes it";
}
