#include <gtest/gtest.h>

#include "engine/input/PointerInput.h"
#include "engine/scene/Scene.h"

namespace {

using engine::PointerEvent;
using engine::PointerPhase;

// Takes every Down inside x < 100 (a strip of "buttons" on the left).
struct StripInterface : engine::PointerEventTarget {
    std::vector<PointerEvent> got;
    bool HandlePointer(const PointerEvent& event) override {
        got.push_back(event);
        return event.position.x < 100.0f;
    }
};

struct RecordingWorld : engine::WorldPointerReceiver {
    std::vector<PointerEvent> got;
    void OnWorldPointer(const PointerEvent& event) override { got.push_back(event); }
};

TEST(PointerInput, EachPointerStaysWithTheSideItsDownWentTo) {
    engine::Scene scene;
    auto& input = engine::PointerInput::Of(scene);
    StripInterface ui;
    RecordingWorld world;
    input.setInterface(&ui);
    input.setWorldReceiver(&world);

    input.Queue({PointerPhase::Down, 0, {50, 50}});    // on a button
    input.Queue({PointerPhase::Down, 1, {500, 500}});  // on the ground
    input.Queue({PointerPhase::Drag, 0, {600, 50}});   // dragged off the strip: still the UI's
    input.Queue({PointerPhase::Drag, 1, {40, 500}});   // dragged over the strip: still the world's
    input.Queue({PointerPhase::Up, 1, {40, 500}});
    input.Queue({PointerPhase::Up, 0, {600, 50}});
    input.Queue({PointerPhase::Drag, 1, {1, 1}});  // after its Up: dropped
    EXPECT_TRUE(world.got.empty()) << "nothing is delivered before the frame's input phase";
    scene.Tick(0.016f);

    ASSERT_EQ(world.got.size(), 3u);
    for (const auto& event : world.got) {
        EXPECT_EQ(event.pointerId, 1);
    }
    EXPECT_EQ(world.got[2].phase, PointerPhase::Up);
    // The interface saw both Downs (it decides) and then only pointer 0's drag and up.
    ASSERT_EQ(ui.got.size(), 4u);
    EXPECT_EQ(ui.got[1].pointerId, 1);
    EXPECT_EQ(ui.got[2].pointerId, 0);
    EXPECT_EQ(ui.got[3].phase, PointerPhase::Up);
    EXPECT_EQ(input.pointersDown(), 0u);
}

TEST(PointerInput, WithoutAnInterfaceEverythingGoesToTheWorld) {
    engine::Scene scene;
    auto& input = engine::PointerInput::Of(scene);
    RecordingWorld world;
    input.setWorldReceiver(&world);
    input.Queue({PointerPhase::Down, 3, {5, 5}});
    input.Queue({PointerPhase::Up, 3, {5, 5}});
    scene.Tick(0.016f);
    EXPECT_EQ(world.got.size(), 2u);
}

TEST(PointerInput, ADownOffTheScreenReachesNeitherSide) {
    engine::Scene scene;
    auto& input = engine::PointerInput::Of(scene);
    StripInterface ui;
    RecordingWorld world;
    input.setInterface(&ui);
    input.setWorldReceiver(&world);
    input.Queue({PointerPhase::Down, 0, {-40, 50}});
    input.Queue({PointerPhase::Up, 0, {-40, 50}});
    input.Queue({PointerPhase::Down, 1, {500, 5000}});
    scene.Tick(0.016f);
    EXPECT_TRUE(ui.got.empty());
    EXPECT_TRUE(world.got.empty());
    EXPECT_EQ(input.pointersDown(), 0u);
}

}  // namespace
