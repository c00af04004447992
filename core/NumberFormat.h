#pragma once

#include <string>
#include <string_view>

// The number formats the interface writes values in, named as the panels name them:
//   "0"   the number rounded to a whole number                      (10, 3 for 2.5)
//   "Fn"  fixed point with n decimals, no grouping                  ("F2": 0.25)
//   "Pn"  the number times 100 with n decimals, thousands grouped
//         with ',', and a percent sign with no space before it      ("P0": 0.05 -> 5%,
//                                                                    "P1": 0.005 -> 0.5%)
// Rounding is half away from zero, on the number as it reads in decimal (to 15 significant
// digits), so 0.145 in "P0" is 15% although the nearest double lies just below 0.145. The
// decimal point is always '.', whatever the process locale; a result that rounds to zero
// has no minus sign. Infinities and NaN are written "Infinity", "-Infinity", "NaN".
namespace game::numberformat {

// Throws std::invalid_argument for a format other than "0", "F0".."F15", "P0".."P15".
std::string Format(double value, std::string_view format);

}  // namespace game::numberformat
