/*
 * Checks the conversion between doubles and decimal text. Two routes are tested, the general
 * functions and the portable ones, and both must give the same correctly rounded result. Tables
 * pin down ties, limits and rejected input; where the standard library has floating-point to_chars
 * and from_chars, random samples compare the portable code with it. Writers append to a string,
 * while the readers report bad text either by throwing or by returning false.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

#include "core/NumberText.h"

namespace text = game::numbertext;

namespace {

// AppendFixed adds to the end of its string, so each call starts from an empty one.
std::string Fixed(double v, int decimals) {
    std::string s;
    text::AppendFixed(s, v, decimals);
    return s;
}

std::string Portable(double v, int decimals) {
    std::string s;
    text::AppendFixedPortable(s, v, decimals);
    return s;
}

}  // namespace

// Only exact ties go to even: 0.125 and 0.375 are exact in binary and give 0.12 and 0.38. The
// double nearest 1.005 lies just below it and gives 1.00, while the one nearest 0.005 lies just
// above and gives 0.01. Unlike numberformat, negative zero keeps its sign.
TEST(NumberText, FixedFormRoundsCorrectlyWithTiesToEven) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {999.7, 0, "1000"},
        {0.0, 2, "0.00"},
        {-0.0, 2, "-0.00"},
        {1.005, 2, "1.00"},
        {12.25, 1, "12.2"},
        {-5000, 2, "-5000.00"},
        {1e22, 0, "10000000000000000000000"},
        {1e-300, 2, "0.00"},
        {0.004999, 2, "0.00"},
        {0.005, 2, "0.01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fixed(c.value, c.decimals), c.text) << c.value;
        EXPECT_EQ(Portable(c.value, c.decimals), c.text) << c.value;
    }
    // The number of decimals has no effect on infinities and NaN.
    EXPECT_EQ(Portable(std::numeric_limits<double>::infinity(), 2), "Infinity");
    EXPECT_EQ(Fixed(-std::numeric_limits<double>::infinity(), 2), "-Infinity");
    EXPECT_EQ(Portable(std::nan(""), 1), "NaN");
}

#if defined(__cpp_lib_to_chars)
TEST(NumberText, PortableFixedFormMatchesTheStandardLibrary) {
    std::mt19937_64 random(99);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 200000; ++i) {
        // Even draws cover 1 to 1000, and odd ones go from about 1e-322 to 1e308, which includes
        // subnormal numbers.
        const double magnitude = i % 2 == 0 ? std::pow(10.0, unit(random) * 3)
                                            : std::pow(10.0, unit(random) * 630 - 322);
        const double v = (i % 7 == 0 ? -1 : 1) * magnitude;
        // Normally 0 to 3 decimals; every eleventh draw asks for 10 to 13.
        const int decimals = static_cast<int>(random() % 4) + (i % 11 == 0 ? 10 : 0);
        // Fixed form writes all the digits, so a double near 1e308 takes 309 of them before the
        // point.
        char buffer[1200];
        const auto r =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, decimals);
        ASSERT_EQ(r.ec, std::errc());
        ASSERT_EQ(Portable(v, decimals), std::string(buffer, r.ptr)) << v << " " << decimals;
    }
    // Exact halves at the display's precisions.
    for (int n = 0; n < 100000; ++n) {
        // n = 12 gives 0.125, an exact tie; many others lie just beside one, such as 0.005 for n =
        // 0.
        const double v = (n + 0.5) / 100.0;
        char buffer[64];
        const auto r =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
        ASSERT_EQ(Portable(v, 2), std::string(buffer, r.ptr)) << v;
    }
}
#endif

TEST(NumberText, ReadsDecimalNumbers) {
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one. A 1 far
    // behind the point breaks the tie upwards, so the reader cannot drop digits past the
    // seventeenth. Half the smallest subnormal is the matching boundary at the bottom: the text
    // ending in 327 reads as 0, and the one ending in 328 as denorm_min.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"250", 250},
        {"-5", -5},
        {"+5", 5},
        {"1.5", 1.5},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E-3", 0.001},
        {"0.1", 0.1},
        {"-0", -0.0},
        {"9007199254740993", 9007199254740992.0},  // a tie between doubles goes to even
        {"9007199254740993.00000000000000000000001", 9007199254740994.0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1e400", std::numeric_limits<double>::infinity()},
        {"-1e400", -std::numeric_limits<double>::infinity()},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min()},
        {"2.4703282292062327e-324", 0.0},
        {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-400", 0.0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(text::ParseDouble(c.text), c.value);
        // Starts at -1, which no row expects, so a result that was never written is noticed.
        double portable = -1;
        ASSERT_TRUE(text::ParseDoublePortable(c.text, portable));
        EXPECT_EQ(portable, c.value);
        // 0.0 and -0.0 compare equal, so the sign of "-0" has to be checked separately.
        EXPECT_EQ(std::signbit(portable), std::signbit(c.value));
    }
}

TEST(NumberText, RejectsWhatIsNotANumber) {
    // The whole text must be a number: no spaces, no hexadecimal, no comma. "inf" is refused even
    // though 1e400 reads as infinity.
    for (const char* bad : {"", "+", "-", ".", "1e", "1e+", "1.2.3", " 1", "1 ", "inf", "nan",
                            "0x10", "1,5", "--1", "e5"}) {
        SCOPED_TRACE(bad);
        double ignored = 0;
        EXPECT_FALSE(text::ParseDoublePortable(bad, ignored));
        try {
            text::ParseDouble(bad);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // The message must quote the rejected text in single quotes, even when it is empty.
            EXPECT_NE(std::string(e.what()).find(std::string("'") + bad + "'"), std::string::npos);
        }
    }
}

#if defined(__cpp_lib_to_chars)
TEST(NumberText, PortableReaderMatchesTheStandardLibrary) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 100000; ++i) {
        std::string s;
        const int digits = 1 + static_cast<int>(random() % (i % 10 == 0 ? 60 : 20));
        // point can equal digits, in which case no point is written. At 0 the text starts with the
        // point.
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                s.push_back('.');
            }
            s.push_back(static_cast<char>('0' + random() % 10));
        }
        if (i % 3 != 0) {
            // Appended in two steps: g++ 12 warns falsely (-Wrestrict) on "e" + std::string.
            s += 'e';
            // Exponents from -350 to 349 go beyond both ends of the range of double.
            s += std::to_string(static_cast<int>(random() % 700) - 350);
        }
        double expected = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), expected);
        double portable = -1;
        ASSERT_TRUE(text::ParseDoublePortable(s, portable)) << s;
        // from_chars leaves its output untouched when the value is out of range, so there is no
        // number to compare. The portable reader must then have returned 0 or infinity.
        if (r.ec == std::errc::result_out_of_range) {
            ASSERT_TRUE(portable == 0 || std::isinf(portable)) << s;
            continue;
        }
        ASSERT_EQ(r.ec, std::errc()) << s;
        ASSERT_EQ(portable, expected) << s;
        ASSERT_EQ(text::ParseDouble(s), expected) << s;
    }
    // Round trips of random doubles at full precision: the hardest inputs for rounding.
    for (int i = 0; i < 100000; ++i) {
        double v;
        // The mask clears the sign bit and the lowest exponent bit. The exponent field can then
        // never be all ones, so infinities and NaN do not occur.
        const std::uint64_t bits = random() & 0x7fefffffffffffffull;
        std::memcpy(&v, &bits, sizeof v);
        char buffer[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double. It adds no terminating null, so the length is passed on below.
        const auto w = std::to_chars(buffer, buffer + sizeof buffer, v);
        double portable = -1;
        ASSERT_TRUE(text::ParseDoublePortable(std::string_view(buffer, w.ptr - buffer), portable));
        ASSERT_EQ(portable, v) << std::string(buffer, w.ptr);
    }
}
#endif

// The text of a fault may come from a save or a table: it is quoted shortly and on one line.
TEST(NumberText, FaultsQuoteTheTextShortly) {
    try {
        text::ParseDouble("1\n" + std::string(300, '9') + "x");
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        // The quote stops after 80 characters of the input: the 1, the line break, written as \n,
        // and 78 nines. The full length is 1 + 1 + 300 + 1 = 303.
        EXPECT_EQ(std::string(e.what()),
                  "'1\\n" + std::string(78, '9') + "'... (303 characters) is not a number");
    }
}
