// The simulator's speed: simulated seconds per wall-clock second for the greedy player over
// eight simulated hours, with and without fast-forward, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/simulator/PacingReport.h"
#include "app/simulator/ScriptedPlayer.h"
#include "app/simulator/Simulation.h"
#include "engine/debug/Log.h"

namespace {

constexpr double kEightHours = 8.0 * 3600.0;

// mkdtemp replaces the six X characters in place, so the pattern itself becomes the folder's path.
// The caller removes the folder. On failure the result is a fixed path that is not created here.
std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mw-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return std::filesystem::temp_directory_path() / "mw-bench";
    }
    return pattern;
}

// This is the high-water mark of the whole process and never falls, so a later benchmark reports
// at least the peak of an earlier one.
double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void PlayGreedy(benchmark::State& state, bool fastForward) {
    // Only warnings and errors reach the terminal; the game's diagnostic lines would
    // otherwise dominate the run.
    engine::Log::SetSink([](engine::LogLevel level, const std::string& line) {
        if (level != engine::LogLevel::Info) {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
    });
    // Both totals run over all iterations; the counters at the end divide them.
    double simulated = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::filesystem::path folder = FreshFolder();
        {
            // The inner scope destroys the player and the simulation before their data folder is
            // deleted.
            game::Simulation::Options options;
            options.fastForward = fastForward;
            options.dataFolder = folder;
            options.scene.factoryCount = 6;
            game::Simulation simulation(options);
            game::PacingReport report;
            game::ScriptedPlayer::Options player;
            player.sampleSeconds = 60.0;
            game::ScriptedPlayer greedy(simulation, report, player);
            greedy.Play(kEightHours);
            simulated += greedy.elapsed();
            frames += simulation.frames();
        }
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing and ending the run.
        std::filesystem::remove_all(folder, ignored);
    }
    // The rate divides by measured time, which UseRealTime makes wall-clock time: 28,800 simulated
    // seconds played in 4 seconds give 7,200.
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_GreedyEightHoursFastForward(benchmark::State& state) {
    PlayGreedy(state, true);
}
void BM_GreedyEightHoursEveryFrame(benchmark::State& state) {
    PlayGreedy(state, false);
}

}  // namespace

// One iteration is enough, as a single run already covers eight simulated hours.
BENCHMARK(BM_GreedyEightHoursFastForward)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GreedyEightHoursEveryFrame)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
