// Makes the navigation mesh of the main scene at build time, with the game's own code, into
// the folder given; the front ends load it from their assets (NavigationSystem's shipped
// folder), so that a first start costs what a return start does. The file is named by the
// hash of the world's boxes and build settings: a world that changes without a new bake
// never takes it, and builds its own mesh as before.
#include <CLI/CLI.hpp>

#include <string>

#include "app/NavMeshBake.h"

int main(int argc, char** argv) {
    CLI::App app{"Munition Works: the navigation mesh shipped with the assets"};
    std::string output;
    app.add_option("--output", output, "Folder of the shipped mesh")->required();
    CLI11_PARSE(app, argc, argv);
    return BakeMainSceneNavMesh(output) ? 0 : 1;
}
