// The simulator: plays the real game headless at many times real speed with a scripted
// player, and writes a pacing report (a table on the terminal; a CSV time series, an SVG
// chart and the table in the output folder).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "app/simulator/PacingReport.h"
#include "app/simulator/ScriptedPlayer.h"
#include "app/simulator/Simulation.h"
#include "core/NumberText.h"
#include "engine/debug/Log.h"
#include "engine/process/StopSignals.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TextAssets.h"

namespace {

// "90" (seconds), "90s", "45m", "8h".
double ParseDuration(const std::string& text) {
    if (text.empty()) {
        throw std::invalid_argument("empty duration");
    }
    double unit = 1.0;
    std::string number = text;
    switch (text.back()) {
        case 'h':
            unit = 3600.0;
            number.pop_back();
            break;
        case 'm':
            unit = 60.0;
            number.pop_back();
            break;
        case 's':
            number.pop_back();
            break;
        default:
            break;
    }
    const double value = game::numbertext::ParseDouble(number) * unit;
    if (!(value > 0.0) || value > 1e8) {
        throw std::invalid_argument("out of range");
    }
    return value;
}

// A fresh folder for a run's saved game, so a simulation never touches the player's own.
std::filesystem::path FreshDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "munition-works-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Munition Works, simulated: a scripted player and the pacing it meets"};
    std::string strategyName = "greedy";
    std::string durationText = "1h";
    unsigned seed = 1;
    std::string output = "pacing";
    std::string assets;
    std::string dataDir;
    double step = 1.0 / 60.0;
    bool noFastForward = false;
    bool quiet = false;
    bool trace = false;
    app.add_option("--strategy", strategyName, "greedy, saver, rusher or idler")
        ->check(CLI::IsMember({"greedy", "saver", "rusher", "idler"}));
    app.add_option("--duration", durationText,
                   "Simulated time: seconds, or with a unit: 90s, 45m, 8h (default 1h)");
    app.add_option("--seed", seed, "Seed of the game's and the player's random choices");
    app.add_option("--output", output, "Folder for pacing.csv, pacing.svg and summary.txt");
    app.add_option("--assets", assets, "Folder of the game's assets (default: next to the program)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", dataDir,
                   "Folder of the simulated saved game (default: a fresh temporary folder, "
                   "removed afterwards)");
    app.add_option("--step", step, "Seconds per frame while something moves")
        ->check(CLI::Range(0.001, 0.1));
    app.add_flag("--no-fast-forward", noFastForward, "Step every frame, also when nothing moves");
    app.add_flag("--quiet", quiet, "Print no table");
    app.add_flag("--trace", trace, "Print every action of the player");
    CLI11_PARSE(app, argc, argv);
    // A shutdown, Ctrl+C or a closed terminal ends the run early: the game is saved as at its
    // end and the report covers the time played.
    engine::StopSignals::Install();

    double duration = 0.0;
    try {
        duration = ParseDuration(durationText);
    } catch (const std::exception&) {
        std::fprintf(stderr, "munition-works-simulator: --duration: not a duration: '%s'\n",
                     durationText.c_str());
        return 2;
    }
    if (!assets.empty()) {
        engine::TextAssets::SetRoot(assets);
    }
    // The game's diagnostic lines ("Time passed ", "Tutorial step ") only with --trace;
    // warnings and errors always.
    engine::Log::SetSink([trace](engine::LogLevel level, const std::string& line) {
        if (trace || level != engine::LogLevel::Info) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    });
    const bool temporaryData = dataDir.empty();
    try {
        const std::filesystem::path data =
            temporaryData ? FreshDataFolder() : std::filesystem::path(dataDir);
        game::PacingReport report;
        {
            game::Simulation::Options options;
            options.frameStep = step;
            options.fastForward = !noFastForward;
            options.seed = seed;
            options.dataFolder = data;
            options.scene.factoryCount = 6;
            const auto started = std::chrono::steady_clock::now();
            game::Simulation simulation(options);
            game::ScriptedPlayer::Options playerOptions;
            playerOptions.strategy = *game::ScriptedPlayer::StrategyNamed(strategyName);
            playerOptions.seed = seed;
            playerOptions.sampleSeconds = std::max(10.0, duration / 2000.0);
            if (trace) {
                playerOptions.trace = [](double seconds, const std::string& action) {
                    std::printf("%9s  %s\n", game::ClockText(seconds).c_str(), action.c_str());
                };
            }
            game::ScriptedPlayer player(simulation, report, playerOptions);
            player.Play(duration);
            if (engine::StopSignals::requested()) {
                std::fprintf(stderr,
                             "munition-works-simulator: stopped by %s; the game is saved and the "
                             "report covers the time played\n",
                             engine::StopSignals::receivedName());
            }
            report.wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
        report.WriteFolder(output);
        if (!quiet) {
            std::printf("%s\nWrote %s/pacing.csv, pacing.svg and summary.txt\n",
                        report.Table().c_str(), output.c_str());
        }
        if (temporaryData) {
            std::error_code ignored;
            std::filesystem::remove_all(data, ignored);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "munition-works-simulator: %s\n", error.what());
        engine::PlayerStore::Close();
        return 1;
    }
    return 0;
}
