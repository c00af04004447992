#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

extern char** environ;

namespace helper_tools {

// The helper tools in tests/tools are built next to the test executables.
inline std::filesystem::path HelperTool(const std::string& name) {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

// A save-loop helper tool running as a child process on `folder`, its output on a pipe.
// The tool prints "opened <g>" once it has opened the store (g: the generation found
// there) and "saved <g>" after each save.
class SaveLoopProcess {
public:
    SaveLoopProcess(const std::string& toolName, const std::filesystem::path& folder) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2 failed");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string tool = HelperTool(toolName).string();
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
    SaveLoopProcess(const SaveLoopProcess&) = delete;
    SaveLoopProcess& operator=(const SaveLoopProcess&) = delete;
    ~SaveLoopProcess() {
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
    // The generation of the last save the tool reported as finished, or -1.
    std::int64_t LastSaved() const { return LastNumberAfter("saved "); }
    // How many saves the tool reported.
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

}  // namespace helper_tools
