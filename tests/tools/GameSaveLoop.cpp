// Plays the game and saves forever: starts the game world on the player store in the folder
// given as its argument (restoring what is there), then puts one generation of game state
// after another into it and saves it with the game's own SavePlayerState, one frame each.
// Prints "opened <g>" once started (g: the generation restored) and "saved <g>" after each
// save, unbuffered, so that the kill test knows what it may expect after killing it.

#include <cstdio>
#include <exception>
#include <string>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "scene/MainScene.h"
#include "tests/tools/GameSaveGeneration.h"
#include "tests/tools/SaveLoopOutput.h"

using save_loop_output::Say;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: GameSaveLoop <folder>\n");
        return 2;
    }
    try {
        engine::Log::SetSink([](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) {
                std::fprintf(stderr, "GameSaveLoop: %s\n", line.c_str());
            }
        });
        engine::PlayerStore::Open(argv[1]);
        engine::Scene scene;
        game::MainScene world = game::MainScene::Build(scene, {6});
        constexpr float kFrame = 1.0f / 60.0f;
        scene.Tick(kFrame);
        game::IdleManager& manager = *world.manager;
        std::int64_t generation = manager.goldCredits;
        Say("opened " + std::to_string(generation));
        for (;;) {
            ++generation;
            game_save_loop::Apply(manager, generation);
            manager.SavePlayerState();
            Say("saved " + std::to_string(generation));
            scene.Tick(kFrame);  // one save per frame
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "GameSaveLoop: %s\n", error.what());
        return 1;
    }
}
