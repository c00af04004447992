/*
 * Writes a double as text in a fixed set of formats, working on decimal digits instead of binary
 * arithmetic. Format() checks the format, gets the digits from ReadMagnitude(), moves the point
 * for percentages, rounds and pads, then assembles sign, integer part and decimals. Rounding
 * happens twice, first to 15 significant digits and then to the decimals asked for, and the sign
 * is kept apart from the digits throughout.
 */
#include "core/NumberFormat.h"

#include <cmath>
#include <stdexcept>

#include "core/NumberText.h"

namespace game::numberformat {

namespace {

// Decimal digits read before rounding; the rest of a double's 17 is binary noise.
constexpr int kSignificantDigits = 15;
constexpr int kMaxDecimals = 15;

// An unsigned decimal: `digits` with the point after the first `integerDigits` of them.
struct Decimal {
    std::string digits;
    int integerDigits = 0;

    // Keeps the first `count` digits, rounding half away from zero on what is dropped.
    void RoundTo(int count) {
        if (count < 0 || static_cast<std::size_t>(count) >= digits.size()) {
            return;
        }
        const bool up = digits[static_cast<std::size_t>(count)] >= '5';
        digits.resize(static_cast<std::size_t>(count));
        if (!up) {
            return;
        }
        int i = count - 1;
        for (; i >= 0; --i) {
            char& digit = digits[static_cast<std::size_t>(i)];
            if (digit == '9') {
                digit = '0';
            } else {
                ++digit;
                break;
            }
        }
        // The carry ran off the front: digits 999 with the point after the first, cut to two,
        // become 00 and then 100 with the point after the second, so 9.99 reads 10.0.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++integerDigits;
        }
    }

    void PadTo(int count) {
        if (static_cast<std::size_t>(count) > digits.size()) {
            digits.append(static_cast<std::size_t>(count) - digits.size(), '0');
        }
    }

    bool IsZero() const { return digits.find_first_not_of('0') == std::string::npos; }
};

Decimal ReadMagnitude(double magnitude) {
    std::string text;
    numbertext::AppendFixed(text, magnitude, 17);
    Decimal decimal;
    const std::size_t point = text.find('.');
    decimal.integerDigits = static_cast<int>(point == std::string::npos ? text.size() : point);
    for (char c : text) {
        if (c != '.') {
            decimal.digits.push_back(c);
        }
    }
    // Leading zeros do not count as significant. For 0.145 the text is 0.14499999999999999, and
    // keeping 15 digits from the 1 on gives 0.145 followed by zeros.
    const std::size_t first = decimal.digits.find_first_not_of('0');
    if (first != std::string::npos) {
        decimal.RoundTo(static_cast<int>(first) + kSignificantDigits);
    }
    return decimal;
}

std::string GroupThousands(const std::string& integerPart) {
    std::string grouped;
    const std::size_t size = integerPart.size();
    for (std::size_t i = 0; i < size; ++i) {
        if (i != 0 && (size - i) % 3 == 0) {
            grouped.push_back(',');
        }
        grouped.push_back(integerPart[i]);
    }
    return grouped;
}

}  // namespace

std::string Format(double value, std::string_view format) {
    bool percent = false;
    int decimals = 0;
    const auto badFormat = [&format] {
        return std::invalid_argument("Number format '" + std::string(format) +
                                     "' is not one of 0, Fn or Pn");
    };
    if (format == "0") {
        decimals = 0;
    } else if (format.size() >= 2 && format.size() <= 3 && (format[0] == 'F' || format[0] == 'P')) {
        percent = format[0] == 'P';
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9') {
                throw badFormat();
            }
            decimals = decimals * 10 + (c - '0');
        }
        if (decimals > kMaxDecimals) {
            throw badFormat();
        }
    } else {
        throw badFormat();
    }

    // Handled before the digits are read, since ReadMagnitude() would take the letters of the text
    // for digits.
    if (!std::isfinite(value)) {
        std::string text;
        numbertext::AppendFixed(text, value, 0);
        return text;
    }

    Decimal decimal = ReadMagnitude(std::fabs(value));
    // Multiplying by 100 is a move of the point, so no binary error comes in: 0.05 has the digits
    // 005 and zeros, and with three before the point the integer part is 005.
    if (percent) {
        decimal.integerDigits += 2;
        decimal.PadTo(decimal.integerDigits);
    }
    decimal.RoundTo(decimal.integerDigits + decimals);
    // Needed for large numbers, whose digits were cut to 15: 1234567890123456789 is left with
    // 123456789012346 and gets four zeros to fill its 19 integer digits.
    decimal.PadTo(decimal.integerDigits + decimals);

    std::string integerPart =
        decimal.digits.substr(0, static_cast<std::size_t>(decimal.integerDigits));
    const std::size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);

    std::string text;
    // Tested after rounding, so -0.004 in F2 gives 0.00.
    if (value < 0.0 && !decimal.IsZero()) {
        text.push_back('-');
    }
    text += percent ? GroupThousands(integerPart) : integerPart;
    if (decimals > 0) {
        text.push_back('.');
        text += decimal.digits.substr(static_cast<std::size_t>(decimal.integerDigits));
    }
    if (percent) {
        text.push_back('%');
    }
    return text;
}

}  // namespace game::numberformat
