#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/TempFolder.h"

using testing::HasSubstr;

namespace {

struct HeadlessRun {
    int exitCode;
    std::string output;
};

// Runs one of the programs built beside this test with `arguments` (shell words), with its
// errors in the output.
HeadlessRun Program(const std::string& name, const std::string& arguments) {
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
    // Built in steps: g++ 12 warns falsely (-Wrestrict) on "'" + std::string.
    std::string command = "'";
    command += program.string();
    command += "' ";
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

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += "'";
    return quoted;
}

// Runs the headless game with `arguments` on the saved game in `folder`, for a short while.
HeadlessRun Headless(const std::filesystem::path& folder, const std::string& arguments) {
    return Program("munition-works-headless",
                   "--data-dir " + Quoted(folder) + " --seconds 0.5 " + arguments);
}

// A copy of the shipped tables with one of them changed by `edit`.
std::filesystem::path EditedAssets(const std::filesystem::path& folder, const std::string& table,
                                   const std::function<void(nlohmann::json&)>& edit) {
    const char* shipped = std::getenv("MW_ASSETS_DIR");
    const std::filesystem::path copy = folder / "assets";
    std::filesystem::copy(shipped != nullptr ? shipped : "assets", copy,
                          std::filesystem::copy_options::recursive);
    const std::filesystem::path file = copy / "GameData" / (table + ".json");
    nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
    edit(json);
    std::ofstream(file) << json.dump(2);
    return copy;
}

bool IsEmptyOrMissing(const std::filesystem::path& folder) {
    return !std::filesystem::exists(folder) || std::filesystem::is_empty(folder);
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

// Every time, step, duration and seed of the three programs goes through the same check: a
// value that is not a finite number in its range stops the program with a message naming
// the option, before it has made anything.
TEST(FrontEndOptions, TimesStepsDurationsAndSeedsAreFiniteAndInRange) {
    struct Case {
        const char* program;
        const char* arguments;
        const char* option;
    };
    const std::vector<Case> cases = {
        {"munition-works", "--step 1e300", "--step"},
        {"munition-works", "--step nan", "--step"},
        {"munition-works", "--seconds nan", "--seconds"},
        {"munition-works", "--seconds inf", "--seconds"},
        {"munition-works", "--seconds -1", "--seconds"},
        {"munition-works", "--away nan", "--away"},
        {"munition-works", "--away-at -5", "--away-at"},
        {"munition-works", "--seed -1", "--seed"},
        {"munition-works-headless", "--seconds nan", "--seconds"},
        {"munition-works-headless", "--seconds 1e300", "--seconds"},
        {"munition-works-headless", "--seed 4294967296", "--seed"},
        {"munition-works-headless", "--seed 1e3", "--seed"},
        {"munition-works-simulator", "--step nan", "--step"},
        {"munition-works-simulator", "--step 1e300", "--step"},
        {"munition-works-simulator", "--duration nan", "--duration"},
        {"munition-works-simulator", "--duration 1e300h", "--duration"},
        {"munition-works-simulator", "--duration -10m", "--duration"},
        {"munition-works-simulator", "--duration 0", "--duration"},
        {"munition-works-simulator", "--seed -1", "--seed"},
    };
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    const std::filesystem::path picture = folder.path() / "shot.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.arguments);
        std::string arguments = "--data-dir " + Quoted(data) + " " + c.arguments;
        if (std::string(c.program) == "munition-works") {
            arguments += " --screenshot " + Quoted(picture);
        }
        const HeadlessRun run = Program(c.program, arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_THAT(run.output, HasSubstr(std::string(c.option) + ": must be"));
        EXPECT_FALSE(std::filesystem::exists(data));
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
}

// An empty folder name would mean the default folder, which is the player's own save.
TEST(FrontEndOptions, AnEmptyDataFolderIsRefused) {
    for (const char* program :
         {"munition-works", "munition-works-headless", "munition-works-simulator"}) {
        SCOPED_TRACE(program);
        const HeadlessRun run = Program(program, "--data-dir ''");
        EXPECT_NE(run.exitCode, 0);
        EXPECT_THAT(run.output, HasSubstr("--data-dir: must name a path"));
    }
}

// The tables are read before anything is made: a faulty table leaves a fresh data folder
// as it was (no store, no navigation mesh, no services' files) and names its table, record
// and key.
TEST(FrontEndOptions, FaultyTablesStopTheRunBeforeAnythingIsMade) {
    struct Case {
        const char* name;
        const char* table;
        std::function<void(nlohmann::json&)> edit;
        const char* where;
    };
    const std::vector<Case> cases = {
        {"a factory level without prices", "factories",
         [](nlohmann::json& json) { json["0"]["costs"] = nlohmann::json::array(); },
         "(in GameData/factories at 0/costs)"},
        {"fewer price columns than factories", "factories",
         [](nlohmann::json& json) {
             for (auto& row : json) {
                 row["costs"].erase(row["costs"].size() - 1);
             }
         },
         "(in GameData/factories at 0/costs)"},
        {"a negative munition value", "munitions",
         [](nlohmann::json& json) { json["1"]["value"] = -12.0; },
         "(in GameData/munitions at 1/value)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::filesystem::path assets = EditedAssets(folder.path(), c.table, c.edit);
        const std::filesystem::path data = folder.path() / "data";
        const std::filesystem::path output = folder.path() / "report";
        const std::filesystem::path picture = folder.path() / "shot.png";
        const std::string common = "--assets " + Quoted(assets) + " --data-dir " + Quoted(data);
        for (const HeadlessRun& run :
             {Program("munition-works-headless", common),
              Program("munition-works-simulator", common + " --output " + Quoted(output)),
              Program("munition-works", common + " --screenshot " + Quoted(picture))}) {
            EXPECT_EQ(run.exitCode, 1) << run.output;
            EXPECT_THAT(run.output, HasSubstr(c.where));
        }
        EXPECT_FALSE(std::filesystem::exists(data));
        EXPECT_TRUE(IsEmptyOrMissing(output));
        EXPECT_FALSE(std::filesystem::exists(picture));
    }
}

// What a run writes at its end is checked at its start: a report folder that cannot be made
// and a picture that cannot be written stop the program before it plays.
TEST(FrontEndOptions, OutputPlacesAreCheckedBeforeTheRun) {
    TempFolder folder;
    const std::filesystem::path data = folder.path() / "data";
    const std::filesystem::path file = folder.path() / "a-file";
    std::ofstream(file) << "not a folder";
    const HeadlessRun simulated = Program(
        "munition-works-simulator", "--data-dir " + Quoted(data) + " --output " + Quoted(file));
    EXPECT_EQ(simulated.exitCode, 2);
    EXPECT_THAT(simulated.output, HasSubstr("--output: cannot create the folder"));
    EXPECT_FALSE(std::filesystem::exists(data));

    const HeadlessRun shot =
        Program("munition-works", "--data-dir " + Quoted(data) + " --screenshot " +
                                      Quoted(folder.path() / "no-such-folder" / "shot.png"));
    EXPECT_EQ(shot.exitCode, 2);
    EXPECT_THAT(shot.output, HasSubstr("--screenshot: there is no folder"));

    const std::filesystem::path output = folder.path() / "new" / "report";
    const HeadlessRun fine =
        Program("munition-works-simulator",
                "--quiet --duration 5 --data-dir " + Quoted(data) + " --output " + Quoted(output));
    EXPECT_EQ(fine.exitCode, 0) << fine.output;
    EXPECT_TRUE(std::filesystem::exists(output / "summary.txt"));
}

// A tap on a button the scene does not have fails the screenshot run, which writes no
// picture.
TEST(FrontEndOptions, ATapOnAButtonThatDoesNotExistFailsTheScreenshot) {
    TempFolder folder;
    const std::filesystem::path picture = folder.path() / "shot.png";
    const HeadlessRun run = Program("munition-works", "--screenshot " + Quoted(picture) +
                                                          " --seconds 0.2 --tap 'No Such Button'");
    if (run.output.find("cannot draw without a display") != std::string::npos) {
        GTEST_SKIP() << run.output;
    }
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("no \"No Such Button\" button"));
    EXPECT_FALSE(std::filesystem::exists(picture));
}

// The shoot-down picture ends its run at the moment a missile closes on a tapped drone. The
// player back for more plays its first session before the picture's scene is made; played
// inside it, that session left no scene active, no tap reached a drone and the run went on
// to its last second. Seed 6 shoots its first drone down within half a minute.
TEST(FrontEndOptions, TheShootDownPictureFindsItsMoment) {
    TempFolder folder;
    const std::filesystem::path picture = folder.path() / "shot.png";
    const HeadlessRun run = Program("munition-works", "--screenshot " + Quoted(picture) +
                                                          " --shoot-down --seconds 120 --seed 6");
    if (run.output.find("cannot draw without a display") != std::string::npos) {
        GTEST_SKIP() << run.output;
    }
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_THAT(run.output, Not(HasSubstr("after 120.00 simulated seconds"))) << run.output;
}
