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
    // Damaged: the file's contents cannot be used (cut short, overwritten, holding values
    // the game refuses), as opposed to a file that is merely out of reach (a folder in the
    // way, no permission, in use). Only damage is helped by going back to an older copy.
    enum class Kind { Unavailable, Damaged };

    explicit StorageError(const std::string& message, Kind kind = Kind::Unavailable)
        : std::runtime_error(message), _kind(kind) {}

    Kind kind() const { return _kind; }

private:
    Kind _kind;
};

}  // namespace engine
