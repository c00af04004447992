#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/TempFolder.h"
#include "tools/SaveLoopKeys.h"

extern char** environ;

namespace {

// The helper tools are built next to the test executables.
std::filesystem::path SaveLoopTool() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "KeyValueSaveLoop";
}

// The save-loop tool running as a child process, its output on a pipe.
class SaveLoop {
public:
    explicit SaveLoop(const std::filesystem::path& folder) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2 failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string tool = SaveLoopTool().string();
        std::string argument = folder.string();
        char* argv[] = {tool.data(), argument.data(), nullptr};
        int result = posix_spawn(&_pid, tool.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        _output = fds[0];
        if (result != 0) {
            close(_output);
            throw std::runtime_error("cannot start " + tool);
        }
    }
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;
    ~SaveLoop() {
        if (_pid > 0) {
            Kill();
        }
        close(_output);
    }

    // Reads until the tool says it has opened the store, or has ended.
    void WaitUntilOpened() {
        while (_text.find("opened ") == std::string::npos || _text.back() != '\n') {
            if (!ReadSome()) {
                return;
            }
        }
    }

    // Kills the tool and collects all it printed. Returns false if it had ended by itself.
    bool Kill() {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
        while (ReadSome()) {
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // The generation the tool found when it opened the store, or -1.
    std::int64_t Opened() const { return LastNumberAfter("opened "); }
    // The generation of the last save the tool reported as committed, or -1.
    std::int64_t LastSaved() const { return LastNumberAfter("saved "); }
    std::int64_t SavesReported() const {
        std::int64_t count = 0;
        for (std::size_t at = _text.find("saved "); at != std::string::npos;
             at = _text.find("saved ", at + 1)) {
            ++count;
        }
        return count;
    }

private:
    bool ReadSome() {
        char buffer[4096];
        ssize_t count = read(_output, buffer, sizeof buffer);
        if (count <= 0) {
            return false;
        }
        _text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    std::int64_t LastNumberAfter(const std::string& word) const {
        std::size_t at = _text.rfind(word);
        if (at == std::string::npos || _text.find('\n', at) == std::string::npos) {
            return -1;  // none, or a line cut short by the kill
        }
        return std::stoll(_text.substr(at + word.size()));
    }

    pid_t _pid = 0;
    int _output = -1;
    std::string _text;
};

// Empty when every key holds the one generation `generation` (or, for 0, no key exists);
// otherwise the first key that breaks it.
std::string MixedKey(const engine::KeyValueStore& store, std::int64_t generation) {
    auto differs = [&](const std::string& key, bool holds) { return holds ? std::string() : key; };
    for (int i = 0; i < save_loop::kIntKeys; ++i) {
        std::string key = save_loop::IntKey(i);
        bool holds = generation == 0 ? !store.HasKey(key) : store.GetInt(key, -1) == generation;
        if (std::string bad = differs(key, holds); !bad.empty()) {
            return bad;
        }
    }
    for (int i = 0; i < save_loop::kTextKeys; ++i) {
        std::string key = save_loop::TextKey(i);
        bool holds = generation == 0 ? !store.HasKey(key)
                                     : store.GetString(key) == save_loop::TextValue(i, generation);
        if (std::string bad = differs(key, holds); !bad.empty()) {
            return bad;
        }
    }
    return {};
}

// A process killed at any moment of a save leaves the previous save or the new one, never
// a mix, and never loses a save it had finished.
TEST(KeyValueStoreKill, EveryKillLeavesOneCompleteSave) {
    ASSERT_TRUE(std::filesystem::exists(SaveLoopTool()))
        << SaveLoopTool() << " is missing: build the whole project";
    TempFolder folder;
    std::mt19937 random(6);
    // Mostly while saving; every fifth kill right after the start, while the store is
    // being created, opened or recovered.
    std::uniform_int_distribution<int> whileSaving(0, 10000);
    std::uniform_int_distribution<int> whileOpening(0, 3000);
    constexpr int kKills = 150;

    std::int64_t stored = 0;
    std::int64_t savesReported = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::int64_t before = stored;
        {
            SaveLoop loop(folder.path());
            bool whileStarting = round % 5 == 0;
            if (!whileStarting) {
                loop.WaitUntilOpened();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(
                whileStarting ? whileOpening(random) : whileSaving(random)));
            ASSERT_TRUE(loop.Kill()) << "the save loop ended by itself";
            if (loop.Opened() >= 0) {
                ASSERT_EQ(loop.Opened(), before);
            }
            before = std::max(before, loop.LastSaved());
            savesReported += loop.SavesReported();
        }

        engine::KeyValueStore store = engine::KeyValueStore::OpenInFolder(folder.path());
        stored = store.GetInt(save_loop::kGenerationKey, 0);
        // The last reported save, or the one after it if the kill came between its commit
        // and its report.
        ASSERT_GE(stored, before) << "a finished save was lost";
        ASSERT_LE(stored, before + 1);
        ASSERT_EQ(MixedKey(store, stored), "") << "holds another generation than " << stored;
    }
    // The kills really landed among many saves, not only between runs. A loaded machine
    // saves less often in the same time, so this only asks for one save every other round.
    EXPECT_GE(savesReported, kKills / 2);
}

}  // namespace
