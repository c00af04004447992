/*
 * Checks how pointer input finds a graphic and what the controls make of it. The HitTesting tests
 * ask EventSystem directly which graphic is topmost at a point. The others send Down, Drag and Up
 * through UITestScene and run a frame before they look at the outcome. Recorder and PressRecorder
 * turn the events into lines of one shared log, so a single comparison checks the receiver, the
 * order and the pointer id; World collects what reaches no graphic. On the 1080 x 1920 screen the
 * centre is (540, 960), and objects are placed by their distance from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/UITestScene.h"

using namespace engine;

namespace {

// Writes every event it gets as "<object> <event> <pointer>".
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler {
    // Has to be set before the first event arrives, as Write uses it without a check. Several
    // recorders can share one log, which keeps the order of events across objects.
    std::vector<std::string>* log = nullptr;
    void Write(const char* what, const PointerEventData& data) {
        log->push_back(gameObject().name() + " " + what + " " + std::to_string(data.pointerId));
    }
    void OnPointerDown(PointerEventData& d) override { Write("down", d); }
    void OnPointerUp(PointerEventData& d) override { Write("up", d); }
    void OnPointerClick(PointerEventData& d) override { Write("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Write("begin", d); }
    void OnDrag(PointerEventData& d) override { Write("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Write("end", d); }
};

// A press-only handler (no drags), as a plain button is.
struct PressRecorder : Component, PointerDownHandler, PointerUpHandler, PointerClickHandler {
    // Needed before the first event here too. As this type handles no drags, a drag that starts on
    // its object can go to a parent that does.
    std::vector<std::string>* log = nullptr;
    void Write(const char* what, const PointerEventData& data) {
        log->push_back(gameObject().name() + " " + what + " " + std::to_string(data.pointerId));
    }
    void OnPointerDown(PointerEventData& d) override { Write("down", d); }
    void OnPointerUp(PointerEventData& d) override { Write("up", d); }
    void OnPointerClick(PointerEventData& d) override { Write("click", d); }
};

struct World : WorldPointerReceiver {
    // Holds copies, so the events can still be counted after the frame that delivered them.
    std::vector<PointerEvent> got;
    void OnWorldPointer(const PointerEvent& event) override { got.push_back(event); }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(HitTesting, PicksTheTopmostRaycastTargetInDrawOrder) {
    UITestScene ui;
    auto& back = ui.Add<Image>(ui.Rect("back", {0, 0}, {400, 400}));
    auto& front = ui.Add<Image>(ui.Rect("front", {100, 0}, {400, 400}));
    // back covers x from 340 to 740 and front from 440 to 840, so 640 lies in both, while the 400
    // used below lies in back alone.
    const glm::vec2 overlap{640, 960};
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, overlap), &front)
        << "later siblings are on top";
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, {400, 960}), &back);
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, {10, 10}), nullptr);

    back.transform().SetAsLastSibling();
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, overlap), &back)
        << "sibling order is draw order";

    back.setRaycastTarget(false);
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, overlap), &front) << "non-targets are skipped";
    // A label over the images takes no hits unless told to.
    auto& label = ui.Add<Text>(ui.Rect("label", {100, 0}, {400, 400}));
    // Text starts out as no raycast target, although it is now the last sibling and covers the
    // point.
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, overlap), &front);
    label.setRaycastTarget(true);
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, overlap), &label);
    label.gameObject().SetActive(false);
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, overlap), &front)
        << "inactive objects are skipped";

    // A group that blocks no raycasts lets hits through its whole subtree.
    ui.Add<CanvasGroup>(static_cast<RectTransform&>(front.transform())).setBlocksRaycasts(false);
    // Nothing is left to hit: back is no target, the label is inactive and the group takes out
    // front.
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, overlap), nullptr);

    // An invisible touch area takes hits and never draws.
    auto& area = ui.Add<NonDrawingGraphic>(ui.Rect("area", {0, 0}, {100, 100}));
    // The area takes the hit although it draws nothing, so being a target does not depend on being
    // visible.
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, {540, 960}), &area);
    EXPECT_FALSE(area.draws());
}

TEST(HitTesting, ClipsToMasksAndPrefersCanvasesDrawnLater) {
    UITestScene ui;
    RectTransform& viewport = ui.Rect("viewport", {0, 0}, {200, 200});
    ui.Add<RectMask>(viewport);
    auto& row = ui.Add<Image>(ui.Rect("row", {0, 100}, {200, 200}, &viewport));
    // The viewport spans y from 860 to 1060 and the row from 960 to 1160, so just the part from
    // 960 to 1060 can be hit. 1000 lies in it; 1150 is on the row but above the viewport.
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, {540, 1000}), &row);
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, {540, 1150}), nullptr)
        << "the part scrolled out of the viewport takes no hits";
    ASSERT_TRUE(row.clipRect().has_value());
    // This is the lower edge of the viewport, not the 960 of the row itself.
    EXPECT_EQ(row.clipRect()->y, 860.0f);

    auto& overlayRoot = ui.scene.CreateGameObject<RectTransform>("Overlay");
    auto& overlay = overlayRoot.AddComponent<Canvas>();
    // The higher sorting order puts this canvas after the first one in draw order, and hits prefer
    // what is drawn last.
    overlay.setSortingOrder(1);
    auto& popup = ui.Add<Image>(ui.Rect("popup", &overlay.rectTransform(), glm::vec2(0.5f),
                                        glm::vec2(0.5f), {0, 0}, {50, 50}));
    EXPECT_EQ(EventSystem::RaycastTopmost(ui.scene, {540, 960}), &popup);
    const auto canvases = Canvas::CanvasesInDrawOrder(ui.scene);
    // The test stops here on any other count, as the next line reads the second element.
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases[1], &overlay);
}

TEST(PointerEvents, APressedControlKeepsItsPointerUntilItsUp) {
    UITestScene ui;
    World world;
    PointerInput::Of(ui.scene).setWorldReceiver(&world);
    Log log;
    // The list spans 140 to 940 across and 560 to 1360 up; the button on it spans 440 to 640 and
    // 860 to 1060. The list can be dragged, the button can only be pressed.
    RectTransform& list = ui.Rect("list", {0, 0}, {800, 800});
    ui.Add<Image>(list);
    ui.Add<Recorder>(list).log = &log;
    RectTransform& button = ui.Rect("button", {0, 0}, {200, 200}, &list);
    ui.Add<Image>(button);
    ui.Add<PressRecorder>(button).log = &log;

    // A tap is down, up and click on the control.
    ui.Tap({540, 960});
    EXPECT_EQ(log, (Log{"button down 0", "button up 0", "button click 0"}));

    // Moving off and releasing elsewhere: the press still ends on the control, without a
    // click, and none of it reaches the world. Small moves are not drags.
    log.clear();
    ui.Pointer(PointerPhase::Down, {540, 960});
    // Five pixels are too few to begin a drag, so the log still holds nothing but the press.
    ui.Pointer(PointerPhase::Drag, {545, 960});
    ui.Frame();
    EXPECT_EQ(log, (Log{"button down 0"}));
    // 340 pixels from the press is far enough. The button handles no drags, so its parent, the
    // list, takes this one over.
    ui.Pointer(PointerPhase::Drag, {540, 1300});
    ui.Pointer(PointerPhase::Drag, {540, 1310});
    // This point is outside the list as well, yet the list still gets the end of its drag.
    ui.Pointer(PointerPhase::Up, {540, 1700});
    ui.Frame();
    // The move that begins the drag is also delivered as a drag, so two moves past the limit give
    // two drag lines. The button is released between begin and the first drag, and gets no click.
    EXPECT_EQ(log, (Log{"button down 0", "list begin 0", "button up 0", "list drag 0",
                        "list drag 0", "list end 0"}))
        << "the drag went to the list, which releases the button";
    EXPECT_TRUE(world.got.empty());

    // What hits no graphic goes to the world, with its drags and up.
    log.clear();
    ui.Pointer(PointerPhase::Down, {10, 10});
    // The pointer is now over the button, but it stays with the world because its Down hit
    // nothing.
    ui.Pointer(PointerPhase::Drag, {540, 960});
    ui.Pointer(PointerPhase::Up, {540, 960});
    ui.Frame();
    EXPECT_TRUE(log.empty());
    // Down, drag and up.
    EXPECT_EQ(world.got.size(), 3u);
    // world is declared after ui and so is destroyed before it; the scene must not keep a pointer
    // to it.
    PointerInput::Of(ui.scene).setWorldReceiver(nullptr);
}

TEST(PointerEvents, SeveralPointersAreTrackedApart) {
    UITestScene ui;
    Log log;
    for (const char* name : {"left", "right"}) {
        // The centres end up at x = 240 and x = 840, 300 to either side of the middle.
        RectTransform& rect = ui.Rect(name, {name[0] == 'l' ? -300.0f : 300.0f, 0}, {200, 200});
        ui.Add<Image>(rect);
        ui.Add<PressRecorder>(rect).log = &log;
    }
    ui.Pointer(PointerPhase::Down, {240, 960}, 1);
    ui.Pointer(PointerPhase::Down, {840, 960}, 2);
    ui.Pointer(PointerPhase::Up, {840, 960}, 1);  // finger 1 slid over to the right one
    ui.Pointer(PointerPhase::Up, {840, 960}, 2);
    ui.Frame();
    // Finger 1 ends its press on the left object, but away from it, and so gives no click. Finger
    // 2 is released where it was pressed and clicks.
    EXPECT_EQ(log,
              (Log{"left down 1", "right down 2", "left up 1", "right up 2", "right click 2"}));
}

TEST(Controls, ButtonsClickOnlyWhileInteractableAndShowTheirState) {
    UITestScene ui;
    RectTransform& rect = ui.Rect("button", {0, 0}, {200, 200});
    auto& image = ui.Add<Image>(rect);
    auto& button = ui.Add<Button>(rect);
    int clicks = 0;
    button.onClick().Subscribe([&clicks] { ++clicks; });
    // No graphic was assigned: the button uses the Image on its own object.
    EXPECT_EQ(button.targetGraphic(), &image);

    ui.Pointer(PointerPhase::Down, {540, 960});
    ui.Frame();
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(image.tint(), button.colours().pressed);
    ui.Pointer(PointerPhase::Up, {540, 960});
    ui.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image.tint(), button.colours().normal);

    button.setInteractable(false);
    // Read without a frame in between, so the disabled colour has to show at once. The image is
    // white and leaves that colour unchanged.
    EXPECT_EQ(image.drawColour(), button.colours().disabled);
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    // A group above that is not interactable disables the button as well.
    button.setInteractable(true);
    auto& group = ui.Add<CanvasGroup>(ui.root());
    group.setInteractable(false);
    group.setAlpha(0.5f);
    EXPECT_FALSE(button.IsInteractable());
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // The alpha of the group multiplies the alpha of the disabled colour when the image is drawn.
    EXPECT_FLOAT_EQ(image.drawColour().a, 0.5f * button.colours().disabled.a);

    group.setInteractable(true);  // and lets it go again
    ui.Tap({540, 960});
    EXPECT_EQ(clicks, 2);
    // The group is still at half alpha, so this also shows that its alpha is not part of the tint.
    EXPECT_EQ(image.tint(), button.colours().normal);
}

TEST(Controls, TogglesFlipOnClickAndShowTheirCheckmark) {
    UITestScene ui;
    RectTransform& rect = ui.Rect("toggle", {0, 0}, {200, 200});
    ui.Add<Image>(rect);
    auto& toggle = ui.Add<Toggle>(rect);
    auto& checkmark = ui.Add<Image>(ui.Rect("check", {0, 0}, {100, 100}, &rect));
    // The checkmark lies over the point that is tapped; without this it would take the hit in
    // place of the toggle's own Image.
    checkmark.setRaycastTarget(false);
    toggle.setGraphic(&checkmark);
    int changes = 0;
    toggle.onValueChanged().Subscribe([&changes] { ++changes; });

    EXPECT_TRUE(toggle.isOn());
    ui.Tap({540, 960});
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(checkmark.enabled());
    EXPECT_EQ(changes, 1);
    toggle.SetIsOnWithoutNotify(true);
    // The silent setter updates the checkmark all the same and only leaves out the event.
    EXPECT_TRUE(checkmark.enabled());
    toggle.setIsOn(true);
    // Covers both calls above: the silent one, and setIsOn(true) on a toggle that is already on.
    EXPECT_EQ(changes, 1) << "no change, no event";
}

TEST(PointerEvents, AControlThatGoesAwayWhilePressedGetsNothingMore) {
    UITestScene ui;
    Log log;
    RectTransform& rect = ui.Rect("button", {0, 0}, {200, 200});
    ui.Add<Image>(rect);
    ui.Add<PressRecorder>(rect).log = &log;
    RectTransform& other = ui.Rect("other", {300, 0}, {200, 200});
    ui.Add<Image>(other);
    ui.Add<PressRecorder>(other).log = &log;

    ui.Pointer(PointerPhase::Down, {540, 960});
    ui.Frame();
    rect.gameObject().SetActive(false);
    // The pointer is released over the hidden button, which must not hear of it, so the log keeps
    // its single line.
    ui.Pointer(PointerPhase::Up, {540, 960});
    ui.Frame();
    EXPECT_EQ(log, (Log{"button down 0"}));

    rect.gameObject().SetActive(true);
    ui.Pointer(PointerPhase::Down, {540, 960});
    ui.Frame();
    // The second round destroys the object while it is pressed. The frame that follows runs before
    // the Up, so the release comes when the button is already gone.
    ui.scene.Destroy(&rect.gameObject());
    ui.Frame();
    ui.Pointer(PointerPhase::Up, {540, 960});
    ui.Frame();
    // A pointer that lost its control still has to be let go on Up, or it would count as down from
    // then on.
    EXPECT_EQ(PointerInput::Of(ui.scene).pointersDown(), 0u);
    ui.Tap({840, 960});
    // The log was never cleared: the two downs are the presses that were cut short, one for each
    // round.
    EXPECT_EQ(
        log, (Log{"button down 0", "button down 0", "other down 0", "other up 0", "other click 0"}))
        << "the next pointer works as before";
}
