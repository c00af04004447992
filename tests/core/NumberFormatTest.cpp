/*
 * Checks Format, which writes a double by a short format string: "0" for whole numbers, P for
 * percentages and F for fixed point, the last two followed by a number of decimals. Halves round
 * away from zero.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "core/NumberFormat.h"

using game::numberformat::Format;

// P multiplies by 100 and groups thousands, so 12.345 becomes 1,235%, while F and "0" do not
// group. A negative number that rounds to zero loses its sign, as -0.4 does. Infinity and NaN are
// written as words, without a percent sign.
TEST(NumberFormat, WritesTheInterfaceFormats) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    } cases[] = {
        // Whole numbers, half away from zero.
        {10.0, "0", "10"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {-0.4, "0", "0"},
        {1234567.0, "0", "1234567"},
        // Percentages: no space, a point, thousands grouped.
        {0.1, "P0", "10%"},
        {0.05, "P0", "5%"},
        {0.01, "P0", "1%"},
        {0.005, "P1", "0.5%"},
        {0.0125, "P1", "1.3%"},
        {0.145, "P0", "15%"},  // the nearest double is 0.14499999999999999
        {0.3, "P0", "30%"},
        {0.0, "P0", "0%"},
        {12.345, "P0", "1,235%"},
        {99999.995, "P0", "10,000,000%"},
        // Fixed point.
        {0.25, "F2", "0.25"},
        {0.125, "F2", "0.13"},
        {12.6, "F0", "13"},
        {999.995, "F2", "1000.00"},
        {-0.001, "F2", "0.00"},
        {1e21, "F0", "1000000000000000000000"},
        {std::numeric_limits<double>::infinity(), "P0", "Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), "0", "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.value, c.format), c.text) << c.value << " as " << c.format;
    }
}

TEST(NumberFormat, RefusesFormatsItDoesNotKnow) {
    // P needs its number of decimals, nothing may follow that number, and F16 asks for more
    // decimals than are accepted.
    for (const char* format : {"", "P", "N0", "F16", "P1x", "0.0"}) {
        EXPECT_THROW(Format(1.0, format), std::invalid_argument) << format;
    }
}
