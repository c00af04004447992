// The simulator: plays the real game headless at many times real speed with a scripted
// player, and writes a pacing report (a table on the terminal; a CSV time series, an SVG
// chart and the table in the output folder).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "app/OptionChecks.h"
#include "app/simulator/PacingReport.h"
#include "app/simulator/ScriptedPlayer.h"
#include "app/simulator/Simulation.h"
#include "data/GameDataTables.h"
#include "engine/debug/Log.h"
#include "engine/process/StopSignals.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TextAssets.h"

namespace {

// A fresh folder for a run's saved game, so a simulation never touches the player's own.
std::filesystem::path FreshDataFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "munition-works-sim-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so afterwards `pattern` holds the name of
    // the folder it made.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    return pattern;
}

}  // namespace

// Exits with 0 after a finished or interrupted run, 1 when an exception ends it, and 2 for a bad
// --visit or --away or an unusable output folder. Errors found while parsing exit with CLI11's own
// code.
int main(int argc, char** argv) {
    CLI::App app{"Munition Works, simulated: a scripted player and the pacing it meets"};
    std::string strategyName = "greedy";
    // CLI11 checks only what is typed, so this default has to be a text that DurationSeconds can
    // read: "1h" gives 3600.
    std::string durationText = "1h";
    unsigned seed = 1;
    std::string output = "pacing";
    std::string assets;
    std::string dataDir;
    double step = 1.0 / 60.0;
    bool noFastForward = false;
    bool quiet = false;
    bool trace = false;
    app.add_option("--strategy", strategyName, "greedy, saver, rusher, idler or casual")
        ->check(CLI::IsMember({"greedy", "saver", "rusher", "idler", "casual"}));
    // The player's habits; unset, the strategy's own (see the README).
    std::optional<double> shopEvery, reaction, tapShare, linger, visitMin, visitMax, awayMin,
        awayMax;
    // These stay empty unless given, which lets an explicit 0 be told apart from an option left
    // out.
    std::optional<int> videosPerHour;
    app.add_option("--shop-every", shopEvery, "Seconds between visits to the shop, on average");
    app.add_option("--reaction", reaction, "Seconds before a drone in open sky is tapped");
    app.add_option("--tap-share", tapShare, "Part of the drones tapped at all, 0 to 1")
        ->check(CLI::Range(0.0, 1.0));
    app.add_option("--videos-per-hour", videosPerHour, "Bonus videos accepted in an hour of play")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--linger", linger, "Chance that a panel stays open a while, 0 to 1")
        ->check(CLI::Range(0.0, 1.0));
    std::string visitText, awayText;
    app.add_option("--visit", visitText,
                   "A visit's length, or its range: 15m, 10m-20m (then away; see --away)");
    app.add_option("--away", awayText, "Time away between visits, or its range: 3h, 2h-6h");
    app.add_option("--duration", durationText,
                   "Simulated time: seconds, or with a unit: 90s, 45m, 8h (default 1h)")
        ->check(checks::Duration(1.0, checks::kLongestTime));
    app.add_option("--seed", seed, "Seed of the game's and the player's random choices")
        ->check(checks::Seed());
    app.add_option("--output", output, "Folder for pacing.csv, pacing.svg and summary.txt")
        ->check(checks::NotEmpty());
    app.add_option("--assets", assets, "Folder of the game's assets (default: next to the program)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", dataDir,
                   "Folder of the simulated saved game (default: a fresh temporary folder, "
                   "removed afterwards)")
        ->check(checks::NotEmpty());
    app.add_option("--step", step, "Seconds per frame while something moves, from 0.001 to 0.1")
        ->check(checks::Seconds(0.001, 0.1));
    app.add_flag("--no-fast-forward", noFastForward, "Step every frame, also when nothing moves");
    // The -1 is handed to Play as it is when no munition is asked for.
    int untilMunition = -1;
    std::string maxPlayedText;
    app.add_option("--max-played", maxPlayedText,
                   "Stop after this much time in the game (away not counted): 90m, 8h")
        ->check(checks::Duration(1.0, checks::kLongestTime));
    // Zero or less means that no interval was chosen; it is then derived from the duration further
    // down.
    double sampleEvery = 0.0;
    app.add_option("--sample-every", sampleEvery,
                   "Seconds of play between samples (default: the duration / 2000, at least 10)");
    app.add_option("--until-munition", untilMunition,
                   "Stop once this munition is reached (or the duration is over)");
    app.add_flag("--quiet", quiet, "Print no table");
    app.add_flag("--trace", trace, "Print every action of the player");
    // Returns from main on a parse error and also on --help. Past this point the validators have
    // accepted every typed value, which the conversions below rely on.
    CLI11_PARSE(app, argc, argv);
    // A shutdown, Ctrl+C or a closed terminal ends the run early: the game is saved as at its
    // end and the report covers the time played.
    engine::StopSignals::Install();

    const double duration = checks::DurationSeconds(durationText);
    // "15m" or "10m-20m".
    const auto parseRange = [](const char* option, const std::string& text,
                               std::optional<double>& lowest, std::optional<double>& highest) {
        // An option left out is fine and leaves both ends empty, so the strategy's own habit
        // stays.
        if (text.empty()) {
            return true;
        }
        const std::size_t dash = text.find('-');
        std::string low = text.substr(0, dash);
        // A single value serves as both ends: "15m" gives 900 to 900, "10m-20m" gives 600 to 1200.
        std::string high = dash == std::string::npos ? low : text.substr(dash + 1);
        // Applied here to each half and not on the option itself, whose text may hold two
        // durations.
        const CLI::Validator valid = checks::Duration(1.0, checks::kLongestTime);
        if (!valid(low).empty() || !valid(high).empty()) {
            std::fprintf(stderr, "munition-works-simulator: %s: not a duration or range: '%s'\n",
                         option, text.c_str());
            return false;
        }
        // Both ends are set together, so later code may test the lower one alone before reading
        // both.
        lowest = checks::DurationSeconds(low);
        highest = checks::DurationSeconds(high);
        return *lowest <= *highest;
    };
    if (!parseRange("--visit", visitText, visitMin, visitMax) ||
        !parseRange("--away", awayText, awayMin, awayMax)) {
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
    // Decides who owns the saved game: a folder made here is removed at the end, one named by the
    // user is kept.
    const bool temporaryData = dataDir.empty();
    // The tables and the scene are given the same count; keep them on this one constant.
    constexpr int kFactoryCount = 6;
    try {
        // The tables first: faulty ones stop the run before the data folder, the store, the
        // navigation mesh or the services' files are made.
        game::GameDataTables::Load(kFactoryCount);
        // The report is written after the whole run: a folder it cannot go to is found now.
        if (const std::string problem = checks::PrepareOutputFolder(output); !problem.empty()) {
            std::fprintf(stderr, "munition-works-simulator: --output: %s\n", problem.c_str());
            return 2;
        }
        // Made only after the tables and the output folder have passed, so the early return above
        // leaves no temporary folder behind.
        const std::filesystem::path data =
            temporaryData ? FreshDataFolder() : std::filesystem::path(dataDir);
        // Declared outside the inner block because it outlives the simulation. The block's end
        // destroys the player and then the simulation, before the report is written and the data
        // folder is removed.
        game::PacingReport report;
        {
            game::Simulation::Options options;
            options.frameStep = step;
            options.fastForward = !noFastForward;
            options.seed = seed;
            options.dataFolder = data;
            options.scene.factoryCount = kFactoryCount;
            // Started before the simulation is constructed, so the wall time includes building it
            // as well as playing.
            const auto started = std::chrono::steady_clock::now();
            game::Simulation simulation(options);
            // The dereference relies on the IsMember list of --strategy: a name added there must
            // also be known to StrategyNamed. The strategy's habits are filled in first, and the
            // options given then override them one by one.
            game::ScriptedPlayer::Options playerOptions = game::ScriptedPlayer::Options::For(
                *game::ScriptedPlayer::StrategyNamed(strategyName));
            playerOptions.seed = seed;
            if (shopEvery) playerOptions.shopSeconds = *shopEvery;
            if (reaction) playerOptions.reactionSeconds = *reaction;
            if (tapShare) playerOptions.dronesTapped = *tapShare;
            if (videosPerHour) playerOptions.videosPerHour = *videosPerHour;
            if (linger) playerOptions.lingerChance = *linger;
            // Only --visit switches visits on here; --away on its own changes the time away and
            // leaves that switch as the strategy set it.
            if (visitMin) {
                playerOptions.visits = true;
                playerOptions.sessionSeconds = *visitMin;
                playerOptions.sessionLongest = *visitMax;
            }
            if (awayMin) {
                playerOptions.awaySeconds = *awayMin;
                playerOptions.awayLongest = *awayMax;
            }
            // The default aims at 2000 samples but no closer than 10 seconds apart: 1h would give
            // 1.8 and is raised to 10, while 8h gives 14.4.
            playerOptions.sampleSeconds =
                sampleEvery > 0.0 ? sampleEvery : std::max(10.0, duration / 2000.0);
            if (!maxPlayedText.empty()) {
                playerOptions.maxPlayedSeconds = checks::DurationSeconds(maxPlayedText);
            }
            // Actions go to standard output, whereas the engine's log lines go to standard error,
            // so the two can be separated.
            if (trace) {
                playerOptions.trace = [](double seconds, const std::string& action) {
                    std::printf("%9s  %s\n", game::ClockText(seconds).c_str(), action.c_str());
                };
            }
            game::ScriptedPlayer player(simulation, report, playerOptions);
            // Runs the whole game before returning. The duration is simulated time, and the
            // munition can end the run sooner.
            player.Play(duration, untilMunition);
            // A stop request is only announced here; control carries on to the report, and the
            // exit code stays 0.
            if (engine::StopSignals::requested()) {
                std::fprintf(stderr,
                             "munition-works-simulator: stopped by %s; the game is saved and the "
                             "report covers the time played\n",
                             engine::StopSignals::receivedName());
            }
            report.wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        }
        // Written with --quiet too, which silences only the table and the closing line on the
        // terminal.
        report.WriteFolder(output);
        if (!quiet) {
            std::printf("%s\nWrote %s/pacing.csv, pacing.svg and summary.txt\n",
                        report.Table().c_str(), output.c_str());
        }
        if (temporaryData) {
            // With an error_code the removal does not throw for a file it cannot delete, so a
            // leftover folder does not turn a finished run into a failed one.
            std::error_code ignored;
            std::filesystem::remove_all(data, ignored);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "munition-works-simulator: %s\n", error.what());
        // Unwinding has already destroyed any player and simulation by now, so the store is closed
        // after its users are gone.
        engine::PlayerStore::Close();
        return 1;
    }
    return 0;
}
