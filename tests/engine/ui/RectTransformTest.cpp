/*
 * Checks how anchors, pivots, offsets, scale and rotation become rectangles in screen pixels, and
 * when that is worked out anew. A UITestScene supplies the canvas for a given screen size, except
 * in one test that goes without a canvas. The canvas scale turns units into pixels, and reading a
 * rectangle resolves what is stale, including the parents it depends on. Pixels count from the
 * lower left corner, with y upwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "engine/ui/UIChanges.h"
#include "support/UITestScene.h"

using namespace engine;

namespace {

// Compares within a hundredth of a pixel, since scaling and rotation leave small rounding errors.
// The text names the case in a failure.
void ExpectRect(const PixelRect& actual, const PixelRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct Placement {
    const char* name;
    // Applied to a fresh 100 x 100 rectangle in the middle of the canvas; whatever it does not set
    // keeps that starting value.
    std::function<void(RectTransform&)> place;
    PixelRect onReference;  // 1080 x 1920: one unit per pixel
    PixelRect onHalf;       // 540 x 960: half a pixel per unit
    PixelRect onTall;       // 1080 x 2340: the canvas is 2340 units high
};

const Placement kPlacements[] = {
    {"centred 200 x 100",
     [](RectTransform& r) {
         // Centring halves what is left over: (1080 - 200) / 2 = 440 and (1920 - 100) / 2 = 910,
         // or 1120 on the tall screen.
         r.setSizeDelta({200, 100});
     },
     {440, 910, 200, 100},
     {220, 455, 100, 50},
     {440, 1120, 200, 100}},
    {"upper-right corner, 48 in",
     [](RectTransform& r) {
         r.setAnchors({1, 1}, {1, 1});
         // The pivot makes the rectangle's own upper right corner the point that is placed: 1080 -
         // 48 - 300 = 732 and 1920 - 48 - 150 = 1722.
         r.setPivot({1, 1});
         r.setAnchoredPosition({-48, -48});
         r.setSizeDelta({300, 150});
     },
     {732, 1722, 300, 150},
     {366, 861, 150, 75},
     {732, 2142, 300, 150}},
    {"bottom strip stretched across with 48 margins",
     [](RectTransform& r) {
         r.setAnchors({0, 0}, {1, 0});
         r.setPivot({0.5f, 0});
         r.setAnchoredPosition({0, 48});
         // x is relative to the anchored width and y is a plain height, as both anchors are at the
         // same height: 1080 - 96 = 984 wide, 200 high.
         r.setSizeDelta({-96, 200});
     },
     {48, 48, 984, 200},
     {24, 24, 492, 100},
     {48, 48, 984, 200}},
    {"stretched both ways by offsets",
     [](RectTransform& r) {
         r.setAnchors({0, 0}, {1, 1});
         // The offsets are measured from the lower left and upper right anchors, so the size
         // follows from both: 1080 - 10 - 30 = 1040 and 1920 - 20 - 40 = 1860.
         r.setOffsetMin({10, 20});
         r.setOffsetMax({-30, -40});
     },
     {10, 20, 1040, 1860},
     {5, 10, 520, 930},
     {10, 20, 1040, 2280}},
};

}  // namespace

TEST(RectTransform, AnchorsAndPivotsResolveToScreenPixelsOnEveryScreen) {
    for (const Placement& placement : kPlacements) {
        for (int screen = 0; screen < 3; ++screen) {
            const glm::ivec2 size = screen == 0   ? glm::ivec2(1080, 1920)
                                    : screen == 1 ? glm::ivec2(540, 960)
                                                  : glm::ivec2(1080, 2340);
            // Every combination gets its own scene, so no placement carries over to the next.
            UITestScene ui(size.x, size.y);
            RectTransform& rect = ui.Rect("r", {0, 0}, {100, 100});
            placement.place(rect);
            const PixelRect& expected = screen == 0   ? placement.onReference
                                        : screen == 1 ? placement.onHalf
                                                      : placement.onTall;
            ExpectRect(rect.screenRect(), expected,
                       std::string(placement.name) + " on screen " + std::to_string(screen));
        }
    }
}

TEST(RectTransform, ChildrenFollowTheirParentsScaleRotationAndResize) {
    UITestScene ui;
    RectTransform& parent = ui.Rect("parent", {0, 0}, {200, 100});
    parent.setLocalScale({2, 2, 1});
    RectTransform& child = ui.Rect("child", &parent, {0, 0}, {0, 0}, {10, 10}, {20, 20});
    ExpectRect(parent.screenRect(), {340, 860, 400, 200}, "scaled parent");
    // The parent's lower left corner is at (340, 860). Its scale of 2 applies to the child's
    // offset as well as its size: 10 becomes 20 and 20 becomes 40.
    ExpectRect(child.screenRect(), {360, 880, 40, 40}, "child of the scaled parent");
    EXPECT_EQ(child.size(), glm::vec2(20, 20)) << "sizes stay in the node's own units";

    // A quarter turn about the parent's centre puts the child's corner above it.
    parent.setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Seen from the centre (540, 960), the child's corners (-180, -80) and (-140, -40) turn to
    // (80, -180) and (40, -140). The upright box around them starts at (580, 780).
    ExpectRect(child.screenRect(), {580, 780, 40, 40}, "child of the turned parent");
    EXPECT_TRUE(child.ContainsScreenPoint({600, 800}));
    // This point was inside the child before the turn, so the hit test has to use the rotation
    // too.
    EXPECT_FALSE(child.ContainsScreenPoint({370, 890}));

    // A new screen size reaches every node without any call.
    parent.setLocalRotation(glm::quat(1, 0, 0, 0));
    Screen::SetSize(540, 960);
    // The scale is now 0.5, so each number from before the turn is halved: 360 becomes 180 and 880
    // becomes 440.
    ExpectRect(child.screenRect(), {180, 440, 20, 20}, "child on the half-size screen");
    EXPECT_EQ(ui.root().sizeDelta(), glm::vec2(1080, 1920)) << "the canvas keeps its units";
}

TEST(RectTransform, PlacementIsResolvedOnlyWhenSomethingChanged) {
    UITestScene ui;
    RectTransform& parent = ui.Rect("parent", {0, 0}, {200, 100});
    RectTransform& child = ui.Rect("child", {5, 5}, {20, 20}, &parent);
    // The result is not needed, only the read: it resolves the child and, on the way, the parent.
    child.screenRect();
    EXPECT_FALSE(parent.isStale());
    EXPECT_FALSE(child.isStale());

    const auto changes = UIChanges::any();
    child.setAnchoredPosition({5, 5});  // the same value
    parent.setSizeDelta({200, 100});
    EXPECT_EQ(UIChanges::any(), changes) << "writing the same values changes nothing";
    ui.Frame();
    EXPECT_FALSE(child.isStale()) << "a frame alone resolves nothing anew";

    parent.setAnchoredPosition({100, 0});
    EXPECT_TRUE(parent.isStale());
    EXPECT_TRUE(child.isStale()) << "a parent's change reaches its descendants";
    // The parent's centre is now at x = 640. The child's centre is 5 to the right of it and 5
    // above, at (645, 965), and half its size is 10.
    ExpectRect(child.screenRect(), {635, 955, 20, 20}, "child after the parent moved");

    child.setSize({50, 40});
    // Both anchors of the child are at one point, so size and size delta are the same here.
    EXPECT_EQ(child.sizeDelta(), glm::vec2(50, 40));
    child.setSize({-5, 10});
    EXPECT_EQ(child.size(), glm::vec2(0, 10)) << "a size is never negative";
}

TEST(RectTransform, ScreenRectanglesWithoutACanvasArePixels) {
    // No UITestScene sets the screen up here, so the test does it itself and undoes it at the end;
    // the static size would otherwise outlast the test.
    Screen::SetSize(800, 600);
    Scene scene;
    auto& object = scene.CreateGameObject<RectTransform>("free");
    auto& rect = static_cast<RectTransform&>(object.transform());
    rect.setAnchors({0, 0}, {0, 0});
    rect.setPivot({0, 0});
    rect.setAnchoredPosition({10, 20});
    rect.setSizeDelta({30, 40});
    ExpectRect(rect.screenRect(), {10, 20, 30, 40}, "root rectangle");
    EXPECT_EQ(rect.canvas(), nullptr);
    Screen::Reset();
}

TEST(Canvas, ScaleModesFitTheReferenceResolutionToTheScreen) {
    struct Case {
        CanvasScaleMode mode;
        // The weight between the two ratios of screen to reference: 0 follows the width, 1 the
        // height.
        float match;
        glm::ivec2 screen;
        // Pixels per canvas unit, so units is the screen size divided by it. For a match of 0.5
        // the ratios 540 / 1080 = 0.5 and 1920 / 1920 = 1 combine to the root of their product,
        // about 0.707. Expand takes the smaller ratio, 1080 / 1920, so that the whole reference
        // area fits.
        float scale;
        glm::vec2 units;
    };
    const Case cases[] = {
        {CanvasScaleMode::MatchWidthOrHeight, 0.0f, {1080, 2340}, 1.0f, {1080, 2340}},
        {CanvasScaleMode::MatchWidthOrHeight,
         1.0f,
         {1080, 2340},
         2340 / 1920.0f,
         {1080 * 1920 / 2340.0f, 1920}},
        {CanvasScaleMode::MatchWidthOrHeight,
         0.5f,
         {540, 1920},
         std::sqrt(0.5f),
         {540 / std::sqrt(0.5f), 1920 / std::sqrt(0.5f)}},
        {CanvasScaleMode::Expand,
         0.0f,
         {1920, 1080},
         1080 / 1920.0f,
         {1920 * 1920 / 1080.0f, 1920}},
        {CanvasScaleMode::ConstantPixelSize, 0.0f, {800, 600}, 1.0f, {800, 600}},
    };
    for (const Case& c : cases) {
        UITestScene ui(c.screen.x, c.screen.y);
        ui.canvas->setScaleMode(c.mode);
        ui.canvas->setMatchWidthOrHeight(c.match);
        // Read right after the setters and without a frame, so a change of mode or match has to
        // take effect at once.
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(ui.root().sizeDelta().x, c.units.x, 0.01f);
        EXPECT_NEAR(ui.root().sizeDelta().y, c.units.y, 0.01f);
        // Units times scale must give the screen again, whichever mode chose the scale.
        const PixelRect covered = ui.root().screenRect();
        EXPECT_NEAR(covered.width, static_cast<float>(c.screen.x), 0.01f) << "covers the screen";
        EXPECT_NEAR(covered.height, static_cast<float>(c.screen.y), 0.01f);
    }
}
