#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A text from outside (a saved value, a table's word, a member name) quoted for an error
// message: in single quotes, at most `maxCharacters` bytes of it (then "..." and the full
// length), with control characters, quotes and backslashes escaped as \n, \t, \', \\ or
// \xNN, so that a message stays one readable line whatever the text holds.
std::string QuotedExcerpt(std::string_view text, std::size_t maxCharacters = 80);

}  // namespace engine
