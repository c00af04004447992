/*
 * Checks how a UIPanel slides and scales in and out, what it does with calls that arrive in
 * mid-animation, and how panels share one blanker. The fixture builds the services, the blanker
 * and two panels, then runs the frame in which the panels start and hide themselves. The tests
 * call Show and Hide or their button versions, step frames, and read the position, the scale and
 * the active flags.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "services/GameManager.h"
#include "support/UITestScene.h"
#include "ui/UIPanel.h"

using namespace engine;
using game::UIPanel;

namespace {

// Counts the calls and passes them on to the real Show, which reveals whether base-class code
// reaches an override.
struct CountingPanel : UIPanel {
    int shows = 0;
    void Show() override {
        ++shows;
        UIPanel::Show();
    }
};

// A canvas with the blanker and two panels resting at (0, 100).
struct Panels : UITestScene {
    GameObject* blanker = nullptr;
    CountingPanel* first = nullptr;
    CountingPanel* second = nullptr;
    game::GameManager* services = nullptr;

    explicit Panels(bool animateFirstOnLaunch = false) {
        services = &scene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
        RectTransform& dim = Rect(UIPanel::BlankerName, {0, 0}, {1080, 1920});
        Add<Image>(dim);
        blanker = &dim.gameObject();
        first = &Add<CountingPanel>(Rect("first", {0, 100}, {800, 800}));
        // Has to be set before the frame below, in which the panel picks its launch-time hide.
        first->animateHideOnLaunch = animateFirstOnLaunch;
        second = &Add<CountingPanel>(Rect("second", {0, 100}, {800, 800}));
        Frame();  // the start steps
    }
    static RectTransform& RectOf(UIPanel& panel) {
        // The cast is unchecked; it holds because each panel is added to an object made by Rect.
        return static_cast<RectTransform&>(panel.transform());
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Frame();
        }
    }
};

}  // namespace

TEST(UIPanel, SlidesUpAndGrowsInThenBackOutAndDeactivates) {
    Panels ui;
    EXPECT_FALSE(ui.first->gameObject().activeSelf()) << "hidden from the first frame";
    EXPECT_TRUE(ui.blanker->activeSelf()) << "the blanker stays as the scene left it";
    RectTransform& rect = Panels::RectOf(*ui.first);
    // The rest position is 100 and the canvas is 1920 high, so the panel waits at y = -1820.
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 100 - 1920)) << "parked a canvas lower";

    ui.first->Show();
    EXPECT_TRUE(ui.first->gameObject().activeSelf());
    EXPECT_EQ(rect.localScale(), glm::vec3(0.0f));
    ui.Seconds(0.2f);
    EXPECT_GT(rect.anchoredPosition().y, 100 - 1920);
    ui.Seconds(0.25f);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 100));
    EXPECT_EQ(rect.localScale(), glm::vec3(1.0f));

    ui.first->Show();  // shown: nothing
    ui.first->Hide();
    EXPECT_FALSE(ui.blanker->activeSelf());
    ui.first->Show();  // disappearing: nothing
    ui.Seconds(0.45f);
    EXPECT_FALSE(ui.first->gameObject().activeSelf()) << "it still finishes hiding";
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0, 100 - 1920));

    // Switched on again by hand, so that hiding an already hidden panel has a visible effect to
    // check.
    ui.blanker->SetActive(true);
    ui.first->Hide();  // hidden: only the blanker
    EXPECT_FALSE(ui.blanker->activeSelf());
    EXPECT_FALSE(ui.first->gameObject().activeSelf());
}

TEST(UIPanel, AHideDuringTheAppearingReversesFromWhereThePanelIs) {
    Panels ui;
    RectTransform& rect = Panels::RectOf(*ui.first);
    ui.first->Show();
    ui.Seconds(0.2f);
    const glm::vec2 midway = rect.anchoredPosition();
    const float scale = rect.localScale().x;
    ui.first->Hide();
    ui.Frame();
    // The whole way is 1920 units, so a jump back to either end would show as far more than 100 in
    // this one frame.
    EXPECT_LT(std::abs(rect.anchoredPosition().y - midway.y), 100.0f)
        << "it turns back from where it was, not from the resting place";
    EXPECT_LE(rect.localScale().x, scale);
    ui.Seconds(0.45f);
    EXPECT_FALSE(ui.first->gameObject().activeSelf());
    // Had the interrupted show kept running beside the hide, the panel could have ended at its
    // resting place.
    EXPECT_NE(rect.anchoredPosition(), glm::vec2(0, 100)) << "the show never completed";
}

TEST(UIPanel, TheBlankerIsSharedAndPressesPlayTheLightHaptic) {
    Panels ui;
    ui.first->ShowPressed();
    ui.second->Show();
    EXPECT_EQ(ui.first->shows, 1) << "ShowPressed runs the derived Show";
    EXPECT_EQ(ui.services->lightHaptics, 1);
    ui.Seconds(0.5f);
    // The second panel's close removes the blanker although the first panel is still open: open
    // panels are not counted.
    ui.second->ClosePressed();
    EXPECT_EQ(ui.services->lightHaptics, 2);
    EXPECT_FALSE(ui.blanker->activeSelf()) << "one hide removes the blanker for all";
    EXPECT_TRUE(ui.first->gameObject().activeSelf());
}

TEST(UIPanel, AnAnimatedLaunchHideShrinksInPlaceThenDeactivates) {
    // Only the first panel gets the animated launch; it is therefore still active after the
    // fixture's frame, while it shrinks.
    Panels ui(true);
    RectTransform& rect = Panels::RectOf(*ui.first);
    EXPECT_TRUE(ui.first->gameObject().activeSelf());
    EXPECT_FALSE(ui.blanker->activeSelf()) << "its Hide hides the blanker";
    ui.Seconds(0.2f);
    EXPECT_LT(rect.localScale().x, 1.0f);
    EXPECT_NEAR(rect.anchoredPosition().y, 100 - 1920, 1e-3f) << "at its hidden place";
    ui.Seconds(0.25f);
    EXPECT_FALSE(ui.first->gameObject().activeSelf());
}
