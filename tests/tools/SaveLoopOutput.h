#pragma once

#include <unistd.h>

#include <cstddef>
#include <string>

// How the save-loop tools report to the kill test that started them: one line at a time,
// straight to standard output without buffering, so that everything said before a kill
// reaches the test. Ends the tool if the output is gone.
namespace save_loop_output {

inline void Say(const std::string& line) {
    std::string text = line + "\n";
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = write(STDOUT_FILENO, data, left);
        if (written <= 0) {
            _exit(3);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

}  // namespace save_loop_output
