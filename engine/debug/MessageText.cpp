/*
 * Builds a one-line quoted excerpt in a single pass: the text is cut first, then escaped byte by
 * byte, and the full length follows the closing quote when something was cut.
 */
#include "engine/debug/MessageText.h"

namespace engine {

std::string QuotedExcerpt(std::string_view text, std::size_t maxCharacters) {
    static constexpr char kHex[] = "0123456789abcdef";
    const bool cut = text.size() > maxCharacters;
    // The limit counts source bytes before escaping, so the result can be longer than
    // maxCharacters.
    const std::string_view shown = cut ? text.substr(0, maxCharacters) : text;
    std::string quoted = "'";
    quoted.reserve(shown.size() + 2);
    for (const char c : shown) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the < 0x20 test;
        // unsigned, they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            case '\'':
                quoted += "\\'";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            default:
                if (byte < 0x20 || byte == 0x7f) {
                    quoted += "\\x";
                    // High four bits first: byte 0x1b gives '1' then 'b', so \x1b.
                    quoted += kHex[byte >> 4];
                    quoted += kHex[byte & 0xf];
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '\'';
    if (cut) {
        quoted += "... (" + std::to_string(text.size()) + " characters)";
    }
    return quoted;
}

}  // namespace engine
