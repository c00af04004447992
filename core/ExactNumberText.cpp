/*
 * Turns an IdleNumber into text and back without rounding: the mantissa as a hexadecimal float, a
 * space, then the exponent in decimal. Writing takes the double's bits apart, and parsing puts
 * them together again from the same fields. The parser accepts only the spelling the writer
 * produces, so the two halves must be changed together. Every NaN is written alike, so its sign
 * and payload are not kept.
 */
#include "core/ExactNumberText.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>

namespace game::exacttext {

namespace {

// The layout of an IEEE 754 double: the sign in bit 63, 11 exponent bits, then 52 fraction bits.
constexpr int kFractionBits = 52;
constexpr int kFractionDigits = kFractionBits / 4;  // 13 hexadecimal digits
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
// The stored exponent is the real one plus this, so 1026 stands for 3.
constexpr int kExponentBias = 1023;
constexpr char kDigits[] = "0123456789abcdef";

// memcpy reads the bits without breaking the aliasing rules, as a pointer cast would.
std::uint64_t BitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Upper case gives -1 like any other character, because kDigits holds only lower case.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The mantissa part: exactly what AppendMantissa writes, nothing else.
bool ParseMantissa(std::string_view text, double& out) {
    if (text == "inf") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-inf") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "nan") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    std::uint64_t sign = 0;
    if (!text.empty() && text.front() == '-') {
        // Kept as a bit rather than applied by negation, which lets -0 pass through the same path
        // as other values.
        sign = std::uint64_t{1} << 63;
        text.remove_prefix(1);
    }
    if (text.size() < 3 || text.substr(0, 2) != "0x" || (text[2] != '0' && text[2] != '1')) {
        return false;
    }
    const bool normal = text[2] == '1';
    text.remove_prefix(3);

    std::uint64_t fraction = 0;
    int digits = 0;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        while (!text.empty() && HexDigit(text.front()) >= 0) {
            // A fourteenth digit would push bits out of the fraction into the exponent field.
            if (++digits > kFractionDigits) {
                return false;
            }
            fraction = fraction << 4 | static_cast<std::uint64_t>(HexDigit(text.front()));
            text.remove_prefix(1);
        }
        // A point is always followed by digits, the last of them not 0.
        if (digits == 0 || (fraction & 0xf) == 0) {
            return false;
        }
    }
    // Moves the digits to the top of the field: a lone "8" is shifted by 48 bits and becomes one
    // half.
    fraction <<= 4 * (kFractionDigits - digits);

    if (text.size() < 3 || text[0] != 'p' || (text[1] != '+' && text[1] != '-')) {
        return false;
    }
    const bool negative = text[1] == '-';
    text.remove_prefix(2);
    // from_chars would itself take a minus, so "p+-3" has to be refused here, along with leading
    // zeros. The length check above guarantees a character to look at.
    if (text.front() < '0' || text.front() > '9' || (text.size() > 1 && text.front() == '0')) {
        return false;
    }
    int exponent = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, exponent);
    if (error != std::errc() || at != end) {
        return false;
    }
    if (negative) {
        // Zero is written only as "p+0".
        if (exponent == 0) {
            return false;
        }
        exponent = -exponent;
    }

    std::uint64_t biased = 0;
    if (normal) {
        // Allows -1022 to 1023. One more would give the stored exponent 2047, which marks infinity
        // and NaN.
        if (exponent < 1 - kExponentBias || exponent > kExponentBias) {
            return false;
        }
        biased = static_cast<std::uint64_t>(exponent + kExponentBias);
    } else if (fraction == 0 ? exponent != 0 || negative : exponent != 1 - kExponentBias) {
        return false;  // zero is "0x0p+0", a subnormal "0x0.<digits>p-1022"
    }
    // The three fields do not overlap. "0x1.8p+1" gives sign 0, stored exponent 1024 and a
    // fraction of one half: 1.5 * 2 = 3.
    out = FromBits(sign | biased << kFractionBits | fraction);
    return true;
}

void AppendMantissa(std::string& out, double value) {
    const std::uint64_t bits = BitsOf(value);
    const bool negative = bits >> 63 != 0;
    const int biased = static_cast<int>(bits >> kFractionBits & 0x7ff);
    std::uint64_t fraction = bits & kFractionMask;
    if (biased == 0x7ff) {
        out += fraction != 0 ? "nan" : negative ? "-inf" : "inf";
        return;
    }
    if (negative) {
        out += '-';
    }
    // A stored exponent of 0 means zero or a subnormal, which has no implied leading 1.
    out += biased == 0 ? "0x0" : "0x1";
    if (fraction != 0) {
        out += '.';
        // Writes the top four bits, then shifts them out. Stopping once nothing is left drops
        // trailing zeros but keeps those in between, such as the 0 in ".08".
        while (fraction != 0) {
            out += kDigits[fraction >> (kFractionBits - 4) & 0xf];
            fraction = fraction << 4 & kFractionMask;
        }
    }
    // Looks at the original bits again, since the loop has shifted fraction down to zero.
    const int exponent = biased != 0                   ? biased - kExponentBias
                         : (bits & kFractionMask) != 0 ? 1 - kExponentBias
                                                       : 0;
    out += exponent < 0 ? "p-" : "p+";
    out += std::to_string(exponent < 0 ? -exponent : exponent);
}

}  // namespace

void AppendExact(std::string& out, const IdleNumber& number) {
    AppendMantissa(out, number.GetValue());
    out += ' ';
    out += std::to_string(number.GetExp());
}

std::string ToExact(const IdleNumber& number) {
    std::string text;
    AppendExact(text, number);
    return text;
}

bool ParseExact(std::string_view text, IdleNumber& out) {
    // Splits at the first space; a second one ends up in the exponent text and is refused there.
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) {
        return false;
    }
    double mantissa = 0.0;
    if (!ParseMantissa(text.substr(0, space), mantissa)) {
        return false;
    }
    std::string_view exponentText = text.substr(space + 1);
    // Decimal digits with an optional minus, as std::to_string writes them.
    if (exponentText.empty() || exponentText.front() == '+' ||
        (exponentText.size() > 1 && exponentText.front() == '0') ||
        exponentText.substr(0, 2) == "-0") {
        return false;
    }
    std::int32_t exponent = 0;
    const char* end = exponentText.data() + exponentText.size();
    auto [at, error] = std::from_chars(exponentText.data(), end, exponent);
    // Refuses trailing characters as well as values beyond 32 bits.
    if (error != std::errc() || at != end) {
        return false;
    }
    // Assigned only after both parts have passed, so a failed parse leaves the caller's number as
    // it was.
    out.SetValue(mantissa);
    out.SetExp(exponent);
    return true;
}

}  // namespace game::exacttext
