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
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TempFolder.h"
#include "scene/MainScene.h"
#include "tests/tools/GameSaveGeneration.h"

extern char** environ;

namespace {

// The helper tools are built next to the test executables.
std::filesystem::path GameSaveLoopTool() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "GameSaveLoop";
}

// The game's save loop running as a child process, its output on a pipe.
class GameSaveLoop {
public:
    explicit GameSaveLoop(const std::filesystem::path& folder) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2 failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string tool = GameSaveLoopTool().string();
        std::string argument = folder.string();
        char* argv[] = {tool.data(), argument.data(), nullptr};
        const int result = posix_spawn(&_pid, tool.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        _output = fds[0];
        if (result != 0) {
            close(_output);
            throw std::runtime_error("cannot start " + tool);
        }
    }
    GameSaveLoop(const GameSaveLoop&) = delete;
    GameSaveLoop& operator=(const GameSaveLoop&) = delete;
    ~GameSaveLoop() {
        if (_pid > 0) {
            Kill();
        }
        close(_output);
    }

    // Reads until the game has started and restored, or has ended.
    void WaitUntilOpened() {
        while (_text.find("opened ") == std::string::npos || _text.back() != '\n') {
            if (!ReadSome()) {
                return;
            }
        }
    }

    // Kills the game and collects all it printed. False if it had ended by itself.
    bool Kill() {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
        while (ReadSome()) {
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    std::int64_t Opened() const { return LastNumberAfter("opened "); }
    std::int64_t LastSaved() const { return LastNumberAfter("saved "); }

private:
    bool ReadSome() {
        char buffer[4096];
        const ssize_t count = read(_output, buffer, sizeof buffer);
        if (count <= 0) {
            return false;
        }
        _text.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    std::int64_t LastNumberAfter(const std::string& word) const {
        const std::size_t at = _text.rfind(word);
        if (at == std::string::npos || _text.find('\n', at) == std::string::npos) {
            return -1;  // none, or a line cut short by the kill
        }
        return std::stoll(_text.substr(at + word.size()));
    }

    pid_t _pid = 0;
    int _output = -1;
    std::string _text;
};

}  // namespace

// The game killed at any moment of its save loop leaves its previous save or its new one,
// never a mix, never loses a save it had finished, and the game restores it.
TEST(SaveKill, EveryKillLeavesOneCompleteSaveTheGameRestores) {
    ASSERT_TRUE(std::filesystem::exists(GameSaveLoopTool()))
        << GameSaveLoopTool() << " is missing: build the whole project";
    TempFolder folder;
    std::mt19937 random(6);
    std::uniform_int_distribution<int> whileSaving(0, 30000);
    constexpr int kKills = 40;
    engine::ScopedLogCapture quiet;

    std::int64_t stored = 0;
    std::int64_t savesSeen = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::int64_t before = stored;
        {
            GameSaveLoop loop(folder.path());
            // Every fifth kill lands during the start-up, before or while it restores.
            if (round % 5 != 0) {
                loop.WaitUntilOpened();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(whileSaving(random)));
            ASSERT_TRUE(loop.Kill()) << "the game's save loop ended by itself";
            if (loop.Opened() >= 0) {
                ASSERT_EQ(loop.Opened(), before) << "the game restored another save";
            }
            savesSeen += std::max<std::int64_t>(0, loop.LastSaved() - before);
            before = std::max(before, loop.LastSaved());
        }

        // The game restores it, in this process.
        engine::PlayerStore::Open(folder.path());
        {
            engine::Scene scene;
            game::MainScene world = game::MainScene::Build(scene);
            scene.Tick(1.0f / 60.0f);
            std::string mixed;
            stored = game_save_loop::StoredGeneration(*engine::PlayerStore::Get(), *world.manager,
                                                      mixed);
            ASSERT_EQ(mixed, "") << "the store mixes two saves";
            ASSERT_GE(stored, before) << "a finished save was lost";
            ASSERT_LE(stored, before + 1);
            if (stored > 0) {
                ASSERT_EQ(game_save_loop::RestoredDifference(*world.manager, stored), "");
            }
        }
        engine::PlayerStore::Close();
    }
    // The kills really landed among many saves, not only between runs.
    EXPECT_GT(savesSeen, kKills);
}
