/*
 * Drives a local ad service and the queue of delayed callbacks behind it with a hand-turned clock.
 * Calls on the service only set things going; their events arrive when ServiceCallbacks::Pump
 * moves time to the moment they are due. The fixture writes each event down by name, so a test can
 * compare the whole sequence. The queue is static and shared by all services, so tests clear it
 * before they begin. The last two tests post to the queue directly, and one of them lets
 * Scene::Tick run it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/LocalAdMediation.h"
#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/ServiceCallbacks.h"

using engine::LocalAdMediation;
using engine::ServiceCallbacks;

namespace {

std::string Key() {
    return std::string(engine::AdMediation::kSdkKeyLength, 'k');
}

// An initialised local service whose every event is written down by name.
class LocalAds : public testing::Test {
protected:
    void SetUp() override {
        ServiceCallbacks::Clear();
        LocalAdMediation::Options options;
        options.loadSeconds = 1.0;
        options.videoSeconds = 10.0f;
        ads = std::make_unique<LocalAdMediation>(options);
        // The handlers take any arguments and ignore them, so one form of lambda fits events with
        // different signatures.
        ads->OnRewardedAdLoaded.Add([this](auto&&...) { events.push_back("loaded"); });
        ads->OnRewardedAdLoadFailed.Add([this](auto&&...) { events.push_back("load failed"); });
        ads->OnRewardedAdDisplayed.Add([this](auto&&...) { events.push_back("displayed"); });
        ads->OnRewardedAdRevenuePaid.Add([this](auto&&...) { events.push_back("revenue"); });
        ads->OnRewardedAdReceivedReward.Add([this](auto&&...) { events.push_back("reward"); });
        ads->OnRewardedAdHidden.Add([this](auto&&...) { events.push_back("hidden"); });
        ads->OnRewardedAdDisplayFailed.Add(
            [this](auto&&...) { events.push_back("display failed"); });
        ads->SetSdkKey(engine::SecretText(Key()));
        ads->Initialize();
        // Initialisation also finishes through the queue, so time has to pass before a test can
        // use the service.
        ServiceCallbacks::Pump(1.0);
    }
    void TearDown() override { ServiceCallbacks::Clear(); }

    std::unique_ptr<LocalAdMediation> ads;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(LocalAds, EventsComeInTheOrderOfAMediationServiceAndNeverInsideTheCall) {
    ASSERT_TRUE(ads->IsInitialized());
    ads->LoadRewardedAd("unit");
    // Loading is set to take 1 s: half of it leaves the ad not ready, and the second half
    // completes it.
    ServiceCallbacks::Pump(0.5);
    EXPECT_FALSE(ads->IsRewardedAdReady("unit"));
    ServiceCallbacks::Pump(0.5);
    EXPECT_TRUE(ads->IsRewardedAdReady("unit"));
    EXPECT_FALSE(ads->IsRewardedAdReady("")) << "an empty unit never has a video";

    ads->ShowRewardedAd("unit", "gold");
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    // A pump of zero delivers what is already due without moving the clock. The video lasts 10 s,
    // so 9.9 s stops just short of the reward and the further 0.2 s passes it.
    ServiceCallbacks::Pump(0.0);
    ServiceCallbacks::Pump(9.9);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "displayed", "revenue"}));
    ServiceCallbacks::Pump(0.2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"loaded", "displayed", "revenue", "reward", "hidden"}));
}

TEST_F(LocalAds, AClosedVideoIsOnlyHiddenAndAFailedOneIsUsedUp) {
    // The viewer leaves after 2 of the 10 seconds, so the video is hidden with no reward event.
    ads->unattendedViewer().closeAfterSeconds = 2.0;
    // The outcomes are used up in order, one per display: the first show plays and the second
    // fails. The third show below fails for another reason, having no loaded ad.
    ads->ScriptDisplays(
        {LocalAdMediation::DisplayOutcome::Play, LocalAdMediation::DisplayOutcome::Fail});
    ads->LoadRewardedAd("unit");
    ServiceCallbacks::Pump(1.0);
    ads->ShowRewardedAd("unit", "credits");
    ServiceCallbacks::Pump(0.0);
    ServiceCallbacks::Pump(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "displayed", "revenue", "hidden"}));

    events.clear();
    ads->LoadRewardedAd("unit");
    ServiceCallbacks::Pump(1.0);
    ads->ShowRewardedAd("unit", "credits");
    ServiceCallbacks::Pump(0.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "display failed"}));
    EXPECT_FALSE(ads->IsRewardedAdReady("unit"));
    ads->ShowRewardedAd("unit", "credits");
    ServiceCallbacks::Pump(0.0);
    EXPECT_EQ(events.back(), "display failed") << "showing with nothing ready fails too";
}

TEST_F(LocalAds, FillRateAndScriptDecideTheLoadsAndALoadUnderWayIsNotRepeated) {
    ads->ScriptLoads({LocalAdMediation::LoadOutcome::NoFill});
    ads->LoadRewardedAd("unit");
    // This call finds the first load still under way and adds nothing, so a single failure is
    // expected, not two.
    ads->LoadRewardedAd("unit");
    ServiceCallbacks::Pump(1.0);
    EXPECT_EQ(events, std::vector<std::string>{"load failed"});

    LocalAdMediation::Options never;
    never.fillRate = 0.0f;
    // With no loading time, the zero pump in the loop is enough to deliver each failure.
    never.loadSeconds = 0.0;
    LocalAdMediation empty(never);
    int failures = 0;
    empty.OnRewardedAdLoadFailed.Add([&](auto&&...) { ++failures; });
    empty.SetSdkKey(engine::SecretText(Key()));
    empty.Initialize();
    ServiceCallbacks::Pump(1.0);
    for (int i = 0; i < 5; ++i) {
        empty.LoadRewardedAd("unit");
        ServiceCallbacks::Pump(0.0);
    }
    EXPECT_EQ(failures, 5);
}

TEST(ServiceCallbacks, RunInDueOrderAndDropThoseOfAServiceThatHasGone) {
    ServiceCallbacks::Clear();
    std::vector<int> ran;
    // Posted in the reverse of their due order, so running them in order of posting would give 2
    // before 1.
    ServiceCallbacks::Post([&] { ran.push_back(2); }, 2.0);
    ServiceCallbacks::Post([&] { ran.push_back(1); }, 1.0);
    ServiceCallbacks::Post([&] {
        ran.push_back(0);
        // Posted with no delay from inside a running callback, this one still runs within the same
        // pump, which is why 10 follows 0 at once.
        ServiceCallbacks::Post([&] { ran.push_back(10); });
    });
    ServiceCallbacks::Pump(0.0);
    EXPECT_EQ(ran, (std::vector<int>{0, 10}));
    ServiceCallbacks::Pump(5.0);
    EXPECT_EQ(ran, (std::vector<int>{0, 10, 1, 2}));

    {
        // The inner scope destroys the service while its callback is still waiting in the queue.
        LocalAdMediation gone;
        gone.LoadRewardedAd("unit");  // not initialised: a failure is on its way
    }
    ServiceCallbacks::Pump(1.0);  // and is dropped with its service
    EXPECT_EQ(ServiceCallbacks::pendingCount(), 0u);
}

TEST(ServiceCallbacks, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
    ServiceCallbacks::Clear();
    engine::Scene scene;
    scene.Tick(0.01f);  // past the start-up
    engine::ScopedLogCapture log;
    bool later = false;
    // The exception must not leave Tick or stop the queue: the callback posted after it still has
    // to run in the same tick.
    ServiceCallbacks::Post([] { throw std::runtime_error("no network"); });
    ServiceCallbacks::Post([&] { later = true; });
    scene.Tick(0.01f);
    EXPECT_TRUE(later);
    EXPECT_TRUE(log.Contains("A platform service's callback failed: no network"));
}
