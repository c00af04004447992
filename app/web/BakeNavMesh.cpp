// The browser build's navigation mesh, made at build time by the game's own code compiled
// to WebAssembly and run under node (so its numbers are the browser's): the file goes into
// the packed data at /assets/NavMesh, and a first visit loads it instead of building it.
//   node munition-works-bake-navmesh.js ASSETS OUTPUT
#include <cstdio>
#include <filesystem>

#include "app/NavMeshBake.h"
#include "engine/storage/TextAssets.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: munition-works-bake-navmesh ASSETS OUTPUT\n");
        return 2;
    }
    engine::TextAssets::SetRoot(argv[1]);
    std::error_code error;
    std::filesystem::remove_all(argv[2], error);  // a mesh of an older world goes
    if (error) {
        std::fprintf(stderr, "munition-works-bake-navmesh: %s\n", error.message().c_str());
        return 1;
    }
    return BakeMainSceneNavMesh(argv[2]) ? 0 : 1;
}
