// The headless game: runs the game loop at a fixed step with no window and prints what
// happened. It grows with the game; for now it steps an empty scene clock.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/time/Time.h"

int main(int argc, char** argv) {
    CLI::App app{"Munition Works, headless"};
    double seconds = 5.0;
    double step = 1.0 / 60.0;
    app.add_option("--seconds", seconds, "Simulated seconds to run")->check(CLI::PositiveNumber);
    app.add_option("--step", step, "Seconds per frame")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    engine::Time::ResetForScene();
    while (engine::Time::time() < seconds) {
        engine::Time::BeginFrame(static_cast<float>(step));
    }
    std::printf("Ran %d frames, %.2f simulated seconds.\n", engine::Time::frameCount(),
                engine::Time::time());
    return 0;
}
