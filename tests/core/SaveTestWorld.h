#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "core/IdleManager.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TempFolder.h"
#include "engine/time/Time.h"
#include "scene/MainScene.h"
#include "tutorial/TutorialManager.h"
#include "world/Factory.h"

// The game world on a player store in a temporary folder and a wall clock the test moves.
// StartGame builds the world and runs its first frame (the start-up, with its restore);
// starting again is a restart of the game on the same store.
class SaveTestWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Time::SetWallClock(clock);
        engine::PlayerStore::Open(folder.path());
    }
    void TearDown() override {
        world = {};
        scene.reset();
        engine::PlayerStore::Close();
        engine::Time::SetWallClock(nullptr);
    }

    void StartGame(int factoryCount = 3) {
        world = {};
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        world = game::MainScene::Build(*scene, {factoryCount});
        scene->Tick(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->Tick(kFrame);
        }
    }

    game::IdleManager& manager() { return *world.manager; }
    engine::KeyValueStore& store() { return *engine::PlayerStore::Get(); }
    game::Factory& factory(int number) { return *world.factories.at(number); }
    game::TutorialManager& tutorial() { return *world.tutorial; }

    // Every file of the store's folder and its bytes; the store must be closed to compare.
    std::map<std::string, std::string> FolderBytes() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

    TempFolder folder;
    std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>();
    std::unique_ptr<engine::Scene> scene;
    game::MainScene world;
};
