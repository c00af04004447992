#pragma once

#include <string>
#include <string_view>

// Locale-independent conversions between doubles and decimal text, with '.' as the decimal
// point whatever the process locale is. Saves and balancing tables go through here, so the
// results must not change with the player's phone settings.
//
// The standard library's floating-point <charconv> is used where it exists; the portable
// versions below are the fallback for toolchains without it (the web build) and are always
// compiled so that tests can hold them against the standard library.
namespace game::numbertext {

// Appends `value` in fixed notation with `decimals` (0..17) digits after the point, correctly
// rounded (exact ties to even). Non-finite values are written "Infinity", "-Infinity", "NaN".
// Values below 2^52 with up to two decimals (all the display form needs) take an exact 64-bit
// integer path, several times faster than the general formatter; the rest goes to
// std::to_chars, or to the portable formatter where the library has none.
void AppendFixed(std::string& out, double value, int decimals);
void AppendFixedPortable(std::string& out, double value, int decimals);

// Reads the whole text as a decimal number, correctly rounded:
// [+|-] digits [. digits] [e|E [+|-] digits], or the same with digits only after the point.
// Throws std::invalid_argument naming the text when it is not such a number. Values beyond
// the double range give an infinity of the right sign.
double ParseDouble(std::string_view text);
// The same reader without the standard library's floating-point <charconv>; returns false
// for text that is not a number.
bool ParseDoublePortable(std::string_view text, double& out);

}  // namespace game::numbertext
