// Makes the navigation mesh of the main scene at build time, with the game's own code, into
// the folder given; the front ends load it from their assets (NavigationSystem's shipped
// folder), so that a first start costs what a return start does. The file is named by the
// hash of the world's boxes and build settings: a world that changes without a new bake
// never takes it, and builds its own mesh as before.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/debug/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "scene/MainScene.h"

int main(int argc, char** argv) {
    CLI::App app{"Munition Works: the navigation mesh shipped with the assets"};
    std::string output;
    app.add_option("--output", output, "Folder of the shipped mesh")->required();
    CLI11_PARSE(app, argc, argv);

    bool failed = false;
    engine::Log::SetSink([&failed](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Info) {
            std::fprintf(stderr, "%s\n", line.c_str());
            failed = failed || level == engine::LogLevel::Error;
        }
    });
    try {
        std::filesystem::create_directories(output);
        engine::NavigationSystem::SetShippedFolder({});
        engine::NavigationSystem::SetCacheFolder(output);
        engine::Scene scene;
        game::MainScene::Build(scene);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "munition-works-bake-navmesh: %s\n", error.what());
        return 1;
    }
    return failed ? 1 : 0;
}
