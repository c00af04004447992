#pragma once

#include <stdexcept>
#include <string>

namespace game {

// Raised for text that does not have the expected form: an unknown big-number suffix
// ("Input string was not in a correct format") or a word outside an enumeration's table
// in the balancing tables. The message is the player-facing text, unchanged.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace game
