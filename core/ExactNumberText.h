#pragma once

#include <string>
#include <string_view>

#include "core/IdleNumber.h"

// A text form of IdleNumber that reads back to the very same mantissa and exponent, bit for
// bit, whatever the locale: the mantissa as a hexadecimal floating-point literal, a space,
// and the exponent in decimal ("0x1.2d687p+20 0" is 1234567). The display form rounds to
// three digits; saves keep this form beside it so that nothing is lost on a restore.
namespace game::exacttext {

// Appends the exact form of `number`. Infinite and NaN mantissas are written "inf",
// "-inf" and "nan".
void AppendExact(std::string& out, const IdleNumber& number);
std::string ToExact(const IdleNumber& number);

// Reads text written by AppendExact into `out`, without normalising it. Returns false,
// leaving `out` alone, for any other text.
bool ParseExact(std::string_view text, IdleNumber& out);

}  // namespace game::exacttext
