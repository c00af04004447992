/*
 * Checks the text form that carries an IdleNumber without loss: a hexadecimal mantissa, one space
 * and a decimal exponent. The first test pins the written text, the second sends extreme and
 * random numbers through ToExact and ParseExact and compares bits, and the third feeds the reader
 * near misses. Together they hold writer and reader to one spelling per number, and a refused text
 * must leave the target number as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "core/ExactNumberText.h"
#include "core/IdleNumber.h"

using game::IdleNumber;
using game::exacttext::ParseExact;
using game::exacttext::ToExact;

namespace {

// Sets mantissa and exponent separately, so a test can build pairs such as 0.5 with exponent -6 or
// infinity with exponent 3.
IdleNumber Raw(double value, int exp) {
    IdleNumber n;
    n.SetValue(value);
    n.SetExp(exp);
    return n;
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal. memcpy reads the bytes without
// breaking the aliasing rules.
std::uint64_t Bits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void ExpectRoundTrip(const IdleNumber& n) {
    const std::string text = ToExact(n);
    // Starts from a number the tests do not send, so a parse that reports success without writing
    // its result is caught.
    IdleNumber back = Raw(-7.0, 99);
    ASSERT_TRUE(ParseExact(text, back)) << text;
    EXPECT_EQ(Bits(back.GetValue()), Bits(n.GetValue())) << text;
    EXPECT_EQ(back.GetExp(), n.GetExp()) << text;
}

}  // namespace

TEST(ExactNumberText, WritesReadableHexMantissaAndDecimalExponent) {
    // 1234567 is 0x12d687; with the point after the first digit that is 1.2d687 times 2^20.
    EXPECT_EQ(ToExact(IdleNumber(1234567)), "0x1.2d687p+20 0");
    EXPECT_EQ(ToExact(IdleNumber(1.0)), "0x1p+0 0");
    EXPECT_EQ(ToExact(IdleNumber(0)), "0x0p+0 0");
    EXPECT_EQ(ToExact(Raw(-0.0, 0)), "-0x0p+0 0");
    EXPECT_EQ(ToExact(Raw(0.5, -6)), "0x1p-1 -6");
    // Subnormal numbers have a leading 0 and the fixed exponent -1022, so the smallest one needs
    // all 13 hexadecimal digits.
    EXPECT_EQ(ToExact(Raw(std::numeric_limits<double>::denorm_min(), 0)),
              "0x0.0000000000001p-1022 0");
    EXPECT_EQ(ToExact(Raw(std::numeric_limits<double>::infinity(), 3)), "inf 3");
}

TEST(ExactNumberText, EveryMantissaAndExponentReadsBackBitForBit) {
    // Both zeros, both infinities, the largest finite value, the smallest normal one and two
    // subnormals are among these 13 values; with 6 exponents they make 78 pairs.
    const double extremes[] = {0.0,
                               -0.0,
                               1.0,
                               0.1,
                               -2.5,
                               1e18,
                               999999999999999999999.0,
                               std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min() / 3.0,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity()};
    const int exponents[] = {0,
                             3,
                             2037,
                             -15,
                             std::numeric_limits<std::int32_t>::min(),
                             std::numeric_limits<std::int32_t>::max()};
    for (double value : extremes) {
        for (int exp : exponents) {
            ExpectRoundTrip(Raw(value, exp));
        }
    }
    // Any bit pattern that is a number, not only the ones arithmetic happens to make.
    std::mt19937_64 random(6);
    // The fixed seed gives the same sequence on each run, so a failing pattern comes back.
    for (int i = 0; i < 20000; ++i) {
        double value;
        const std::uint64_t bits = random();
        std::memcpy(&value, &bits, sizeof value);
        // NaN is the one value unequal to itself. Its bits are not compared; it gets its own check
        // after the loop.
        if (value != value) {
            continue;
        }
        // The remainder is 0 to 3999, so the exponent runs from -2000 to 1999.
        ExpectRoundTrip(Raw(value, static_cast<int>(random() % 4000) - 2000));
    }
    // Starts at 0.0, which equals itself, so the last check fails if the parse leaves the number
    // alone.
    IdleNumber nan = Raw(0.0, 0);
    ASSERT_TRUE(ParseExact(ToExact(Raw(std::numeric_limits<double>::quiet_NaN(), 0)), nan));
    EXPECT_NE(nan.GetValue(), nan.GetValue());
}

TEST(ExactNumberText, RefusesAnythingItDoesNotWrite) {
    // The rows without a remark break one rule too: a point needs digits after it, the leading
    // digit is 0 or 1, a normal binary exponent lies between -1022 and 1023, zero has no negative
    // exponent, the decimal exponent has no plus sign or leading zero and must fit its integer
    // type, and exactly one space separates the parts.
    const char* refused[] = {"",
                             "0",
                             "1.23M",
                             "1234567",
                             "0x1.2d687p+20",     // no exponent
                             "0x1.2d687p+20 ",    // empty exponent
                             "0x1.2d687p20 0",    // unsigned binary exponent
                             "0x1.2d687p+020 0",  // leading zero
                             "0x1.2d680p+20 0",   // trailing zero digit
                             "0x1.p+0 0",
                             "0x1.2D687p+20 0",  // upper case
                             "0x2p+0 0",
                             "0x1p+1024 0",
                             "0x1p-1023 0",
                             "0x1p-0 0",
                             "0x1p--5 0",
                             "0x0.8p-1021 0",  // subnormal at the wrong exponent
                             "0x0p+1 0",
                             "0x1.00000000000001p+0 0",  // 14 digits
                             "0x1p+0 +3",
                             "0x1p+0 03",
                             "0x1p+0 -0",
                             "0x1p+0 3x",
                             "0x1p+0 99999999999",
                             " 0x1p+0 0",
                             "0x1p+0  0",
                             "infinity 0",
                             "0x1,8p+0 0"};
    for (const char* text : refused) {
        // Known contents, so a reader that stores the mantissa before it finds the bad exponent is
        // caught.
        IdleNumber n = Raw(4.0, 6);
        EXPECT_FALSE(ParseExact(text, n)) << '"' << text << '"';
        EXPECT_EQ(n.GetValue(), 4.0) << text;
        EXPECT_EQ(n.GetExp(), 6) << text;
    }
}
