#pragma once
// The bake shared by the desktop's and the browser's build-time mesh tools: builds the main
// scene once with the cache folder set to `folder`, so the mesh it makes is written there
// under the world's hash. True when nothing was logged as an error; warnings and errors go
// to stderr, and an exception is reported there and counts as a failure.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/debug/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "scene/MainScene.h"

inline bool BakeMainSceneNavMesh(const std::filesystem::path& folder) {
    bool failed = false;
    engine::Log::SetSink([&failed](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Info) {
            std::fprintf(stderr, "%s\n", line.c_str());
            failed = failed || level == engine::LogLevel::Error;
        }
    });
    try {
        std::filesystem::create_directories(folder);
        engine::NavigationSystem::SetShippedFolder({});
        engine::NavigationSystem::SetCacheFolder(folder);
        engine::Scene scene;
        game::MainScene::Build(scene);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "munition-works-bake-navmesh: %s\n", error.what());
        return false;
    }
    return !failed;
}
