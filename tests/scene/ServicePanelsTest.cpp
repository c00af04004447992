/*
 * Drives the options, rating, notifications and bonus video panels by tapping their real buttons,
 * then checks what reaches the game state, the stored settings and the local ad service. The
 * fixture builds the main scene with scripted ads and keeps a pointer to the service panels. The
 * video tests follow one order: load a video, put an offer on the HUD, open the panel, answer it,
 * then run the clock past the video's length. They end by checking the gold and whether the offer
 * spawner's routine is running again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/IdleManager.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scene/MainScene.h"
#include "services/GameManager.h"
#include "support/LocalAds.h"
#include "support/MainSceneFixture.h"
#include "ui/UIGetNotificationsPanel.h"
#include "ui/UIOptionsPanel.h"
#include "ui/UIRateGamePanel.h"
#include "ui/UIRewardedAdPanel.h"

using namespace game;
using Display = engine::LocalAdMediation::DisplayOutcome;

namespace {

// The main scene with a local ad service whose videos run 15 s, played through pointer
// events on the real buttons.
class ServicePanelsTest : public testing_support::MainSceneFixture {
protected:
    ServicePanelsTest() : MainSceneFixture({.seed = 9, .localAds = true}) {}
    void SetUp() override {
        MainSceneFixture::SetUp();
        panels = &world.servicePanels;
    }

    // The ad service started and its first video loaded.
    void VideoReady() {
        // The assert sits in a helper, so a failure leaves only the helper and the test body
        // carries on.
        testing_support::LocalAds::StartAndLoad(scene, *world.services,
                                                testing_support::PanelDriver::kDt);
        ASSERT_TRUE(world.services->IsRVAvailable());
    }
    // A gold offer on the HUD, as the spawner makes one: the spawner has stopped.
    void OfferGold(int gold) {
        // Clearing the credits reward leaves gold as the only reward on offer. The button is
        // switched on last, after CancelRVButton, so the offer stands on the HUD when this
        // returns.
        manager->rvCreditsReward.reset();
        manager->rvGoldCreditsReward = gold;
        manager->CancelRVButton();
        manager->rvButtonObject->SetActive(true);
    }
    // Looks at the manager's own routine handle, so a test can tell a restarted spawner from a
    // button that is merely hidden.
    bool SpawnerRunning() const { return manager->IsRoutineRunning(manager->rvRoutine); }

    ServicePanels* panels = nullptr;
};

}  // namespace

TEST_F(ServicePanelsTest, OptionsShowTheStoredSettingsAndStoreEachSwitchAtOnce) {
    UIOptionsPanel& options = *panels->optionsPanel;
    EXPECT_FALSE(options.cheats->activeSelf()) << "hidden from the first frame";
    // Switched off before the panel opens, so that one toggle must differ from the other two; a
    // panel that ignored the settings would show them alike.
    world.services->SetHapticEnabled(false);
    Open(*panels->optionsButton);
    EXPECT_TRUE(options.musicToggle->isOn());
    EXPECT_TRUE(options.soundToggle->isOn());
    EXPECT_FALSE(options.hapticToggle->isOn());
    EXPECT_FALSE(options.cheats->activeInHierarchy()) << "never shown in play";

    // Each switch says what it is, also when the panel set it from the stored settings.
    const auto word = [](const engine::Toggle& toggle) {
        // Returns the first enabled text among the toggle's direct children, skipping disabled
        // ones. "(none)" makes a toggle without a word fail with a readable message.
        for (const engine::Transform* child : toggle.transform().children()) {
            if (const auto* text = child->gameObject().GetComponent<engine::Text>();
                text && text->enabled()) {
                return text->text();
            }
        }
        return std::string("(none)");
    };
    EXPECT_EQ(word(*options.hapticToggle), "OFF");
    EXPECT_EQ(word(*options.musicToggle), "ON");

    // The word stands beside the knob and inside the track, both ways round.
    const auto wordClearOfTheKnob = [&](const engine::Toggle& toggle) {
        // Runs a frame first, so that the positions read below belong to the toggle's present
        // state.
        driver.Frame();
        const engine::GameObject* knob = nullptr;
        const engine::Text* label = nullptr;
        for (const engine::Transform* child : toggle.transform().children()) {
            if (child->gameObject().name() == "Knob") {
                knob = &child->gameObject();
            }
            if (const auto* text = child->gameObject().GetComponent<engine::Text>()) {
                label = text;
            }
        }
        // The fatal check returns from the lambda alone, which is enough to keep the null pointers
        // from being used below.
        ASSERT_TRUE(knob && label);
        const auto& box = static_cast<const engine::RectTransform&>(toggle.transform());
        const auto& knobRect = static_cast<const engine::RectTransform&>(knob->transform());
        const auto& wordRect = static_cast<const engine::RectTransform&>(label->transform());
        // Positions are taken as offsets from the toggle's middle, and widths are halved. A word
        // at -20 with half width 15 ends at -5, which clears a knob at 20 with half width 12,
        // whose left edge is at 8.
        const float half = label->preferredWidth() / 2.0f;
        const float word = wordRect.anchoredPosition().x;
        const float knobAt = knobRect.anchoredPosition().x;
        const float knobHalf = knobRect.sizeDelta().x / 2.0f;
        const float track = box.sizeDelta().x / 2.0f;
        SCOPED_TRACE(label->text());
        EXPECT_TRUE(word + half <= knobAt - knobHalf || word - half >= knobAt + knobHalf);
        // The far edge of the word, on whichever side it stands, must stay within half the track:
        // |-20| + 15 = 35 fits a half track of 40.
        EXPECT_LE(std::abs(word) + half, track);
    };
    wordClearOfTheKnob(*options.musicToggle);
    wordClearOfTheKnob(*options.hapticToggle);

    driver.Tap(*options.musicToggle);
    EXPECT_FALSE(world.services->musicEnabled);
    // The default of -1 is neither on nor off, so a setting that was not stored can't pass for a
    // stored 0.
    EXPECT_EQ(store->GetInt("settings-music", -1), 0);
    EXPECT_EQ(word(*options.musicToggle), "OFF");
    driver.Tap(*options.hapticToggle);
    EXPECT_TRUE(world.services->hapticsEnabled);
    // The key has to match the service's spelling letter for letter; with another spelling the
    // read would fall back to -1.
    EXPECT_EQ(store->GetInt("settings-hapctics", -1), 1);
}

// Opened from the options panel, the rating and notifications panels come up over it, so
// their own answers take the player's tap and close them.
TEST_F(ServicePanelsTest, TheOptionsLeadToTheRatingAndNotificationsPanels) {
    struct Case {
        engine::Button* button;
        UIPanel* panel;
        const char* answer;
    };
    // Opened once for both cases: the options panel must still be active after the first answer so
    // that the second button can be tapped.
    Open(*panels->optionsButton);
    for (const Case& c :
         {Case{panels->rateButton.get(), panels->rateGamePanel.get(), "Later"},
          Case{panels->notificationsButton.get(), panels->notificationsPanel.get(), "Not now"}}) {
        SCOPED_TRACE(c.answer);
        Open(*c.button);
        EXPECT_TRUE(c.panel->gameObject().activeSelf());
        const engine::GameObject* answer = scene.Find(c.answer);
        ASSERT_NE(answer, nullptr);
        // Asks what a tap at the middle of the answer would hit. If the options panel lay on top,
        // its graphic would come back instead and the tap would go to the wrong panel.
        const engine::Graphic* hit = engine::EventSystem::RaycastTopmost(
            scene, testing_support::PanelDriver::Centre(answer->transform()));
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit->transform().IsChildOf(&answer->transform())) << hit->gameObject().name();
        driver.Tap(answer->transform());
        // Half a second is the time the panel gets to close before it must be inactive.
        driver.Run(0.5);
        EXPECT_FALSE(c.panel->gameObject().activeSelf());
        EXPECT_TRUE(panels->optionsPanel->gameObject().activeSelf());
    }
}

TEST_F(ServicePanelsTest, TheSoftCheatAwardsTenTimesTheValuationButAtLeastTenMillion) {
    struct Case {
        const char* valuation;
        const char* awarded;
    };
    // The award is the larger of 10M and ten times the valuation. A valuation of 0 gives the
    // floor, 1M gives 10M by either rule, and 2M gives 20M.
    for (const Case& c : {Case{"0", "10M"}, Case{"1M", "10M"}, Case{"2M", "20M"}}) {
        // Emptied for each case, so the balance afterwards is the award itself and not a sum with
        // the case before.
        manager->credits->setCurrent(IdleNumber(0));
        manager->valuation = IdleNumber(c.valuation);
        panels->optionsPanel->CheatAddSoft();
        // Compares the displayed form of both amounts, so differences too small to show don't
        // count.
        EXPECT_EQ(manager->credits->current().GetAsString(), IdleNumber(c.awarded).GetAsString())
            << "valuation " << c.valuation;
    }
    const int gold = manager->goldCredits;
    panels->optionsPanel->CheatAddHard();
    EXPECT_EQ(manager->goldCredits, gold + 100);
}

TEST_F(ServicePanelsTest, TheBonusVideoPanelShowsTheOfferItWasOpenedFor) {
    OfferGold(37);
    Open(*panels->rvButton);
    UIRewardedAdPanel& panel = *panels->rewardedAdPanel;
    EXPECT_TRUE(panel.goldCreditsImage->activeSelf());
    EXPECT_FALSE(panel.creditsImage->activeSelf());
    EXPECT_EQ(panel.rewardText->text(), "37");
    Close(panel);

    // The same panel has just shown gold, so it must now swap both images and the text. The
    // credits offer is set with the gold reward at -1.
    manager->rvCreditsReward = IdleNumber(12345);
    manager->rvGoldCreditsReward = -1;
    Open(*panels->rvButton);
    EXPECT_TRUE(panel.creditsImage->activeSelf());
    EXPECT_FALSE(panel.goldCreditsImage->activeSelf());
    EXPECT_EQ(panel.rewardText->text(), IdleNumber(12345).GetAsString());
}

TEST_F(ServicePanelsTest, AVideoWatchedToItsRewardPaysTheOfferAndTheSpawnerRunsAgain) {
    VideoReady();
    OfferGold(37);
    const int gold = manager->goldCredits;
    Open(*panels->rvButton);
    // The tap must take the offer off the HUD at once, while the gold is checked after the video
    // has run.
    driver.Tap(*panels->watchButton);
    EXPECT_FALSE(manager->rvButtonObject->activeSelf());
    EXPECT_EQ(localAds->ads->lastPlacement(), "gold");
    // 16 s outlast the 15 s video, which leaves a second for the reward and the closing of the
    // panel.
    driver.Run(16.0);
    EXPECT_EQ(manager->goldCredits, gold + 37);
    EXPECT_TRUE(SpawnerRunning());
    EXPECT_FALSE(panels->rewardedAdPanel->gameObject().activeSelf());
}

TEST_F(ServicePanelsTest, DecliningRestartsTheSpawnerWithoutPaying) {
    VideoReady();
    OfferGold(37);
    const int gold = manager->goldCredits;
    Open(*panels->rvButton);
    driver.Tap(*panels->declineButton);
    EXPECT_FALSE(manager->rvButtonObject->activeSelf());
    EXPECT_TRUE(SpawnerRunning());
    // Waits as long as a whole video would take, so a payment arriving late would still be caught
    // by the check below.
    driver.Run(16.0);
    EXPECT_EQ(manager->goldCredits, gold);
    EXPECT_EQ(localAds->ads->showRequests(), 0);
}

// The ad service reports nothing when a video ends without its reward; the offer spawner
// must run again all the same, or no offer would come back until the game restarts.
TEST_F(ServicePanelsTest, AVideoThatEndsWithoutItsRewardPaysNothingButTheOffersComeBack) {
    enum class Ending { ClosedEarly, FailedToShow, NotReady };
    // The three endings run in one scene, so each pass starts by getting a video ready again,
    // whatever the pass before left behind.
    for (Ending ending : {Ending::ClosedEarly, Ending::FailedToShow, Ending::NotReady}) {
        SCOPED_TRACE(static_cast<int>(ending));
        VideoReady();
        if (ending == Ending::FailedToShow) {
            // Makes the display itself fail although a video is loaded, so the tap on the watch
            // button gets past the availability check.
            localAds->ads->ScriptDisplays({Display::Fail});
        }
        if (ending == Ending::NotReady) {
            // Scripted while a video is already loaded, so NoFill applies to the load that follows
            // the one watched here. That watch is given no callback.
            localAds->ads->ScriptLoads({engine::LocalAdMediation::LoadOutcome::NoFill});
            // Watch one to the end so that the next load (which fails) leaves none ready.
            world.services->ShowRV("gold", nullptr);
            driver.Run(16.0);
            ASSERT_FALSE(world.services->IsRVAvailable());
        }
        OfferGold(37);
        // Read after the preparation above, so the comparison covers the tap on the offer alone.
        const int gold = manager->goldCredits;
        Open(*panels->rvButton);
        driver.Tap(*panels->watchButton);
        if (ending == Ending::ClosedEarly) {
            // The player closes the video two seconds in, with the overlay's close button.
            driver.Run(2.0);
            const engine::AdOverlay* overlay = scene.FindObjectOfType<engine::AdOverlay>();
            ASSERT_TRUE(overlay && overlay->showing());
            driver.Tap(*overlay->closeButton);
            EXPECT_FALSE(overlay->showing());
        }
        // Also runs on after the early close, so that a reward wrongly paid at the video's normal
        // end would show.
        driver.Run(16.0);
        EXPECT_EQ(manager->goldCredits, gold) << "no reward";
        EXPECT_TRUE(SpawnerRunning());
        // With a video ready again, a new offer shows within the spawner's 90 s.
        driver.Run(95.0);
        EXPECT_TRUE(manager->rvButtonObject->activeSelf());
    }
}
