/*
 * Checks a number held as a double mantissa and a power-of-ten exponent: its normalisation,
 * arithmetic, comparison, text form, identity and limits. Many tests are tables of cases run
 * through one loop, with SCOPED_TRACE naming the failing row. Values come either from the
 * IdleNumber constructors, which normalise, or from Raw, which sets the two parts as given;
 * ExpectHeld then compares the parts, not the number they stand for. The sampled tests hold faster
 * code against plain loops written in the test, with fixed seeds for the generators. The locale
 * test changes process-wide state and puts it back.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/FormatError.h"
#include "core/IdleNumber.h"
#include "core/NumberText.h"

using game::FormatError;
using game::IdleNumber;

namespace {

// Expected parts of an IdleNumber, standing for value * 10^exp. The same number can be held in
// several ways, such as 1e21 with exponent 0 or 1e18 with exponent 3, so a test names both parts.
struct Held {
    double value;
    int exp;
};

// The exponent must match exactly, while the mantissa may differ by 4 units in the last place, the
// tolerance of EXPECT_DOUBLE_EQ. NaN never passes that check, so NaN cases use std::isnan instead.
void ExpectHeld(const IdleNumber& n, Held expected) {
    EXPECT_EQ(n.GetExp(), expected.exp);
    EXPECT_DOUBLE_EQ(n.GetValue(), expected.value);
}

// Goes through the setters, which store what they are given without normalising. That reaches
// states the constructor would change: Raw(1e21, 0) keeps its parts, where IdleNumber(1e21)
// becomes 1e18 with exponent 3.
IdleNumber Raw(double value, int exp) {
    IdleNumber n;
    n.SetValue(value);
    n.SetExp(exp);
    return n;
}

}  // namespace

// Normalising divides by 1000 until the mantissa is at most 1e18, then multiplies while it is
// below 1e18 and the exponent is positive. So 5e30 goes down to 5e15 with exponent 15 and comes
// back to 5e18 with 12, and 5 with exponent 6 becomes 5e6 with 0. For a finite value, a positive
// exponent is thus left only beside a mantissa from 1e18 up to 1e21.
TEST(IdleNumber, NormalisesAroundTheTenToTheTwentyFirstBoundary) {
    const double inf = std::numeric_limits<double>::infinity();
    // The 1e300 row shows rounding drift: the repeated divisions land just under 1e18, so the
    // multiplication back ends just under 1e21 with exponent 279 instead of at 1e18 with 282.
    struct Case {
        double value;
        int exp;
        Held expected;
    } cases[] = {
        {1e21, 0, {1e18, 3}},
        {9.99e20, 0, {9.99e20, 0}},
        {1e18, 0, {1e18, 0}},
        {5e30, 0, {5e18, 12}},
        {5, 6, {5e6, 0}},
        {-5, 6, {-5e6, 0}},
        {0, 30, {0, 0}},
        {2, 15, {2e15, 0}},
        {7.5, 2040, {7.5e18, 2022}},
        {1e300, 0, {9.9999999999999961e20, 279}},
        {inf, 9, {inf, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << "e" << c.exp);
        ExpectHeld(IdleNumber(c.value, c.exp), c.expected);
    }
    // Comparisons with NaN are false, so neither loop runs and the exponent stays 6.
    const IdleNumber notANumber(std::nan(""), 6);
    EXPECT_TRUE(std::isnan(notANumber.GetValue()));
    EXPECT_EQ(notANumber.GetExp(), 6);
}

TEST(IdleNumber, ArithmeticFollowsTheOrderOfOperations) {
    // 1e24 is held as 1e18 with exponent 6, so with equal exponents the mantissas simply add. The
    // suffix follows the whole magnitude, 2e24, not the exponent alone.
    ExpectHeld(IdleNumber(1e24) + IdleNumber(1e24), {2e18, 6});
    EXPECT_EQ((IdleNumber(1e24) + IdleNumber(1e24)).GetAsString(), "2.00AD");
    EXPECT_LT(static_cast<double>(IdleNumber(1e3) - IdleNumber(1e24)), 0.0);
    EXPECT_TRUE(IdleNumber(1e3) - IdleNumber(1e24) < 0);

    // The big x big product is normalised before the exponent is added, so it stays
    // un-normalised and is not == the same number built directly.
    const IdleNumber product = IdleNumber(0.5) * IdleNumber(1e21);
    // 0.5 * 1e18 is 5e17 beside exponent 3, while IdleNumber(5e20) holds 5e20 beside 0. Ordering
    // aligns the exponents first, but == compares the parts as they stand.
    ExpectHeld(product, {5e17, 3});
    EXPECT_TRUE(product > IdleNumber(4e20));
    EXPECT_FALSE(product == IdleNumber(5e20));

    // Division leaves a negative exponent.
    const IdleNumber quotient = IdleNumber(5e21) / IdleNumber(1e24);
    // 5000 * 10^-6 is 0.005. Normalisation raises a mantissa only while the exponent is positive,
    // so the negative exponent stays.
    ExpectHeld(quotient, {5000, -6});
    EXPECT_EQ(static_cast<double>(quotient), 0.005);

    // A plain number goes in at the big number's scale.
    ExpectHeld(IdleNumber(1e21) + 1e20, {1.1e18, 3});
    // At exponent 3 the 1e20 above counts as 1e17, giving 1.1e18. The 2 here counts as 0.002, far
    // below the spacing of 128 between doubles near 1e18, so it is lost.
    ExpectHeld(IdleNumber(1e21) - 2, {1e18, 3});
    ExpectHeld(IdleNumber(1500) * 2, {3000, 0});
    // The scaled mantissa is normalised again: 1e18 * 1e6 at exponent 3 is 1e24, which settles at
    // 1e18 with exponent 9.
    ExpectHeld(IdleNumber(1e21) * 1e6, {1e18, 9});
    ExpectHeld(IdleNumber(3000) / 4, {750, 0});
    // 1e18 / 1e6 leaves 1e12 at exponent 6, and two multiplications by 1000 bring the exponent
    // down to 0.
    ExpectHeld(IdleNumber(1e24) / 1e6, {1e18, 0});

    // Division by zero gives an infinite mantissa, kept as it is and shown without hanging.
    const IdleNumber infinite = IdleNumber(5) / 0.0;
    EXPECT_TRUE(std::isinf(infinite.GetValue()));
    EXPECT_EQ(infinite.GetAsString(), "Infinity");
}

TEST(IdleNumber, OperatorsLeaveTheirOperandsAlone) {
    const IdleNumber a(1e24);
    const IdleNumber b(7);
    // Equals tests identity, not value, so each result must be an instance of its own. The list
    // covers both an IdleNumber and a plain number as the right operand.
    for (const IdleNumber& r : {a + b, a - b, a * b, a / b, a + 3.0, a * 3, a / 3.0}) {
        EXPECT_FALSE(r.Equals(a));
    }
    ExpectHeld(a, {1e18, 6});
    ExpectHeld(b, {7, 0});

    // The named methods change the object itself: 1000 + 500 = 1500, * 2 = 3000, - 1000 = 2000, /
    // 4 = 500.
    IdleNumber inPlace(1000);
    inPlace.Add(500);
    inPlace.Multiply(2.0);
    inPlace.Subtract(1000.0);
    inPlace.Divide(4);
    ExpectHeld(inPlace, {500, 0});
}

// Alignment divides the mantissa with the smaller exponent by 1000 for each step of 3.
// IdleNumber(1, 2000) is held as 1e18 with exponent 1982, so 999 climbs from 0 in threes to 1983,
// passes it and counts as greater. The last row is neither greater, less nor equal, so >= and <=
// are both true there while == is false.
TEST(IdleNumber, ComparesByAligningExponents) {
    struct Case {
        IdleNumber x, y;
        bool greater, less, equal;
    } cases[] = {
        {IdleNumber(2e21), IdleNumber(1e21), true, false, false},
        {IdleNumber(1e21), IdleNumber(999), true, false, false},
        {IdleNumber(999), IdleNumber(1, 2001), false, true, false},
        {IdleNumber(5, 3000), IdleNumber(5, 3000), false, false, true},
        {IdleNumber(-1e24), IdleNumber(1), false, true, false},
        // An exponent difference that is not a multiple of 3 overshoots: the raised side ends
        // with the larger exponent and wins, whatever the mantissas say.
        {Raw(1, 4), Raw(1e30, 0), false, true, false},
        {Raw(1e30, 0), Raw(1, 4), true, false, false},
        {IdleNumber(999), IdleNumber(1, 2000), true, false, false},
        // == compares exponents and mantissas without aligning.
        {Raw(1e21, 0), Raw(1e18, 3), false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x.GetValue() << "e" << c.x.GetExp() << " vs "
                                        << c.y.GetValue() << "e" << c.y.GetExp());
        EXPECT_EQ(c.x > c.y, c.greater);
        EXPECT_EQ(c.x < c.y, c.less);
        // >= and <= are the negations of < and >, not combinations with ==. The difference shows
        // with NaN and with un-normalised operands.
        EXPECT_EQ(c.x >= c.y, !c.less);
        EXPECT_EQ(c.x <= c.y, !c.greater);
        EXPECT_EQ(c.x == c.y, c.equal);
        EXPECT_EQ(c.x != c.y, !c.equal);
    }
    EXPECT_TRUE(Raw(1e21, 0) > 9e20);
    EXPECT_TRUE(IdleNumber(1e21) == 1e21);  // the double is normalised first
    EXPECT_TRUE(IdleNumber(5) == 5);
    EXPECT_TRUE(IdleNumber(5) >= 5);
    EXPECT_TRUE(IdleNumber(5) < 6);
    const IdleNumber notANumber(std::nan(""), 0);
    EXPECT_FALSE(notANumber > 1);
    EXPECT_FALSE(notANumber < 1);
    EXPECT_TRUE(notANumber >= 1);  // the negation of <
}

// Comparisons stop dividing as soon as the answer is settled; this holds them against the
// plain alignment with RaiseToExp on a wide sample, unnormalised and non-finite values included.
TEST(IdleNumber, ComparisonsAgreeWithRaiseToExpAlignment) {
    // The plain rule: raise both to the larger exponent, which leaves the operand already there
    // unchanged, then let the exponents decide before the mantissas. They can still differ after
    // raising, because a step of 3 may overshoot.
    const auto referenceGreater = [](const IdleNumber& x, const IdleNumber& y) {
        const int e = std::max(x.GetExp(), y.GetExp());
        const IdleNumber a = IdleNumber::RaiseToExp(x, e);
        const IdleNumber b = IdleNumber::RaiseToExp(y, e);
        return a.GetExp() > b.GetExp() || (a.GetExp() == b.GetExp() && a.GetValue() > b.GetValue());
    };
    // Written out rather than derived by negating referenceGreater, because with a NaN mantissa
    // and equal exponents both answers are false.
    const auto referenceLess = [](const IdleNumber& x, const IdleNumber& y) {
        const int e = std::max(x.GetExp(), y.GetExp());
        const IdleNumber a = IdleNumber::RaiseToExp(x, e);
        const IdleNumber b = IdleNumber::RaiseToExp(y, e);
        return b.GetExp() > a.GetExp() || (a.GetExp() == b.GetExp() && a.GetValue() < b.GetValue());
    };

    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double specials[] = {0.0,
                               -0.0,
                               1e-320,
                               -1e-320,
                               1e18,
                               1e21,
                               999.0,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::nan(""),
                               std::numeric_limits<double>::max()};
    // Later loops pick from this vector by position: the first 400 entries feed the products and
    // quotients, the first 300 the raised copies, and those copies must remain the last 300
    // entries.
    std::vector<IdleNumber> sample;
    for (int i = 0; i < 1500; ++i) {
        // Normal forms spread over 1e0..1e1500.
        sample.emplace_back(std::pow(10.0, unit(random) * 3),
                            static_cast<int>(unit(random) * 1500));
    }
    for (int i = 0; i < 1500; ++i) {
        // Anything SetValue/SetExp can make: every sign, any exponent, any mantissa.
        const double mantissa =
            (unit(random) < 0.5 ? -1 : 1) * std::pow(10.0, unit(random) * 616 - 308);
        // Exponents run from -100 to 2999 and need not be multiples of 3, so alignment may
        // overshoot.
        sample.push_back(Raw(mantissa, static_cast<int>(unit(random) * 3100) - 100));
    }
    for (double special : specials) {
        // Exponent 4 is the only one here that is not a multiple of 3; raising from 0 or 3 to it
        // ends at 6.
        for (int exp : {0, 3, 4, 300, 1500}) {
            sample.push_back(Raw(special, exp));
        }
    }
    for (std::size_t i = 0; i + 1 < 400; ++i) {
        sample.push_back(sample[i] * sample[i + 1]);  // un-normalised products
        sample.push_back(sample[i] / sample[i + 1]);  // negative exponents
    }
    // Close pairs: the same number raised across a few steps.
    for (std::size_t i = 0; i < 300; ++i) {
        // The reference is read before push_back can reallocate the vector, and must not be used
        // after that call.
        const IdleNumber& n = sample[i];
        // i % 4 gives one to four steps: exponent 30 becomes 33, 36, 39 or 42, with the mantissa
        // divided by 1000 for each.
        sample.push_back(IdleNumber::RaiseToExp(n, n.GetExp() + 3 * (1 + static_cast<int>(i % 4))));
    }

    // Must come after the last push_back, since the upper bound is taken from the size at this
    // point.
    std::uniform_int_distribution<std::size_t> pick(0, sample.size() - 1);
    int mismatches = 0;
    // Tests both operators on a pair. Each mismatch is counted, but only the first five are
    // printed, so a broken comparison does not flood the log.
    auto check = [&](const IdleNumber& x, const IdleNumber& y) {
        if ((x > y) != referenceGreater(x, y) || (x < y) != referenceLess(x, y)) {
            if (++mismatches <= 5) {
                ADD_FAILURE() << x.GetValue() << "e" << x.GetExp() << " vs " << y.GetValue() << "e"
                              << y.GetExp();
            }
        }
    };
    for (int i = 0; i < 200000; ++i) {
        check(sample[pick(random)], sample[pick(random)]);
    }
    // The last 300 entries are the raised copies, so for i below 300 each number meets its own
    // copy, which has the same magnitude up to rounding. Later entries meet the copies in turn.
    for (std::size_t i = 0; i + 300 < sample.size(); ++i) {
        check(sample[i], sample[sample.size() - 300 + i % 300]);
    }
    // Pairs one or two steps apart with mantissas around the normal form's bounds, where a
    // single division decides or does not.
    const double edges[] = {1e18, std::nextafter(1e18, 0.0), std::nextafter(1e18, 2e18),
                            1e21, std::nextafter(1e21, 0.0), 1e24,
                            0.0};
    for (int i = 0; i < 200000; ++i) {
        const int exp = 3 * static_cast<int>(random() % 100);
        // x stands one or two steps of 3 above y. The mantissa of y spans 10^17.5 to 10^24.5, so
        // after one or two divisions it can still fall near that of x. One draw in ten takes an
        // edge for x, and another one in ten for y.
        const double high =
            i % 10 == 0 ? edges[random() % 7] : std::pow(10.0, 17.5 + 4 * unit(random));
        const double low =
            i % 10 == 1 ? edges[random() % 7] : std::pow(10.0, 17.5 + 7 * unit(random));
        const IdleNumber x = Raw(high, exp + 3 * (1 + static_cast<int>(random() % 2)));
        const IdleNumber y = Raw(low, exp);
        check(x, y);
        // Swapping the pair makes the other operand the one that has to be divided.
        check(y, x);
    }
    EXPECT_EQ(mismatches, 0);
}

// Two decimals are shown below 10, one below 100 and none above that, and the suffix is chosen
// before rounding. So 999700 is shown as 1000K, not 1.00M. -5000 is below 10 as well, which is why
// it gets two decimals and no suffix.
TEST(IdleNumber, ShowsThreeSignificantDigitsWithSuffixes) {
    struct Case {
        IdleNumber n;
        const char* text;
    } cases[] = {
        {IdleNumber(0), "0.00"},           {IdleNumber(5), "5.00"},
        {IdleNumber(12.5), "12.5"},        {IdleNumber(999), "999"},
        {IdleNumber(999.7), "1000"},       {IdleNumber(999.99), "1000"},
        {IdleNumber(1000), "1.00K"},       {IdleNumber(1234), "1.23K"},
        {IdleNumber(45600000), "45.6M"},   {IdleNumber(999700), "1000K"},
        {IdleNumber(3e9), "3.00B"},        {IdleNumber(7.77e12), "7.77T"},
        {IdleNumber(2e15), "2.00AA"},      {IdleNumber(5e30), "5.00AF"},
        {IdleNumber(1, 90), "1.00AZ"},     {IdleNumber(1, 93), "1.00BA"},
        {IdleNumber(7.5, 2040), "7.50ZZ"}, {IdleNumber(-5000), "-5000.00"},
        {IdleNumber(0.5), "0.50"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.n.GetAsString(), c.text);
        EXPECT_EQ(c.n.ToString(), c.text);
    }
    // Non-finite mantissas are written as such and still carry their exponent's suffix.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Raw(std::nan(""), 3).GetAsString(), "NaNK");
    EXPECT_EQ(Raw(-inf, 30).GetAsString(), "-InfinityAF");
    EXPECT_EQ(Raw(inf, 30).GetAsString(), "InfinityAF");
    // th is the number of thousands less one: 2e15 holds five, so th 4 gives AA. Two letters make
    // 26 * 26 = 676 names, covering 4 to 679. The last row is the highest block: exponent
    // 2147483646 gives 715827882 steps, a mantissa from 1e18 adds 6, and less one that makes
    // 715827887.
    struct Suffix {
        int th;
        const char* text;
    } suffixes[] = {{0, "K"},
                    {1, "M"},
                    {2, "B"},
                    {3, "T"},
                    {4, "AA"},
                    {5, "AB"},
                    {29, "AZ"},
                    {30, "BA"},
                    {679, "ZZ"},
                    // Past "ZZ" the letters go on, one more per block.
                    {680, "AAA"},
                    {681, "AAB"},
                    {706, "ABA"},
                    {18255, "ZZZ"},
                    {18256, "AAAA"},
                    {715827887, "BHFKNZR"}};
    for (const auto& s : suffixes) {
        EXPECT_EQ(IdleNumber::GetSuffixForThousands(s.th), s.text);
    }
}

// The suffix adds its exponent to the number and the result is normalised: 7.5ZZ is 7.5 with
// exponent 2040, held as 7.5e18 with 2022. The reader takes more than the display writes, such as
// .5K and 1e3.
TEST(IdleNumber, ReadsTheDisplayFormAndPlainNumbers) {
    struct Case {
        const char* text;
        Held expected;
    } cases[] = {
        {"250", {250, 0}},         {"1.5K", {1500, 0}},    {"3B", {3e9, 0}},    {"2AA", {2e15, 0}},
        {"7.5ZZ", {7.5e18, 2022}}, {"-5", {-5, 0}},        {"1000K", {1e6, 0}}, {"0.00", {0, 0}},
        {".5K", {500, 0}},         {"45.6M", {45.6e6, 0}}, {"1e3", {1000, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectHeld(IdleNumber::FromString(c.text), c.expected);
    }
    const IdleNumber converted = "1.5K";
    EXPECT_TRUE(converted == 1500);
    EXPECT_TRUE(IdleNumber(std::string("2AA")) == IdleNumber(2e15));
}

// Three failures are told apart: FormatError for text of the wrong shape, std::out_of_range for
// empty text, and std::invalid_argument when the number part cannot be read. A minus sign is
// accepted on a plain number but not with a suffix. The long run of A's has more letters than the
// seven of BHFKNZR, the suffix of the highest block.
TEST(IdleNumber, RejectsTextItCannotRead) {
    for (const char* text : {"5.", "5k", "5 K", "-5K", "5Q", "5AAAAAAAA", "5AaA", "5aa", "1.5K "}) {
        SCOPED_TRACE(text);
        try {
            IdleNumber::FromString(text);
            ADD_FAILURE() << "accepted";
        } catch (const FormatError& e) {
            EXPECT_STREQ(e.what(), "Input string was not in a correct format");
        }
    }
    EXPECT_THROW(IdleNumber::FromString(""), std::out_of_range);
    for (const char* text : {"1.2.3K", "1.2.3", "K", " 5", "5 5"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(IdleNumber::FromString(text), std::invalid_argument);
    }
    // No failure is recorded here if nothing is thrown, because the loop above already requires
    // the throw for this text. This part checks only that the message contains the number.
    try {
        IdleNumber::FromString("1.2.3K");
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("1.2.3"), std::string::npos) << e.what();
    }
}

// What the display form keeps is three significant digits, so reading it back lands within
// half a unit of the last shown digit, at every magnitude the suffixes cover.
TEST(IdleNumber, DisplayFormReadsBackWithinItsRounding) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        // x runs from 1 to 1000 within a random block of thousands. The relative error is largest
        // near 1.005, shown as 1.00 or 1.01, which is about half a percent and gives the bound
        // 0.005.
        const IdleNumber x(std::pow(10.0, unit(random) * 3),
                           3 * static_cast<int>(unit(random) * 680));
        const std::string text = x.GetAsString();
        const IdleNumber back = IdleNumber::FromString(text);
        const double ratio = static_cast<double>(back / x);
        ASSERT_NEAR(ratio, 1.0, 0.005) << text << " from " << x.GetValue() << "e" << x.GetExp();
    }
    for (int i = 0; i < 5000; ++i) {
        const double plain = unit(random) * 1000;
        const IdleNumber back = IdleNumber::FromString(IdleNumber(plain).GetAsString());
        // Below 1 the two fixed decimals limit the error to 0.005, and above 1 the allowance grows
        // with the number: it is 0.005 at 0.3 and 2.5 at 500. The 1e-12 leaves room for rounding
        // in the subtraction.
        ASSERT_NEAR(static_cast<double>(back), plain, std::max(0.005, plain * 0.005) + 1e-12)
            << plain;
    }
}

TEST(IdleNumber, TextIgnoresTheProcessLocale) {
    // With nullptr this call only queries. A later setlocale may overwrite the returned string, so
    // it is copied before the locale changes.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE")) {
        GTEST_SKIP() << "no German locale installed";
    }
    // Confirms that the C library now uses a comma; without that, the checks below would pass and
    // prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(IdleNumber(12.5).GetAsString(), "12.5");
    EXPECT_EQ(IdleNumber(1234).GetAsString(), "1.23K");
    EXPECT_EQ(IdleNumber(5).GetAsString(), "5.00");
    EXPECT_TRUE(IdleNumber::FromString("1.5K") == 1500);
    EXPECT_TRUE(IdleNumber::FromString("12.5") == 12.5);
    // The locale belongs to the whole process and would otherwise carry over into later tests.
    std::setlocale(LC_ALL, saved.c_str());
}

// == compares the held parts, while Equals and GetHashCode go by instance. Copy construction makes
// a new instance, but assignment changes only the value, so a hash code taken earlier still
// matches its object.
TEST(IdleNumber, CopiesAreEqualButNotTheSameInstance) {
    const IdleNumber original(1234);
    const IdleNumber copy(original);
    EXPECT_TRUE(copy == original);
    EXPECT_FALSE(copy.Equals(original));
    EXPECT_TRUE(original.Equals(original));
    EXPECT_NE(copy.GetHashCode(), original.GetHashCode());

    // Assignment takes the value and keeps the target's identity.
    IdleNumber target(1);
    const auto identity = target.GetHashCode();
    target = original;
    EXPECT_TRUE(target == original);
    EXPECT_FALSE(target.Equals(original));
    EXPECT_EQ(target.GetHashCode(), identity);
}

TEST(IdleNumber, ConvertsToDoubleAtEveryExponent) {
    EXPECT_EQ(static_cast<double>(IdleNumber(1e21)), 1e21);
    EXPECT_EQ(static_cast<double>(IdleNumber(1, 300)), 1e300);
    // 1e400 is above the range of double and turns into infinity, while 5e-400 on the next line is
    // below it and turns into 0.
    EXPECT_TRUE(std::isinf(static_cast<double>(IdleNumber(1, 400))));
    EXPECT_EQ(static_cast<double>(Raw(5, -400)), 0.0);
    EXPECT_EQ(static_cast<double>(IdleNumber(1.5f)), 1.5);
    EXPECT_EQ(IdleNumber::GetDisplayResolution(), 3);
    EXPECT_EQ(IdleNumber::GetDataResolution(), 18);
    // Raising moves in steps of 3, so a target of 4 is reached at 6, and 5000 / 10^6 is 0.005.
    const IdleNumber raised = IdleNumber::RaiseToExp(IdleNumber(5000), 4);
    EXPECT_EQ(raised.GetExp(), 6);
    EXPECT_DOUBLE_EQ(raised.GetValue(), 0.005);
}

// Equality is exact, so an error in the last bit fails. The ranges run past what a double can
// hold: from 1e-324 down both sides give 0, and from 1e309 up both give infinity.
TEST(IdleNumber, PowersOfTenAreTheNearestDoubles) {
    for (int n = 0; n <= 330; ++n) {
        const std::string exponent = std::to_string(n);
        EXPECT_EQ(game::idlenumber_detail::PowerOfTen(-n),
                  game::numbertext::ParseDouble("1e-" + exponent))
            << n;
        if (n <= 310) {
            EXPECT_EQ(game::idlenumber_detail::PowerOfTen(n),
                      game::numbertext::ParseDouble("1e" + exponent))
                << n;
        }
    }
}

// Normalisation skips the divide-and-multiply-back round trip where it cannot change the
// mantissa; this holds it against the plain loops on a wide sample around the boundaries.
TEST(IdleNumber, NormalisationAgreesWithThePlainLoops) {
    const auto reference = [](double value, int exp) {
        // Infinity divided by 1000 is still infinity, so without this return the first loop would
        // not end.
        if (value == std::numeric_limits<double>::infinity()) {
            return Held{value, exp};
        }
        // One division too many is undone by the next loop: 9.9e20 with exponent 0 becomes 9.9e17
        // with 3, then 9.9e20 with 0 again. Starting from exponent -10 it stays at 9.9e17 with -7,
        // since the second loop needs a positive exponent.
        while (value > 1e18) {
            value /= 1000.0;
            exp += 3;
        }
        while (value < 1e18 && exp > 0) {
            value *= 1000.0;
            exp -= 3;
        }
        return Held{value, exp};
    };
    std::mt19937_64 random(31);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<double> values = {1e18,
                                  1e21,
                                  9.9e20,
                                  9.9e20 * (1 + 1e-16),
                                  0x1p60,
                                  0x1p69,
                                  std::nextafter(1e18, 2e18),
                                  std::nextafter(1e21, 0.0)};
    for (int i = 0; i < 300000; ++i) {
        values.push_back(std::pow(10.0, 15 + 9 * unit(random)));
    }
    // Doubles are assembled from their IEEE 754 fields. 1023 is the exponent bias, so a remainder
    // of 1 gives exponent 60 and a value from 2^60 up to 2^61, with 52 random bits below it.
    // memcpy then moves the bits into a double without breaking the aliasing rules.
    for (int i = 0; i < 300000; ++i) {
        // Every significand in the binades between 2^59 and 2^70.
        const std::uint64_t bits = (static_cast<std::uint64_t>(1023 + 59 + random() % 11) << 52) |
                                   (random() & ((std::uint64_t{1} << 52) - 1));
        double v;
        std::memcpy(&v, &bits, sizeof v);
        values.push_back(v);
    }
    int mismatches = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Every fifth draw takes -10 to 29, which reaches negative exponents and ones that are not
        // multiples of 3. The others take 0 to 27 in threes.
        const int exp =
            i % 5 == 0 ? static_cast<int>(random() % 40) - 10 : 3 * static_cast<int>(random() % 10);
        const Held expected = reference(values[i], exp);
        // Raw skips normalisation, so the whole of it is left to ApplyResolution.
        IdleNumber n = Raw(values[i], exp);
        n.ApplyResolution();
        // Compared exactly instead of through ExpectHeld, whose tolerance would hide a difference
        // in the last bit.
        if (n.GetExp() != expected.exp || n.GetValue() != expected.value) {
            if (++mismatches <= 5) {
                ADD_FAILURE() << std::hexfloat << values[i] << " e" << exp;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Past the last two-letter suffix the display form keeps a suffix the parser reads, so a
// saved amount of credits can always be read back; the round trip holds on both sides of the
// boundary and up to the largest exponent.
TEST(IdleNumber, DisplayFormReadsBackBeyondTheLastTwoLetterSuffix) {
    struct Case {
        IdleNumber n;
        const char* text;
    } cases[] = {
        {IdleNumber(999, 2040), "999ZZ"},
        {IdleNumber(999.7, 2040), "1000ZZ"},
        {IdleNumber(1, 2043), "1.00AAA"},
        {IdleNumber(45.6, 2046), "45.6AAB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.n.GetAsString(), c.text);
        const IdleNumber back = IdleNumber::FromString(c.text);
        EXPECT_NEAR(static_cast<double>(back / c.n), 1.0, 0.005);
        // 1000ZZ is 1000 * 10^2040 = 10^2043, so once read it is shown as 1.00AAA. The std::string
        // makes == compare characters rather than pointers.
        EXPECT_EQ(back.GetAsString(), c.text == std::string("1000ZZ") ? "1.00AAA" : c.text);
    }
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The last three are the highest multiples of 3 that an int can hold; with mantissas from 1e18
    // they need seven-letter suffixes.
    const int exponents[] = {2034,  2037,       2040,       2043,      2046,
                             60000, 2147483640, 2147483643, 2147483646};
    for (int exp : exponents) {
        for (int i = 0; i < 200; ++i) {
            const IdleNumber x(std::pow(10.0, 18 + unit(random) * 3), exp);
            const std::string text = x.GetAsString();
            const IdleNumber back = IdleNumber::FromString(text);
            ASSERT_NEAR(static_cast<double>(back / x), 1.0, 0.005) << text;
            ASSERT_EQ(back.GetAsString(), text);
        }
    }
}

// Exponents are worked out in 64 bits and saturate, so no operation overflows the 32-bit
// exponent; the normalisation loops take constant time at every exponent.
TEST(IdleNumber, ExponentLimitsSaturateToInfinityOrZero) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const double inf = std::numeric_limits<double>::infinity();
    // 2147483646 + 10 is too high for an int and gives infinity, while -2147483648 - 5 is too low
    // and gives 0, both with exponent 0. The sum, 1.8e21, goes over only when normalising it to
    // 1.8e18 needs three more. In the last two rows the exponent falls in threes from 2147483647
    // to 1 and then to -2, where the loop ends.
    struct Case {
        const char* name;
        IdleNumber result;
        Held expected;
    } cases[] = {
        {"tiny times tiny", Raw(1, kMin) * Raw(1, -5), {0, 0}},
        {"huge times huge", Raw(1e18, 2147483646) * Raw(1, 10), {inf, 0}},
        {"over the tiny", Raw(1, 6) / Raw(1, kMin), {inf, 0}},
        {"tiny over the huge", Raw(1, kMin) / Raw(1, 5), {0, 0}},
        {"normalising past the top", IdleNumber(1e300, kMax - 1), {inf, 0}},
        {"a sum past the top", Raw(9e20, 2147483646) + Raw(9e20, 2147483646), {inf, 0}},
        {"negative at the top exponent", IdleNumber(-1.0, kMax), {-inf, -2}},
        {"zero at the top exponent", IdleNumber(0.0, kMax), {0, -2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.result.GetExp(), c.expected.exp);
        EXPECT_EQ(c.result.GetValue(), c.expected.value);
    }
    // The limits are 4294967295 apart, more than an int holds. That distance is a multiple of 3,
    // so raising ends exactly on kMax, with the mantissa divided down to 0.
    const IdleNumber raised = IdleNumber::RaiseToExp(Raw(1, kMin), kMax);
    EXPECT_EQ(raised.GetExp(), kMax);
    EXPECT_EQ(raised.GetValue(), 0.0);
    EXPECT_TRUE(Raw(1, kMin) < Raw(1, kMax));
    // Once aligned, this compares -1 with 0, so the sign decides and not the larger exponent.
    EXPECT_TRUE(Raw(-1, kMax) < Raw(1, kMin));
}

// Only a positive infinity skips the normalisation loops; a negative one goes through the
// second loop like any negative number, and NaN leaves both at once.
TEST(IdleNumber, InfinitiesAndNaNNormaliseAsTheLoopsSay) {
    const double inf = std::numeric_limits<double>::infinity();
    // Negative infinity is below 1e18, so each round takes 3 off the exponent until it is no
    // longer positive: 7, 4, 1, -2. The mantissa stays infinite throughout, and an exponent of -3
    // is left alone.
    struct Case {
        double value;
        int exp;
        int expectedExp;
    } cases[] = {
        {inf, 6, 6}, {-inf, 6, 0}, {-inf, 7, -2}, {-inf, -3, -3}, {std::nan(""), 6, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + "e" + std::to_string(c.exp));
        const IdleNumber n(c.value, c.exp);
        EXPECT_EQ(n.GetExp(), c.expectedExp);
        EXPECT_TRUE(std::isnan(c.value) ? std::isnan(n.GetValue()) : n.GetValue() == c.value);
    }
}
