#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/FormatError.h"
#include "core/IdleNumber.h"
#include "core/NumberText.h"
#include "fuzz/FuzzTargets.h"

namespace fuzz {

namespace {

std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Both decimal readers accept the same texts and read them to the same double.
void CheckDecimalReaders(std::string_view text) {
    double portable = 0.0;
    const bool portableRead = game::numbertext::ParseDoublePortable(text, portable);
    double standard = 0.0;
    bool standardRead = true;
    try {
        standard = game::numbertext::ParseDouble(text);
    } catch (const std::invalid_argument&) {
        standardRead = false;
    }
    if (portableRead != standardRead || (standardRead && Bits(portable) != Bits(standard))) {
        throw Violation("the decimal readers disagree on '" + std::string(text) + "'");
    }
}

}  // namespace

int NumberText(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDecimalReaders(text);
    game::IdleNumber number;
    try {
        number = game::IdleNumber::FromString(text);
    } catch (const game::FormatError&) {
        return 0;
    } catch (const std::invalid_argument&) {
        return 0;
    } catch (const std::out_of_range&) {
        return 0;
    }
    // What the display form writes, the parser reads, within the display's rounding.
    if (!std::isfinite(number.GetValue()) || number < 0) {
        return 0;
    }
    const std::string shown = number.GetAsString();
    game::IdleNumber back;
    try {
        back = game::IdleNumber::FromString(shown);
    } catch (const std::exception& error) {
        throw Violation("the display form '" + shown + "' does not read back: " + error.what());
    }
    // Only the very largest numbers, whose display rounds up past the largest there is,
    // read back as infinite.
    const bool roundsPastTheTop = number.GetExp() == std::numeric_limits<std::int32_t>::max() - 1 &&
                                  number.GetValue() >= 9.99e20;
    if (back.GetValue() == std::numeric_limits<double>::infinity() && roundsPastTheTop) {
        return 0;
    }
    if (number >= 1) {
        const double ratio = static_cast<double>(back / number);
        if (!(ratio > 0.995 && ratio < 1.005)) {
            throw Violation("the display form '" + shown + "' reads back as '" +
                            back.GetAsString() + "'");
        }
    }
    return 0;
}

}  // namespace fuzz
