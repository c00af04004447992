/*
 * Runs the headless game as a child process on an empty data folder and checks that it plays the
 * whole tutorial unaided. The helper quotes both paths into a shell command, reads the pipe to its
 * end and returns all the text. The test then looks for the step lines in order, and last for two
 * files in the data folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/TempFolder.h"

namespace {

// Runs the headless game on a fresh data folder and returns its standard output.
std::string RunHeadless(const std::filesystem::path& program, const std::filesystem::path& data,
                        int seconds) {
    // Built piece by piece: g++ 12 warns falsely (-Wrestrict) on a chain of + here.
    std::string command = "'";
    command += program.string();
    command += "' --data-dir '";
    command += data.string();
    command += "' --seconds ";
    command += std::to_string(seconds);
    command += " 2>/dev/null";
    std::string output;
    // If the pipe cannot be opened the output stays empty, so the test fails at its first step,
    // "Unstarted".
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
            output.append(buffer, read);
        }
        pclose(pipe);
    }
    return output;
}

}  // namespace

TEST(HeadlessTutorial, ANewGameGoesThroughEveryStepByItself) {
    const auto program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "munition-works-headless";
    if (!std::filesystem::exists(program)) {
        GTEST_SKIP() << "the headless game is not built";
    }
    TempFolder data;
    const std::string output = RunHeadless(program, data.path(), 200);
    std::size_t at = 0;
    for (const char* step : {"Unstarted", "InitialMessage", "TapWorkerBar1", "TapWorkerBar2",
                             "TapWorkerBar3", "TapResearch", "ATT", "Finished"}) {
        // Searching from the previous match enforces the order, and the newline in the search text
        // makes the step name match to its end.
        const std::size_t found = output.find(std::string("tutorial step ") + step + "\n", at);
        ASSERT_NE(found, std::string::npos) << step << " missing or out of order in:\n" << output;
        at = found;
    }
    EXPECT_TRUE(std::filesystem::exists(data.path() / "analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(data.path() / "social.jsonl"));
}
