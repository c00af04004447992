/*
 * Steps a notification panel and an animated badge through scene time and checks their timing and
 * poses. The panel grows in, stays or holds for a while, and shrinks away on Hide; the tests cover
 * a message that stays, one that closes itself and two that overlap. The badge tests read its
 * position or rotation each frame for the bounce and the wobble, and seed Random first so that a
 * run repeats.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UITestScene.h"
#include "ui/UINotificationAnimation.h"
#include "ui/UINotificationPanel.h"

using namespace engine;
using game::UINotificationAnimation;
using game::UINotificationPanel;

namespace {

struct Notification : UITestScene {
    UINotificationPanel* panel = nullptr;
    Text* message = nullptr;

    Notification() {
        RectTransform& rect = Rect("Notification", {0, 0}, {900, 240});
        panel = &Add<UINotificationPanel>(rect);
        message = &Add<Text>(Rect("Message", {0, 0}, {800, 200}, &rect));
        // Set before the first frame, in which the panel starts and hides itself.
        panel->messageText = message;
        Frame();
    }
    bool shown() const { return panel->gameObject().activeSelf(); }
    void Seconds(double seconds) {
        const double end = Time::time() + seconds;
        // Stopping 1e-9 early keeps a rounding error in the summed frame times from adding a
        // frame.
        while (Time::time() < end - 1e-9) {
            Frame();
        }
    }
};

float ZDegrees(const Transform& transform) {
    return glm::degrees(glm::eulerAngles(transform.localRotation()).z);
}

}  // namespace

TEST(UINotificationPanel, AMessageStaysUntilHidden) {
    Notification ui;
    EXPECT_EQ(UINotificationPanel::instance(), ui.panel);
    EXPECT_FALSE(ui.shown()) << "it hides itself at start";
    ui.panel->Show("Vault full", false);
    EXPECT_EQ(ui.message->text(), "Vault full");
    // Well past the 2.05 s a self-closing message lasts, so a hold started in spite of the false
    // flag would show up here.
    ui.Seconds(5.0);
    EXPECT_TRUE(ui.shown());
    EXPECT_EQ(ui.panel->transform().localScale(), glm::vec3(1.0f));
    ui.panel->Show("Vault emptied", false);
    EXPECT_EQ(ui.message->text(), "Vault emptied") << "only the text changes";
    ui.panel->Hide();
    // Just over the 0.25 s the panel needs to go away.
    ui.Seconds(0.27);
    EXPECT_FALSE(ui.shown());
    ui.panel->Hide();  // hidden: nothing
}

TEST(UINotificationPanel, ASelfClosingMessageIsGoneAboutTwoSecondsLater) {
    Notification ui;
    ui.panel->Show("Saved", true);
    // The three phases add up to 2.05 s, so the panel is still there at 2.0 s and gone by 2.1 s.
    ui.Seconds(2.0);
    EXPECT_TRUE(ui.shown()) << "0.3 s up, 1.5 s held, 0.25 s away";
    ui.Seconds(0.1);
    EXPECT_FALSE(ui.shown());
}

TEST(UINotificationPanel, TheFirstHoldEndsTheDisplayOfASecondMessage) {
    Notification ui;
    ui.panel->Show("one", true);
    ui.Seconds(1.0);  // holding since 0.3 s
    ui.panel->Show("two", true);
    EXPECT_EQ(ui.message->text(), "two");
    ui.Seconds(1.1);  // the first hold ends at 1.8 s and hides
    // This brings the time to 2.3 s. The first message's hide runs from 1.8 to 2.05 s, whereas a
    // hold counted from the second message would keep the panel up until at least 2.5 s.
    ui.Seconds(0.2);
    EXPECT_FALSE(ui.shown()) << "the second hold was killed by the first one's Hide";
}

TEST(UINotificationAnimation, ABounceHopsEveryThreeSeconds) {
    Random::InitState(7);
    UITestScene ui;
    RectTransform& rect = ui.Rect("badge", {100, 200}, {60, 60});
    ui.Add<Image>(rect);
    auto& badge = ui.Add<UINotificationAnimation>(rect);
    badge.type = UINotificationAnimation::Type::Bounce;
    std::vector<double> hops;
    bool up = false;
    while (Time::time() < 10.0) {
        ui.Frame();
        // A hop is recorded only in the frame where y first rises above its rest at 200, so one
        // spanning many frames counts once.
        const bool nowUp = rect.anchoredPosition().y > 200.0f;
        if (nowUp && !up) {
            hops.push_back(Time::time());
        }
        up = nowUp;
        EXPECT_LE(rect.anchoredPosition().y, 220.5f);
        EXPECT_EQ(rect.anchoredPosition().x, 100.0f) << "y only";
    }
    // Each hop is two: up 20 and up 10.
    ASSERT_GE(hops.size(), 4u);
    EXPECT_LE(hops[0], 3.0 + 1.0 / 30.0) << "the first one within 3 s";
    // Entries 0 and 2 are the big hops of two rounds, and entry 1 is the small hop between them.
    EXPECT_NEAR(hops[2] - hops[0], 3.0, 1.0 / 30.0);
    EXPECT_NEAR(hops[1] - hops[0], 0.4, 1.0 / 30.0) << "the small hop follows the big one";
}

TEST(UINotificationAnimation, AConstantWobbleStopsWhereItIsAndRestartsFromTheLeft) {
    Random::InitState(7);
    UITestScene ui;
    RectTransform& rect = ui.Rect("badge", {0, 0}, {60, 60});
    auto& badge = ui.Add<UINotificationAnimation>(rect);
    badge.type = UINotificationAnimation::Type::ConstantWobble;
    // The type was set after the component was added, so it is switched off and on to start the
    // wobble with this type.
    badge.setEnabled(false);
    badge.setEnabled(true);
    EXPECT_NEAR(ZDegrees(rect), -15.0f, 1e-3f) << "snaps to the left at once";
    for (int i = 0; i < 10; ++i) {
        ui.Frame();
    }
    const float moving = ZDegrees(rect);
    EXPECT_GT(moving, -15.0f);
    badge.setEnabled(false);
    for (int i = 0; i < 30; ++i) {
        ui.Frame();
    }
    EXPECT_FLOAT_EQ(ZDegrees(rect), moving) << "stopped where it was";
    badge.setEnabled(true);
    EXPECT_NEAR(ZDegrees(rect), -15.0f, 1e-3f);
    for (int i = 0; i < 200; ++i) {
        ui.Frame();
        ASSERT_LE(std::abs(ZDegrees(rect)), 15.01f);
    }
}
