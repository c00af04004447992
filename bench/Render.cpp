// Drawing the main scene at 540 x 960 with 200 walking workers: the CPU time to read the
// scene into the frame's draw lists, and the whole frame on the GPU side as well (on
// Mesa's software renderer where there is no GPU; glFinish waits for the last pixel).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "engine/debug/Log.h"
#include "engine/display/Screen.h"
#include "engine/platform/OffscreenCapture.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameDrawLists.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "scene/MainScene.h"
#include "scene/Theme.h"
#include "world/Factory.h"
#include "world/Worker.h"

namespace {

constexpr int kWorkers = 200;
constexpr glm::ivec2 kSize{540, 960};

// The main scene with six factories and 200 workers scattered over the field between the
// tent and the factories, all walking to the farthest.
struct BusyBase {
    engine::ScopedLogCapture quiet;
    engine::Scene scene;
    game::MainScene world;

    BusyBase() {
        engine::Screen::SetSize(kSize.x, kSize.y);
        world = game::MainScene::Build(scene, {.factoryCount = 6});
        scene.Tick(1.0f / 60.0f);
        std::mt19937 random(11);
        std::uniform_real_distribution<float> across(-16.0f, 16.0f);
        std::uniform_real_distribution<float> along(-14.0f, 14.0f);
        const auto prefab = game::MainScene::WorkerTemplate();
        game::Factory& far = *world.factories.back();
        for (int i = 0; i < kWorkers; ++i) {
            game::Worker* worker = scene.Instantiate(prefab, {across(random), 0.0f, along(random)});
            worker->SetDestination(far, game::Worker::WalkClipSpeed);
        }
        // Under way: every agent placed, on its path and in step.
        for (int frame = 0; frame < 30; ++frame) {
            scene.Tick(1.0f / 60.0f);
        }
    }
};

void BM_BuildDrawLists(benchmark::State& state) {
    BusyBase base;
    engine::FrameDrawLists lists;
    for (auto _ : state) {
        lists.Build(base.scene);
        benchmark::DoNotOptimize(lists.camera(0).world.meshes.data());
    }
    state.counters["meshes"] = static_cast<double>(lists.camera(0).world.meshInstanceCount());
    state.counters["shadows"] = static_cast<double>(lists.camera(0).world.shadows.size());
}
BENCHMARK(BM_BuildDrawLists)->Unit(benchmark::kMicrosecond);

// An offscreen GL context with the scene renderer and a target of the benchmark's size, or
// the reason none can be made.
struct SoftwareRenderer {
    std::unique_ptr<engine::Window> window;
    engine::gl::SceneRenderer renderer;
    engine::gl::OffscreenTarget target;
    std::string error;

    bool Open() {
        engine::WindowSettings settings;
        settings.offscreen = true;
        window = engine::Window::Open(settings, error);
        if (!window) {
            error = "no OpenGL ES 3.0 context: " + error;
            return false;
        }
        if (!renderer.Initialise(error) || !target.Create(kSize, error)) {
            return false;
        }
        renderer.setLighting(game::Theme::Lighting());
        return true;
    }
    void Draw(const engine::FrameDrawLists& lists) {
        target.Bind();
        renderer.Draw(lists, kSize);
        glFinish();
    }
};

void BM_FrameSoftwareRenderer(benchmark::State& state) {
    SoftwareRenderer gl;
    if (!gl.Open()) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    BusyBase base;
    engine::FrameDrawLists lists;
    for (auto _ : state) {
        lists.Build(base.scene);
        gl.Draw(lists);
    }
}
BENCHMARK(BM_FrameSoftwareRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame as the window runs it: the scene's Tick (the workers walking), then the draw.
void BM_WholeFrameSoftwareRenderer(benchmark::State& state) {
    SoftwareRenderer gl;
    if (!gl.Open()) {
        state.SkipWithError(gl.error.c_str());
        return;
    }
    BusyBase base;
    engine::FrameDrawLists lists;
    for (auto _ : state) {
        base.scene.Tick(1.0f / 60.0f);
        lists.Build(base.scene);
        gl.Draw(lists);
    }
}
BENCHMARK(BM_WholeFrameSoftwareRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
