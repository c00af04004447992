/*
 * Drives a ScrollRect with pointer events and frame steps and checks where its content ends up.
 * ScrollList builds the scene, and its Drag sends a press, evenly spaced moves and, if asked, a
 * release, with a frame after each one. Results are read through y(), which is 0 with the list at
 * its top and 600 at its end: 1000 units of rows less the 400 of the viewport.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "support/UITestScene.h"

using namespace engine;

namespace {

// A 600 x 400 viewport in the middle of the screen over a column of ten 100-unit rows;
// the first row holds a button.
struct ScrollList {
    UITestScene ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    explicit ScrollList(MovementType movement) {
        RectTransform& viewport = ui.Rect("viewport", {0, 0}, {600, 400});
        ui.Add<NonDrawingGraphic>(viewport);
        ui.Add<RectMask>(viewport);
        scroll = &ui.Add<ScrollRect>(viewport);
        content = &ui.Rect("content", &viewport, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        content->setAnchors({0, 1}, {1, 1});
        auto& column = ui.Add<VerticalLayoutGroup>(*content);
        column.setChildForceExpand(true, false);
        // The height is taken from the rows, ten of 100 units, so the content becomes 1000 high
        // without a size set here. The width is left to the anchors, which stretch it across the
        // viewport.
        ui.Add<ContentSizeFitter>(*content).setFit(FitMode::Unconstrained, FitMode::PreferredSize);
        for (int i = 0; i < 10; ++i) {
            RectTransform& row = ui.Rect("row", {0, 0}, {10, 10}, content);
            ui.Add<LayoutElement>(row).setPreferredSize(-1, 100);
            ui.Add<Image>(row);
            if (i == 0) {
                button = &ui.Add<Button>(row);
                // The handler keeps `this`, so a ScrollList has to stay where it was built; a copy
                // would still count its clicks in the first object.
                button->onClick().Subscribe([this] { ++clicks; });
            }
        }
        scroll->setContent(content);
        scroll->setMovementType(movement);
    }

    float y() const { return content->anchoredPosition().y; }

    // Drags from the first row's middle by `distance` pixels up, in steps of one frame.
    void Drag(float distance, int steps = 10, bool release = true) {
        const glm::vec2 start{540, 1160 - 50};
        ui.Pointer(PointerPhase::Down, start);
        ui.Frame();
        for (int step = 1; step <= steps; ++step) {
            // The product is a float, so no step is rounded: Drag(300) moves the pointer by 30 in
            // each of its 10 frames.
            ui.Pointer(PointerPhase::Drag, start + glm::vec2(0, distance * step / steps));
            ui.Frame();
        }
        if (release) {
            ui.Pointer(PointerPhase::Up, start + glm::vec2(0, distance));
            ui.Frame();
        }
    }
};

}  // namespace

TEST(ScrollRect, DraggingScrollsAndCoastsToAStop) {
    ScrollList list(MovementType::Elastic);
    EXPECT_FLOAT_EQ(list.content->size().y, 1000);
    EXPECT_EQ(list.scroll->normalizedPosition().y, 1.0f) << "at the top";

    list.Drag(300);
    const float released = list.y();
    EXPECT_GT(released, 250) << "the content follows the finger once it is a drag";
    EXPECT_EQ(list.clicks, 0) << "a drag that starts on a button is no click";
    EXPECT_GT(list.scroll->velocity().y, 0);
    for (int frame = 0; frame < 300; ++frame) {
        list.ui.Frame();
    }
    EXPECT_GT(list.y(), released) << "it coasts on";
    EXPECT_LE(list.y(), 600.01f) << "and stays in range";
    EXPECT_EQ(list.scroll->velocity(), glm::vec2(0.0f));

    // A tap on the button inside the list still clicks.
    list.scroll->setNormalizedPosition({0, 1});
    list.ui.Tap({540, 1110});
    EXPECT_EQ(list.clicks, 1);
}

TEST(ScrollRect, KeepsTheContentInsideTheViewport) {
    {
        ScrollList list(MovementType::Clamped);
        list.Drag(-200);  // down: past the top
        EXPECT_FLOAT_EQ(list.y(), 0);
        list.Drag(2000);  // up: far past the end
        for (int frame = 0; frame < 60; ++frame) {
            list.ui.Frame();
        }
        EXPECT_FLOAT_EQ(list.y(), 600) << "1000 units of rows in a 400-unit view";
        EXPECT_FLOAT_EQ(list.scroll->normalizedPosition().y, 0);
    }
    {
        ScrollList list(MovementType::Elastic);
        // The pointer stays down, so the stretch can be measured before the spring acts. The
        // release is sent by hand below, at 1110 - 200 = 910, where the drag ended.
        list.Drag(-200, 10, false);
        EXPECT_LT(list.y(), 0) << "an elastic list stretches past its edge";
        EXPECT_GT(list.y(), -150) << "with resistance";
        list.ui.Pointer(PointerPhase::Up, {540, 910});
        for (int frame = 0; frame < 60; ++frame) {
            list.ui.Frame();
        }
        EXPECT_NEAR(list.y(), 0, 0.5f) << "and springs back within a second";
    }
}
