/*
 * Turns doubles into fixed-point decimal text and decimal text into doubles, correctly rounded
 * with ties to even. Both directions try a cheap path first, on 64-bit integers or one double
 * operation, then the standard library where it has floating-point support, and last exact
 * arithmetic on BigUInt. The portable entry points skip the library step. Parsing goes through
 * Scan(), whose DecimalText feeds FastPath() and then SlowPath(); writing goes from
 * AppendFixedSmall() to AppendFixedPortable().
 */
#include "core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/debug/MessageText.h"

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// The feature macro comes from <charconv>, so this test has to stay below the includes. A library
// with only the integer overloads does not define it.
#define MW_HAVE_FLOAT_CHARCONV 1
#else
#define MW_HAVE_FLOAT_CHARCONV 0
#endif

namespace game::numbertext {

namespace {

// 10^19 is the largest power of ten that fits 64 bits. SlowPath() uses entries up to 10^9 only,
// the largest that fits the 32-bit divisor of Div().
constexpr std::uint64_t kPow10[20] = {1ull,
                                      10ull,
                                      100ull,
                                      1000ull,
                                      10000ull,
                                      100000ull,
                                      1000000ull,
                                      10000000ull,
                                      100000000ull,
                                      1000000000ull,
                                      10000000000ull,
                                      100000000000ull,
                                      1000000000000ull,
                                      10000000000000ull,
                                      100000000000000ull,
                                      1000000000000000ull,
                                      10000000000000000ull,
                                      100000000000000000ull,
                                      1000000000000000000ull,
                                      10000000000000000000ull};

// Powers of ten that are exact doubles.
constexpr double kExactPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Unsigned integer of any size, little-endian 32-bit limbs. Only the slow paths use it: the
// decimal text of huge integral doubles and correctly rounded reading of long or extreme
// decimal texts.
class BigUInt {
public:
    explicit BigUInt(std::uint64_t v = 0) {
        while (v != 0) {
            _limbs.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }

    bool IsZero() const { return _limbs.empty(); }

    // Replaces the number by number * factor + addend. The 64-bit step cannot overflow: (2^32 -
    // 1)^2 plus a 32-bit carry stays below 2^64. On zero there are no limbs, so a non-zero addend
    // becomes the first one; that is how SlowPath() builds a number digit by digit.
    void MulAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (auto& limb : _limbs) {
            const std::uint64_t t = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) {
            _limbs.push_back(static_cast<std::uint32_t>(carry));
        }
        Trim();
    }

    // Divides in place and returns the remainder.
    std::uint32_t Div(std::uint32_t divisor) {
        std::uint64_t rem = 0;
        // Long division from the top limb down. The remainder is below the divisor, so each
        // partial quotient fits 32 bits. The divisor must not be zero.
        for (std::size_t i = _limbs.size(); i-- > 0;) {
            const std::uint64_t t = (rem << 32) | _limbs[i];
            _limbs[i] = static_cast<std::uint32_t>(t / divisor);
            rem = t % divisor;
        }
        Trim();
        return static_cast<std::uint32_t>(rem);
    }

    void ShiftLeft(std::size_t bits) {
        if (IsZero() || bits == 0) {
            return;
        }
        const std::size_t whole = bits / 32;
        const unsigned part = static_cast<unsigned>(bits % 32);
        // Skipped for whole-limb shifts, because shifting a 32-bit value by 32 - 0 bits is
        // undefined.
        if (part != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : _limbs) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) {
                _limbs.push_back(carry);
            }
        }
        _limbs.insert(_limbs.begin(), whole, 0u);
    }

    // Drops the lowest `bits` bits.
    void ShiftRight(std::size_t bits) {
        const std::size_t whole = bits / 32;
        if (whole >= _limbs.size()) {
            _limbs.clear();
            return;
        }
        _limbs.erase(_limbs.begin(), _limbs.begin() + static_cast<std::ptrdiff_t>(whole));
        const unsigned part = static_cast<unsigned>(bits % 32);
        if (part != 0) {
            // Goes upward so that limb i + 1 still holds its old bits when limb i takes its low
            // part.
            for (std::size_t i = 0; i < _limbs.size(); ++i) {
                const std::uint32_t high = i + 1 < _limbs.size() ? _limbs[i + 1] << (32 - part) : 0;
                _limbs[i] = (_limbs[i] >> part) | high;
            }
        }
        Trim();
    }

    std::size_t BitLength() const {
        if (IsZero()) {
            return 0;
        }
        std::size_t bits = (_limbs.size() - 1) * 32;
        for (std::uint32_t top = _limbs.back(); top != 0; top >>= 1) {
            ++bits;
        }
        return bits;
    }

    bool Bit(std::size_t i) const {
        const std::size_t limb = i / 32;
        // Positions above the top limb read as zero, so Bits64() may reach past the end of the
        // number.
        return limb < _limbs.size() && ((_limbs[limb] >> (i % 32)) & 1u) != 0;
    }

    // True when any bit below position i is set.
    bool AnyBelow(std::size_t i) const {
        const std::size_t whole = i / 32;
        for (std::size_t k = 0; k < whole && k < _limbs.size(); ++k) {
            if (_limbs[k] != 0) {
                return true;
            }
        }
        const unsigned part = static_cast<unsigned>(i % 32);
        return part != 0 && whole < _limbs.size() && (_limbs[whole] & ((1u << part) - 1u)) != 0;
    }

    // Bits [from, from + 64) as an integer.
    std::uint64_t Bits64(std::size_t from) const {
        std::uint64_t v = 0;
        for (int b = 63; b >= 0; --b) {
            v = (v << 1) | (Bit(from + static_cast<std::size_t>(b)) ? 1u : 0u);
        }
        return v;
    }

    bool IsOdd() const { return !IsZero() && (_limbs[0] & 1u) != 0; }

    void AddOne() {
        for (auto& limb : _limbs) {
            // A limb that wraps to zero passes the carry on. When all of them wrap, or there are
            // none, a new top limb of 1 is added.
            if (++limb != 0) {
                return;
            }
        }
        _limbs.push_back(1u);
    }

    std::string ToDecimal() const {
        if (IsZero()) {
            return "0";
        }
        BigUInt rest = *this;
        std::string reversed;
        while (!rest.IsZero()) {
            // Nine digits come off per division, lowest first. Inner chunks keep their zeros and
            // only the last one stops early: 1000000005 gives the chunk 5, written as 500000000 in
            // reverse, then the chunk 1 written as a single digit.
            std::uint32_t chunk = rest.Div(1000000000u);
            for (int i = 0; i < 9; ++i) {
                reversed.push_back(static_cast<char>('0' + chunk % 10));
                chunk /= 10;
                if (rest.IsZero() && chunk == 0) {
                    break;
                }
            }
        }
        return std::string(reversed.rbegin(), reversed.rend());
    }

private:
    void Trim() {
        while (!_limbs.empty() && _limbs.back() == 0) {
            _limbs.pop_back();
        }
    }

    // Lowest limb first. The top limb is never zero, and zero itself is the empty vector; IsZero()
    // and BitLength() rely on this, so an operation that can clear the top limb must end with
    // Trim().
    std::vector<std::uint32_t> _limbs;
};

void AppendNonFinite(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NaN";
    } else {
        out += value < 0 ? "-Infinity" : "Infinity";
    }
}

// Writes the integer `scaled` (the value times 10^decimals) with the point placed.
void AppendScaled(std::string& out, std::string digits, int decimals) {
    if (decimals == 0) {
        out += digits;
        return;
    }
    const std::size_t d = static_cast<std::size_t>(decimals);
    // Makes sure one digit is left before the point: 5 with two decimals is padded to 005 and
    // written 0.05.
    if (digits.size() <= d) {
        digits.insert(0, d + 1 - digits.size(), '0');
    }
    out.append(digits, 0, digits.size() - d);
    out.push_back('.');
    out.append(digits, digits.size() - d, d);
}

std::string U64ToDecimal(std::uint64_t v) {
    // The largest 64-bit number has 20 digits. The loop runs at least once, so zero gives "0".
    char buffer[24];
    char* p = buffer + sizeof buffer;
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    return std::string(p, buffer + sizeof buffer);
}

// The decimal text split into its parts, checked against the accepted form.
struct DecimalText {
    bool negative = false;
    // Both views point into the scanned text, which has to outlive this struct.
    std::string_view integerDigits;
    std::string_view fractionDigits;
    long long exponent = 0;  // of the e part, clamped far outside the double range
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Accepts an optional sign, digits with an optional point, and an optional exponent, and must
// consume the whole text. One digit on either side of the point is enough, so "5." and ".5" pass,
// while spaces and names such as "NaN" do not. Parts that are absent leave their fields alone, so
// `out` has to come in freshly constructed.
bool Scan(std::string_view text, DecimalText& out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    const std::size_t integerStart = i;
    while (i < n && IsDigit(text[i])) {
        ++i;
    }
    out.integerDigits = text.substr(integerStart, i - integerStart);
    if (i < n && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        while (i < n && IsDigit(text[i])) {
            ++i;
        }
        out.fractionDigits = text.substr(fractionStart, i - fractionStart);
    }
    if (out.integerDigits.empty() && out.fractionDigits.empty()) {
        return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        // Catches "1e" and "1e+". An exponent with something other than a digit, as in "1ex", ends
        // the loop below at once and fails the final test instead.
        if (i == n) {
            return false;
        }
        long long e = 0;
        for (; i < n && IsDigit(text[i]); ++i) {
            // Stops growing below 10^9 but goes on consuming digits, so a huge exponent is still
            // valid text and cannot overflow.
            if (e < 100000000) {
                e = e * 10 + (text[i] - '0');
            }
        }
        out.exponent = negativeExponent ? -e : e;
    }
    return i == n;
}

// Exact when the significant digits fit 2^53 and the power of ten is an exact double: one
// correctly rounded multiplication or division.
bool FastPath(const DecimalText& t, double& out) {
    std::uint64_t w = 0;
    int digits = 0;
    // The fraction digits are read as part of one integer, and the exponent makes up for it:
    // 12.5e3 becomes 125 with e = 3 - 1 = 2.
    long long e = t.exponent - static_cast<long long>(t.fractionDigits.size());
    for (std::string_view part : {t.integerDigits, t.fractionDigits}) {
        for (char c : part) {
            // Leading zeros are not counted, so 0.001 uses one digit of the limit. Nineteen digits
            // always fit 64 bits; twenty may not.
            if (digits == 0 && c == '0') {
                continue;
            }
            if (++digits > 19) {
                return false;
            }
            w = w * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    // Answered here so that the sign of "-0" survives and a zero with an extreme exponent is not
    // sent to the slow path.
    if (w == 0) {
        out = t.negative ? -0.0 : 0.0;
        return true;
    }
    // Trailing zeros of the fraction would push the number out of the exact range for nothing:
    // 2.50 is 250 with e = -2 and becomes 25 with e = -1.
    while (e < 0 && w % 10 == 0) {
        w /= 10;
        ++e;
    }
    if (w > (std::uint64_t{1} << 53) || e < -22 || e > 22) {
        return false;
    }
    // Both operands are exact at this point, so the single operation below is the only rounding
    // step. Two operations could round twice and miss the nearest double.
    double v = static_cast<double>(w);
    v = e < 0 ? v / kExactPow10[-e] : v * kExactPow10[e];
    out = t.negative ? -v : v;
    return true;
}

// Rounds (n + fraction) * 2^binaryExponent to the nearest double, ties to even, where the
// fraction lies strictly between 0 and 1 when `sticky` is set and is 0 otherwise.
double RoundToDouble(const BigUInt& n, bool sticky, long long binaryExponent, bool negative) {
    // Brings the number to exactly 64 significant bits in `top`, with its highest bit at position
    // 63. What lies below them only matters as zero or non-zero, so it is folded into `sticky`.
    const auto length = static_cast<long long>(n.BitLength());
    std::uint64_t top;
    if (length <= 64) {
        BigUInt copy = n;
        copy.ShiftLeft(static_cast<std::size_t>(64 - length));
        top = copy.Bits64(0);
    } else {
        top = n.Bits64(static_cast<std::size_t>(length - 64));
        sticky = sticky || n.AnyBelow(static_cast<std::size_t>(length - 64));
    }
    const long long leadingExponent = binaryExponent + length - 1;
    if (leadingExponent > 1023) {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    // Normal doubles have 53 bits. Below 2^-1022 one bit is lost for each power of two: 2^-1023
    // leaves 52 and 2^-1074 leaves 1. Rounding straight to that width avoids a second rounding in
    // ldexp.
    long long precision = leadingExponent >= -1022 ? 53 : leadingExponent + 1075;
    double magnitude;
    // Less than half of the smallest subnormal, so the nearest double is zero.
    if (precision < 0) {
        magnitude = 0.0;
    } else if (precision == 0) {
        // Below the smallest subnormal: rounds up only when above its half.
        const bool above = top > (std::uint64_t{1} << 63) || sticky;
        magnitude = above ? std::ldexp(1.0, -1074) : 0.0;
    } else {
        const int shift = static_cast<int>(64 - precision);
        std::uint64_t m = top >> shift;
        const std::uint64_t rem = top & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        // A remainder of exactly half is a true tie only when `sticky` is clear; then the even
        // neighbour wins.
        if (rem > half || (rem == half && (sticky || (m & 1u) != 0))) {
            ++m;
        }
        // Rounding up may carry m to 2^53, which is still an exact double. At the top of the range
        // ldexp then gives infinity, as correct rounding asks.
        magnitude =
            std::ldexp(static_cast<double>(m), static_cast<int>(leadingExponent - (precision - 1)));
    }
    return negative ? -magnitude : magnitude;
}

double SlowPath(const DecimalText& t) {
    // Significant digits and their power of ten. Beyond 800 digits only whether anything
    // non-zero follows matters for rounding, so the tail collapses into one sticky digit.
    std::string digits;
    long long e = t.exponent - static_cast<long long>(t.fractionDigits.size());
    bool droppedNonZero = false;
    for (std::string_view part : {t.integerDigits, t.fractionDigits}) {
        for (char c : part) {
            if (digits.empty() && c == '0') {
                continue;
            }
            if (digits.size() < 800) {
                digits.push_back(c);
            } else {
                // A dropped digit still counts as a power of ten, hence the step of e. The cut
                // cannot change the result, since a midpoint between two doubles has fewer than
                // 800 significant digits: the extra 1 appended below is enough to show on which
                // side the number lies.
                droppedNonZero = droppedNonZero || c != '0';
                ++e;
            }
        }
    }
    if (droppedNonZero) {
        digits.push_back('1');
        --e;
    }
    const double zero = t.negative ? -0.0 : 0.0;
    if (digits.empty()) {
        return zero;
    }
    // The number lies between 10^(magnitude - 1) and 10^magnitude, so above 310 it exceeds the
    // largest double and below -330 it rounds to zero. These exits also bound the loops below,
    // which would otherwise run once per unit of an exponent that can approach 10^9.
    const long long magnitude = static_cast<long long>(digits.size()) + e;
    if (magnitude > 310) {
        return t.negative ? -std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::infinity();
    }
    if (magnitude < -330) {
        return zero;
    }
    BigUInt n;
    for (char c : digits) {
        n.MulAdd(10, static_cast<std::uint32_t>(c - '0'));
    }
    if (e >= 0) {
        for (long long i = 0; i < e; ++i) {
            n.MulAdd(10, 0);
        }
        return RoundToDouble(n, false, 0, t.negative);
    }
    // n * 2^s / 10^k with enough quotient bits to round; floor division chains compose, and
    // the text is a multiple of 10^k exactly when every remainder is zero.
    const long long k = -e;
    // The factor approximates log2(10), so this estimates the bits of n / 10^k. For 1e-30 it is 1
    // - 99 = -98, n is shifted left by 168 and the quotient has 69 bits, more than the 64 that
    // RoundToDouble() looks at.
    const long long quotientBits = static_cast<long long>(n.BitLength()) - k * 3321928 / 1000000;
    const long long s = quotientBits >= 70 ? 0 : 70 - quotientBits;
    n.ShiftLeft(static_cast<std::size_t>(s));
    bool sticky = false;
    long long left = k;
    while (left > 0) {
        const int step = left >= 9 ? 9 : static_cast<int>(left);
        // Div() has to stay on the left of the ||. The other way round, the first non-zero
        // remainder would make the later divisions be skipped.
        sticky = n.Div(static_cast<std::uint32_t>(kPow10[step])) != 0 || sticky;
        left -= step;
    }
    return RoundToDouble(n, sticky, -s, t.negative);
}

// The text may come from a save or a table: it is quoted shortly, control characters escaped.
[[noreturn]] void ThrowNotANumber(std::string_view text) {
    throw std::invalid_argument(engine::QuotedExcerpt(text) + " is not a number");
}

// Values below 2^52 with at most two decimals (everything the display form shows): exact with
// 64-bit integers. Returns false for anything else.
bool AppendFixedSmall(std::string& out, double value, int decimals) {
    if (decimals < 0 || decimals > 2) {
        return false;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t q = 0;
    if (biased == 0x7ff) {
        return false;
    }
    if (biased != 0) {  // zero and subnormals show as zero
        const std::uint64_t mantissa =
            (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const int shift = 1075 - biased;  // value = mantissa * 2^-shift
        // From 2^52 on the value is an integer without fraction bits, and the caller's other paths
        // write it.
        if (shift <= 0) {
            return false;
        }
        const std::uint64_t scaled = mantissa * kPow10[decimals];  // below 2^60
        // With a shift of 64 or more the scaled value is below 1/16 and rounds to zero, so q keeps
        // its 0; the shift itself would be undefined.
        if (shift < 64) {
            q = scaled >> shift;
            const std::uint64_t rem = scaled & ((std::uint64_t{1} << shift) - 1);
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            // The tie is judged on the exact binary value: 0.125 with two decimals is 12.5 and
            // gives 0.12, while 0.375 is 37.5 and gives 0.38.
            if (rem > half || (rem == half && (q & 1u) != 0)) {
                ++q;
            }
        }
    }
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    // Digits are written from the right, decimals first, and missing ones come out as zeros: q = 5
    // with two decimals gives 0.05.
    for (int i = 0; i < decimals; ++i) {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    }
    if (decimals > 0) {
        *--p = '.';
    }
    do {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    } while (q != 0);
    // Follows the sign bit, so -0.001 with two decimals is written -0.00, as to_chars does.
    // numberformat::Format() passes magnitudes and sets its own sign.
    if (negative) {
        *--p = '-';
    }
    out.append(p, end);
    return true;
}

}  // namespace

// Writes the exact value of the double, rounded with integer arithmetic only. `decimals` must be
// zero or more.
void AppendFixedPortable(std::string& out, double value, int decimals) {
    if (AppendFixedSmall(out, value, decimals)) {
        return;
    }
    if (!std::isfinite(value)) {
        AppendNonFinite(out, value);
        return;
    }
    if (std::signbit(value)) {
        out.push_back('-');
        value = -value;
    }
    int binaryExponent = 0;
    const double fraction = std::frexp(value, &binaryExponent);
    // value = mantissa * 2^shiftExponent exactly, mantissa below 2^53.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int shiftExponent = binaryExponent - 53;
    if (mantissa == 0) {
        shiftExponent = 0;
    }
    // Reduces the fraction so that whole numbers reach exponent 0: 6.0 starts as 3 * 2^51 with
    // exponent -50 and ends as 6 with exponent 0, which the next branch writes without rounding.
    while (mantissa != 0 && (mantissa & 1u) == 0 && shiftExponent < 0) {
        mantissa >>= 1;
        ++shiftExponent;
    }
    // The mantissa is below 2^53, so a shift of up to 10 still fits 64 bits.
    if (shiftExponent >= 0 && shiftExponent <= 10) {
        out += U64ToDecimal(mantissa << shiftExponent);
        if (decimals > 0) {
            out.push_back('.');
            out.append(static_cast<std::size_t>(decimals), '0');
        }
        return;
    }
    if (shiftExponent >= 0) {
        BigUInt integer(mantissa);
        integer.ShiftLeft(static_cast<std::size_t>(shiftExponent));
        out += integer.ToDecimal();
        if (decimals > 0) {
            out.push_back('.');
            out.append(static_cast<std::size_t>(decimals), '0');
        }
        return;
    }
    const auto shift = static_cast<std::size_t>(-shiftExponent);
    if (decimals <= 2 && shift < 64) {
        // mantissa * 10^decimals stays below 2^60.
        const std::uint64_t scaled = mantissa * kPow10[decimals];
        std::uint64_t q = scaled >> shift;
        const std::uint64_t rem = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rem > half || (rem == half && (q & 1u) != 0)) {
            ++q;
        }
        AppendScaled(out, U64ToDecimal(q), decimals);
        return;
    }
    BigUInt scaled(mantissa);
    for (int i = 0; i < decimals; ++i) {
        scaled.MulAdd(10, 0);
    }
    // Both tests look at the bits that ShiftRight() is about to drop, so they must come before it.
    // For 0.0625 with three decimals, 1000 / 16 is 62 with a remainder of exactly half; 62 is even
    // and the text is 0.062.
    const bool halfBit = scaled.Bit(shift - 1);
    const bool belowHalf = scaled.AnyBelow(shift - 1);
    scaled.ShiftRight(shift);
    if (halfBit && (belowHalf || scaled.IsOdd())) {
        scaled.AddOne();
    }
    AppendScaled(out, scaled.ToDecimal(), decimals);
}

void AppendFixed(std::string& out, double value, int decimals) {
    if (AppendFixedSmall(out, value, decimals)) {
        return;
    }
#if MW_HAVE_FLOAT_CHARCONV
    // to_chars would write these as "inf" and "nan".
    if (!std::isfinite(value)) {
        AppendNonFinite(out, value);
        return;
    }
    // The largest double has 309 integer digits, which leaves room for 89 decimals next to a sign
    // and a point. If more are asked for, to_chars reports an error and the portable path writes
    // the number.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec == std::errc()) {
        out.append(buffer, result.ptr);
        return;
    }
#endif
    AppendFixedPortable(out, value, decimals);
}

bool ParseDoublePortable(std::string_view text, double& out) {
    DecimalText t;
    // On text that is not a number, `out` is left untouched.
    if (!Scan(text, t)) {
        return false;
    }
    if (!FastPath(t, out)) {
        out = SlowPath(t);
    }
    return true;
}

double ParseDouble(std::string_view text) {
    DecimalText t;
    if (!Scan(text, t)) {
        ThrowNotANumber(text);
    }
    double value = 0.0;
    if (FastPath(t, value)) {
        return value;
    }
#if MW_HAVE_FLOAT_CHARCONV
    // The text has been checked, so from_chars reads all of it (it knows no '+').
    std::string_view digits = text;
    // Both signs are removed, as the minus is put back from t.negative. Scan() has found at least
    // one digit, so front() is valid.
    if (digits.front() == '+' || digits.front() == '-') {
        digits.remove_prefix(1);
    }
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number out of range is reported as an error. SlowPath() then decides between infinity and
    // the nearest small value: 1e400 gives infinity.
    if (result.ec == std::errc()) {
        return t.negative ? -value : value;
    }
#endif
    return SlowPath(t);
}

}  // namespace game::numbertext
