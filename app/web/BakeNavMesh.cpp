// The browser build's navigation mesh, made at build time by the game's own code compiled
// to WebAssembly and run under node (so its numbers are the browser's): the file goes into
// the packed data at /assets/NavMesh, and a first visit loads it instead of building it.
//   node munition-works-bake-navmesh.js ASSETS OUTPUT
#include <cstdio>
#include <exception>
#include <filesystem>

#include "engine/debug/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "engine/storage/TextAssets.h"
#include "scene/MainScene.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: munition-works-bake-navmesh ASSETS OUTPUT\n");
        return 2;
    }
    bool failed = false;
    engine::Log::SetSink([&failed](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Info) {
            std::fprintf(stderr, "%s\n", line.c_str());
            failed = failed || level == engine::LogLevel::Error;
        }
    });
    try {
        engine::TextAssets::SetRoot(argv[1]);
        std::filesystem::remove_all(argv[2]);
        std::filesystem::create_directories(argv[2]);
        engine::NavigationSystem::SetShippedFolder({});
        engine::NavigationSystem::SetCacheFolder(argv[2]);
        engine::Scene scene;
        game::MainScene::Build(scene);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "munition-works-bake-navmesh: %s\n", error.what());
        return 1;
    }
    return failed ? 1 : 0;
}
