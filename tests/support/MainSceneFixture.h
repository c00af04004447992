#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TempFolder.h"
#include "scene/MainScene.h"
#include "support/LocalAds.h"
#include "support/PanelDriver.h"
#include "ui/UIPanel.h"

namespace game::testing_support {

// The main scene after its start-up, as a returning player finds it (the tutorial is over,
// so its messages do not cover the panels): a new game with its store in a temporary folder,
// played through pointer events on the real buttons. SetUp ends once the panels have hidden
// at launch.
class MainSceneFixture : public testing::Test {
protected:
    struct Options {
        // Seeds the random state before the scene is built; left as it is without one.
        std::optional<std::uint32_t> seed;
        // A local ad service (LocalAds) held for the whole test, scene included.
        bool localAds = false;
        // What the main scene is built with.
        MainScene::Options scene{};
    };

    MainSceneFixture() : MainSceneFixture(Options{}) {}
    explicit MainSceneFixture(Options options)
        : localAds(options.localAds ? std::make_unique<LocalAds>() : nullptr),
          _seed(options.seed),
          _sceneOptions(options.scene) {}

    void SetUp() override {
        if (_seed) {
            engine::Random::InitState(*_seed);
        }
        store = &engine::PlayerStore::Open(folder.path());
        PanelDriver::SaveAReturningPlayer();
        world = MainScene::Build(scene, _sceneOptions);
        driver.Frame();
        driver.Run(0.5);  // the launch-time hide of the panels
        manager = world.manager.get();
    }
    void TearDown() override { engine::PlayerStore::Close(); }

    // Taps the HUD button and lets the panel finish sliding in.
    void Open(const engine::Component& button) {
        driver.Tap(button);
        driver.Run(0.5);
    }
    // Closes the panel as its close button does and lets it slide out.
    void Close(UIPanel& panel) {
        panel.ClosePressed();
        driver.Run(0.5);
    }
    // The rows of a list's content that carry a T, in list order.
    template <class T>
    static std::vector<T*> RowsOf(const engine::Transform& content) {
        std::vector<T*> rows;
        for (engine::Transform* child : content.children()) {
            if (T* row = child->gameObject().GetComponent<T>()) {
                rows.push_back(row);
            }
        }
        return rows;
    }

    engine::ScopedLogCapture quiet;
    std::unique_ptr<LocalAds> localAds;
    TempFolder folder;
    engine::KeyValueStore* store = nullptr;
    engine::Scene scene;
    PanelDriver driver{scene};
    MainScene world;
    IdleManager* manager = nullptr;

private:
    std::optional<std::uint32_t> _seed;
    MainScene::Options _sceneOptions;
};

}  // namespace game::testing_support
