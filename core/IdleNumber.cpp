#include "core/IdleNumber.h"

#include <algorithm>
#include <stdexcept>

#include "core/FormatError.h"
#include "core/NumberText.h"

namespace game {

namespace idlenumber_detail {

// The literals are written out by the preprocessor (1e0, 1e1, ... and 1e-0, 1e-1, ...), so
// the compiler rounds every one of them correctly; a computed table would not be.
#define MW_POS(n) 1e##n
#define MW_NEG(n) 1e-##n
#define MW_TEN(f, h, t)                                                                 \
    f(h##t##0), f(h##t##1), f(h##t##2), f(h##t##3), f(h##t##4), f(h##t##5), f(h##t##6), \
        f(h##t##7), f(h##t##8), f(h##t##9)
#define MW_HUNDRED(f, h)                                                                 \
    MW_TEN(f, h, 0), MW_TEN(f, h, 1), MW_TEN(f, h, 2), MW_TEN(f, h, 3), MW_TEN(f, h, 4), \
        MW_TEN(f, h, 5), MW_TEN(f, h, 6), MW_TEN(f, h, 7), MW_TEN(f, h, 8), MW_TEN(f, h, 9)

const double kPowersOfTen[309] = {
    MW_HUNDRED(MW_POS, 0), MW_HUNDRED(MW_POS, 1), MW_HUNDRED(MW_POS, 2), MW_POS(300),
    MW_POS(301),           MW_POS(302),           MW_POS(303),           MW_POS(304),
    MW_POS(305),           MW_POS(306),           MW_POS(307),           MW_POS(308)};

const double kNegativePowersOfTen[325] = {MW_HUNDRED(MW_NEG, 0), MW_HUNDRED(MW_NEG, 1),
                                          MW_HUNDRED(MW_NEG, 2), MW_TEN(MW_NEG, 3, 0),
                                          MW_TEN(MW_NEG, 3, 1),  MW_NEG(320),
                                          MW_NEG(321),           MW_NEG(322),
                                          MW_NEG(323),           0.0};

#undef MW_HUNDRED
#undef MW_TEN
#undef MW_NEG
#undef MW_POS

}  // namespace idlenumber_detail

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Two-letter suffixes end at "ZZ" (th 679, 10^2040). Above it the letters go on in blocks of
// one more letter each: "AAA" .. "ZZZ" for th 680 .. 18255, then "AAAA" and so on; seven
// letters reach past the largest exponent a number can have.
constexpr int kTwoLetterEnd = 680;
constexpr int kMostLetters = 7;

void AppendSuffix(std::string& out, int th) {
    static constexpr const char* kFirstFour[4] = {"K", "M", "B", "T"};
    if (th >= 0 && th < 4) {
        out += kFirstFour[th];
        return;
    }
    if (th < kTwoLetterEnd) {
        out.push_back(static_cast<char>('A' + (th - 4) / 26));
        out.push_back(static_cast<char>('A' + (th - 4) % 26));
        return;
    }
    std::int64_t rest = th - kTwoLetterEnd;
    int letters = 3;
    std::int64_t block = 26 * 26 * 26;
    while (rest >= block) {
        rest -= block;
        block *= 26;
        ++letters;
    }
    char buffer[kMostLetters + 1];
    for (int i = letters - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('A' + rest % 26);
        rest /= 26;
    }
    out.append(buffer, static_cast<std::size_t>(letters));
}

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

// th for a suffix, or -1: the same answer as comparing it with every suffix AppendSuffix
// writes.
std::int64_t SuffixIndex(std::string_view suffix) {
    if (suffix.size() == 1) {
        switch (suffix[0]) {
            case 'K':
                return 0;
            case 'M':
                return 1;
            case 'B':
                return 2;
            case 'T':
                return 3;
            default:
                return -1;
        }
    }
    if (suffix.size() < 2 || suffix.size() > kMostLetters) {
        return -1;
    }
    for (char c : suffix) {
        if (!IsCapital(c)) {
            return -1;
        }
    }
    if (suffix.size() == 2) {
        return 4 + (suffix[0] - 'A') * 26 + (suffix[1] - 'A');
    }
    std::int64_t th = kTwoLetterEnd;
    std::int64_t block = 26 * 26 * 26;
    for (std::size_t letters = 3; letters < suffix.size(); ++letters) {
        th += block;
        block *= 26;
    }
    std::int64_t offset = 0;
    for (char c : suffix) {
        offset = offset * 26 + (c - 'A');
    }
    return th + offset;
}

}  // namespace

IdleNumber::IdleNumber(const char* text) : IdleNumber(FromString(text)) {}
IdleNumber::IdleNumber(std::string_view text) : IdleNumber(FromString(text)) {}
IdleNumber::IdleNumber(const std::string& text) : IdleNumber(FromString(text)) {}

IdleNumber IdleNumber::BeyondTheExponents(double value, std::int64_t exp) {
    if (exp > 0) {
        if (value != 0.0 && !std::isnan(value)) {
            value = std::copysign(std::numeric_limits<double>::infinity(), value);
        }
    } else if (std::isfinite(value)) {
        value = std::copysign(0.0, value);
    }
    return IdleNumber(AsHeld{}, value, 0);
}

IdleNumber IdleNumber::RaiseToExp(const IdleNumber& n, int exp) {
    IdleNumber r(n);
    if (r._exp >= exp) {
        return r;
    }
    // Within about 220 divisions a finite mantissa reaches 0; from then on (and for an
    // infinite or NaN one from the start) each step only raises the exponent.
    std::int64_t raised = r._exp;
    while (raised < exp) {
        if (r._value == 0.0 || !std::isfinite(r._value)) {
            raised += 3 * ((static_cast<std::int64_t>(exp) - raised + 2) / 3);
            break;
        }
        raised += 3;
        r._value /= 1000.0;
    }
    // An overshoot past the largest exponent stays at it.
    r._exp = static_cast<std::int32_t>(
        std::min<std::int64_t>(raised, std::numeric_limits<std::int32_t>::max()));
    return r;
}

std::string IdleNumber::GetSuffixForThousands(int th) {
    std::string suffix;
    AppendSuffix(suffix, th);
    return suffix;
}

IdleNumber IdleNumber::FromString(std::string_view s) {
    if (s.empty()) {
        throw std::out_of_range("A big number cannot be read from empty text");
    }
    if (IsDigit(s.back())) {
        return IdleNumber(numbertext::ParseDouble(s), 0);
    }
    std::string_view number = "0";
    std::string_view suffix;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsDigit(s[i]) && s[i] != '.') {
            number = s.substr(0, i);
            suffix = s.substr(i);
            break;
        }
    }
    const std::int64_t th = SuffixIndex(suffix);
    if (th < 0) {
        throw FormatError("Input string was not in a correct format");
    }
    double mantissa = numbertext::ParseDouble(number);
    std::int64_t exp = 3 * (th + 1);
    // At the top of the exponent range a suffix may stand for more than the largest exponent
    // (the display form of the largest numbers): thousands move into the mantissa instead.
    while (exp > std::numeric_limits<std::int32_t>::max() && mantissa != 0.0 &&
           std::isfinite(mantissa)) {
        mantissa *= 1000.0;
        exp -= 3;
    }
    if (exp > std::numeric_limits<std::int32_t>::max()) {
        return Saturated(mantissa, exp);
    }
    return IdleNumber(mantissa, static_cast<int>(exp));
}

void IdleNumber::AppendAsString(std::string& out) const {
    double v = _value;
    int th = _exp / 3 - 1;
    if (_exp < 0) {
        // Only the quotient of two big numbers has a negative exponent; it is shown as the
        // plain number it stands for.
        v = static_cast<double>(*this);
        std::int32_t e = 0;
        Resolve(v, e);
        th = e / 3 - 1;
    }
    // A positive infinite mantissa (a division by zero) would never leave the reduction; NaN
    // and negative infinity are never reduced anyway, and all three keep their suffix.
    while (v >= 1000.0 && !std::isinf(v)) {
        v /= 1000.0;
        ++th;
    }
    int decimals = 2;
    for (double copy = v; copy >= 10.0 && decimals > 0; copy /= 10.0) {
        --decimals;
    }
    numbertext::AppendFixed(out, v, decimals);
    if (th != -1) {
        AppendSuffix(out, th);
    }
}

std::string IdleNumber::GetAsString() const {
    std::string text;
    AppendAsString(text);
    return text;
}

}  // namespace game
