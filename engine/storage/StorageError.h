#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Raised when the player's data cannot be located, opened, read or written. The message
// names the file (and the key, for a bad value) so that the player or a maintainer can
// act on it. Raising it never leaves a store half-written: the file that failed to open
// is left exactly as it was, and a failed batch is rolled back.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
