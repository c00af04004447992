#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/TempFolder.h"

using testing::HasSubstr;

namespace {

struct HeadlessRun {
    int exitCode;
    std::string output;
};

// Runs the headless game with `arguments` on the saved game in `folder`, for a short while.
HeadlessRun Headless(const std::filesystem::path& folder, const std::string& arguments) {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "munition-works-headless";
    // Built in steps: g++ 12 warns falsely (-Wrestrict) on "'" + std::string.
    std::string command = "'";
    command += program.string();
    command += "' --data-dir '";
    command += folder.string();
    command += "' --seconds 0.5 ";
    command += arguments;
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return {-1, {}};
    }
    std::string output;
    char buffer[4096];
    while (std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        output.append(buffer, read);
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

// A step the economy cannot run on, or that never ends the run, is refused before anything
// starts.
TEST(HeadlessOptions, TheStepIsAPositiveFiniteFrameOfAtMostOneSecond) {
    TempFolder folder;
    for (const char* step : {"1e300", "1e-300", "0", "-0.5", "2", "nan", "inf", "ten"}) {
        SCOPED_TRACE(step);
        const HeadlessRun run = Headless(folder.path(), std::string("--step ") + step);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_THAT(run.output, HasSubstr("--step"));
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "player.db"));
    }
    for (const char* step : {"0.5", "1", "0.0001"}) {
        SCOPED_TRACE(step);
        const HeadlessRun run = Headless(folder.path(), std::string("--step ") + step);
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
}

// A damaged saved game stops the run and says how to go back; the option does it.
TEST(HeadlessOptions, RestoreLastGoodBringsBackTheCopyOfTheLastGoodStart) {
    TempFolder folder;
    ASSERT_EQ(Headless(folder.path(), "").exitCode, 0);  // the first run saves
    ASSERT_EQ(Headless(folder.path(), "").exitCode, 0);  // reads it: keeps the copy
    ASSERT_TRUE(std::filesystem::exists(folder.path() / "player.last-good.db"));
    std::filesystem::resize_file(folder.path() / "player.db", 5000);

    const HeadlessRun refused = Headless(folder.path(), "");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.output, HasSubstr("--restore-last-good"));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "player.db"), 5000u);

    const HeadlessRun restored = Headless(folder.path(), "--restore-last-good");
    EXPECT_EQ(restored.exitCode, 0) << restored.output;
    EXPECT_THAT(restored.output, HasSubstr("player.damaged-1.db"));
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "player.damaged-1.db"), 5000u);
    EXPECT_EQ(Headless(folder.path(), "").exitCode, 0);

    // A save that opens is not rolled back without the player asking for it outright.
    const HeadlessRun healthy = Headless(folder.path(), "--restore-last-good");
    EXPECT_EQ(healthy.exitCode, 1);
    EXPECT_THAT(healthy.output, HasSubstr("--force-restore"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "player.damaged-2.db"));
    EXPECT_EQ(Headless(folder.path(), "--restore-last-good --force-restore").exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "player.damaged-2.db"));
}

// The navigation mesh made at build time is the world's own: a first start with the built
// assets loads it and builds (and caches) nothing.
TEST(HeadlessOptions, AFirstStartLoadsTheMeshShippedWithTheAssets) {
    const std::filesystem::path assets =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets";
    ASSERT_TRUE(std::filesystem::is_directory(assets / "NavMesh")) << "build the whole project";
    TempFolder folder;
    const HeadlessRun run = Headless(folder.path(), "--assets '" + assets.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_NE(entry.path().filename().string().rfind("navmesh-", 0), 0u) << entry.path();
    }
}

// A shutdown, Ctrl+C or a closed terminal ends a run as its end does: saved, exit 0.
TEST(HeadlessOptions, EachStopSignalSavesAndQuits) {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "munition-works-headless";
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            dup2(out[1], STDOUT_FILENO);
            dup2(out[1], STDERR_FILENO);
            close(out[0]);
            execl(program.c_str(), program.c_str(), "--data-dir", folder.path().c_str(),
                  "--seconds", "100000", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        // Once the run prints its first state, the game is playing.
        std::string output;
        char buffer[4096];
        while (output.find(" s  pool") == std::string::npos) {
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            ASSERT_GT(got, 0) << output;
            output.append(buffer, static_cast<std::size_t>(got));
        }
        kill(child, signal);
        while (const ssize_t got = read(out[0], buffer, sizeof buffer)) {
            if (got < 0) {
                break;
            }
            output.append(buffer, static_cast<std::size_t>(got));
        }
        close(out[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << output;
        EXPECT_THAT(output, HasSubstr("Stopped by SIG"));
        EXPECT_TRUE(engine::KeyValueStore::OpenInFolder(folder.path()).HasKey("save-ver"));
    }
}
