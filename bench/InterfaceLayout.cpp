// Layout and hit testing of a scrolling panel of 100 item rows, each with a background,
// an icon, a progress bar (track and fill), three labels (title, wrapped description,
// cost) and a cost button: about 1,000 nodes. A full relayout changes the panel's width,
// so every row is measured and placed again and every description re-wraps; an unchanged
// frame asks for the same layout and hit test with nothing changed, which should cost next
// to nothing. The frame case adds a whole Scene::Tick with the panel's controls in it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/display/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int kRows = 100;

// Makes one node and hands back its rect. The single anchor point serves as both corners, so a
// rect that should follow its parent's size is changed afterwards, as the viewport, the content
// and the bar's fill are.
RectTransform& Node(Scene& scene, const std::string& name, RectTransform& parent, glm::vec2 anchor,
                    glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    // The cast is unchecked. It holds because CreateGameObject was asked for a RectTransform on
    // the same line.
    auto& rect = static_cast<RectTransform&>(
        scene.CreateGameObject<RectTransform>(name, &parent).transform());
    rect.setAnchors(anchor, anchor);
    rect.setPivot(pivot);
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return rect;
}

// Labels hang from the parent's top left corner. In a row, the layout group takes over their
// placement, so the position and size passed there are placeholders; only the price keeps what it
// is given.
Text& Label(Scene& scene, const std::string& name, RectTransform& parent, glm::vec2 position,
            glm::vec2 size, const std::string& text) {
    auto& label =
        Node(scene, name, parent, {0, 1}, {0, 1}, position, size).gameObject().AddComponent<Text>();
    label.setText(text);
    return label;
}

// The scene owns each node the raw pointers refer to, so they last only as long as it does.
// Returning a Panel by value moves the unique_ptr but leaves the Scene itself where it is, and the
// pointers stay valid.
struct Panel {
    std::unique_ptr<Scene> scene;
    RectTransform* panel = nullptr;
    RectTransform* content = nullptr;
    glm::vec2 button{0.0f};  // a screen point on the first row's cost button
};

// Builds the panel from the outside in, runs one frame to settle it, and only then reads where the
// first cost button landed.
Panel Build() {
    Screen::SetSize(1080, 1920);
    Panel built;
    built.scene = std::make_unique<Scene>();
    Scene& scene = *built.scene;
    scene.CreateGameObject("EventSystem").AddComponent<EventSystem>();
    auto& root = scene.CreateGameObject<RectTransform>("Canvas");
    RectTransform& canvas = root.AddComponent<Canvas>().rectTransform();

    RectTransform& panel =
        Node(scene, "Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {984, 1600});
    panel.gameObject().AddComponent<RoundedImage>();
    RectTransform& viewport = Node(scene, "Viewport", panel, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    viewport.StretchToParent();
    viewport.gameObject().AddComponent<NonDrawingGraphic>();
    viewport.gameObject().AddComponent<RectMask>();
    auto& scroll = viewport.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = Node(scene, "Content", viewport, {0, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    // Replaces the single anchor point from Node with the whole top edge, from (0,1) to (1,1). The
    // content then takes its width from the viewport, which is how a new panel width reaches the
    // rows.
    content.setAnchors({0, 1}, {1, 1});
    auto& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
    column.setPadding(Padding::All(48));
    column.setSpacing(24);
    column.setChildForceExpand(true, false);
    // Only the height is fitted, to the sum of the rows; the width already comes from the anchors.
    content.gameObject().AddComponent<ContentSizeFitter>().setFit(FitMode::Unconstrained,
                                                                  FitMode::PreferredSize);
    scroll.setContent(&content);

    for (int i = 0; i < kRows; ++i) {
        RectTransform& row =
            Node(scene, "Row", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        row.gameObject().AddComponent<RoundedImage>();
        auto& rowLayout = row.gameObject().AddComponent<VerticalLayoutGroup>();
        // The 300 on the right keeps the labels clear of the cost button, which takes up 24 + 252
        // = 276 from that edge and so leaves a gap of 24.
        rowLayout.setPadding({200, 300, 24, 24});
        rowLayout.setChildForceExpand(true, false);
        row.gameObject().AddComponent<LayoutElement>().setMinSize(-1, 200);
        Node(scene, "Icon", row, {0, 0.5f}, {0, 0.5f}, {24, 0}, {152, 152})
            .gameObject()
            .AddComponent<Image>()
            .setSprite("research");
        Label(scene, "Title", row, {0, 0}, {10, 10}, "Research item " + std::to_string(i));
        Label(scene, "Description", row, {0, 0}, {10, 10},
              "Raises the output of every factory by 10% for each level bought so far");
        auto& track = Node(scene, "Bar", row, {0, 0}, {0, 0}, {0, 0}, {200, 24});
        // Only the height is asked for. The width comes from the row's forced horizontal
        // expansion, so the bar changes with the panel too.
        track.gameObject().AddComponent<LayoutElement>().setPreferredSize(-1, 24);
        track.gameObject().AddComponent<RoundedImage>();
        auto& fill = Node(scene, "Fill", track, {0, 0}, {0, 0}, {0, 0}, {0, 0});
        fill.StretchToParent();
        fill.gameObject().AddComponent<RoundedImage>().setFillAmount(0.3f);

        RectTransform& cost = Node(scene, "Cost", row, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {252, 144});
        // Keeps the button at its own anchor, halfway up the right edge. Otherwise the row's
        // layout group would stack it below the bar as one more item.
        cost.gameObject().AddComponent<LayoutElement>().setIgnoreLayout(true);
        cost.gameObject().AddComponent<RoundedImage>();
        cost.gameObject().AddComponent<Button>();
        // The price covers the whole button, 252 by 144. If it could be hit, it would be the
        // topmost graphic instead of the button, and the check in UnchangedFrame would fail.
        Label(scene, "Price", cost, {0, 0}, {252, 144}, "1.25M").setRaycastTarget(false);
    }
    // Until a frame has run, the rows still have their 10 by 10 placeholder size, and the button's
    // screen rect read below would be wrong.
    scene.Tick(1.0f / 60.0f);
    built.panel = &panel;
    built.content = &content;
    const auto row0 = static_cast<RectTransform*>(content.GetChild(0));
    const auto cost0 = static_cast<RectTransform*>(row0->Find("Cost"));
    const PixelRect area = cost0->screenRect();
    // The middle leaves room for movement: going from 984 to 980 shifts the centred panel's right
    // edge by 2 units, while the button reaches 126 to either side. FullRelayout can therefore
    // reuse this point.
    built.button = {area.x + area.width / 2, area.y + area.height / 2};
    return built;
}

void FullRelayout(benchmark::State& state) {
    Panel panel = Build();
    float width = 984.0f;
    for (auto _ : state) {
        // Alternates 980, 984, 980 and so on, starting with a change because Build leaves the
        // panel at 984. Setting the same width twice would leave nothing to lay out again. Both
        // values are exact as floats, so the comparison is reliable.
        width = width == 984.0f ? 980.0f : 984.0f;
        panel.panel->setSizeDelta({width, 1600});
        LayoutRebuilder::BringUpToDate();
        benchmark::DoNotOptimize(EventSystem::RaycastTopmost(*panel.scene, panel.button));
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(FullRelayout)->Unit(benchmark::kMicrosecond);

void UnchangedFrame(benchmark::State& state) {
    Panel panel = Build();
    const Graphic* hit = EventSystem::RaycastTopmost(*panel.scene, panel.button);
    // Checked before timing, because a ray that misses the button could make the figures look good
    // while measuring the wrong thing. After SkipWithError the loop below runs zero times, so no
    // return is needed.
    if (!hit || !hit->gameObject().GetComponent<Button>()) {
        state.SkipWithError("the hit test does not find the cost button");
    }
    for (auto _ : state) {
        LayoutRebuilder::BringUpToDate();
        benchmark::DoNotOptimize(EventSystem::RaycastTopmost(*panel.scene, panel.button));
    }
}
BENCHMARK(UnchangedFrame)->Unit(benchmark::kMicrosecond);

void UnchangedSceneTick(benchmark::State& state) {
    Panel panel = Build();
    for (auto _ : state) {
        // The scene's own frame stands in for the explicit BringUpToDate call of the other two
        // cases.
        panel.scene->Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(EventSystem::RaycastTopmost(*panel.scene, panel.button));
    }
}
BENCHMARK(UnchangedSceneTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
