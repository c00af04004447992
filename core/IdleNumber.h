#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace game {

namespace idlenumber_detail {
// Correctly rounded 10^n for n = 0..308, and 10^-n for n = 0..323 followed by 0 for n = 324.
extern const double kPowersOfTen[309];
extern const double kNegativePowersOfTen[325];

// 10^-n for n >= 0 as the nearest double (0 below the double range), without a branch.
inline double NegativePowerOfTen(std::int64_t n) {
    return kNegativePowersOfTen[n < 324 ? n : 324];
}

// 10^e as the nearest double: infinity above the double range, 0 below it.
inline double PowerOfTen(std::int64_t e) {
    if (e >= 0) {
        return e <= 308 ? kPowersOfTen[e] : std::numeric_limits<double>::infinity();
    }
    return NegativePowerOfTen(-e);
}
}  // namespace idlenumber_detail

// The number type of the whole economy: credits, rates, costs, rewards and valuation. A double
// mantissa times a power of ten, kept in a normal form by ApplyResolution: below 10^21 the
// number is a plain double with exponent 0; above, the exponent is a multiple of 3 and the
// mantissa lies in [10^18, 10^21). The short display form ("1.23K", "45.6M", "2.00AA") is also
// the save format, and FromString reads it back.
//
// Operators return fresh values and never change their operands. The order of operations in
// each operator is part of the save format's reproducibility: results are expected bit for bit.
//
// Every instance carries an identity number (`GetHashCode`, `Equals`): each construction,
// copies and moves included, draws a new one, so a copy is `==` but not `Equals`. Assignment
// changes the value held by an object but keeps its identity: identity belongs to the object,
// not to the value, so no two live objects share one. Identities come from a counter (cheap;
// they repeat only after 2^32 constructions). There is deliberately no std::hash: `==` is
// numeric while GetHashCode is per instance, and a container would hash the argument and then
// store a copy with another identity.
class IdleNumber {
public:
    static constexpr int DisplayResolution = 3;
    static constexpr int DataResolution = 18;

    IdleNumber() : _value(0.0), _exp(0), _id(NextId()) {}
    IdleNumber(double startingValue, int startingExp) : _id(NextId()) {
        Store(startingValue, startingExp);
    }
    // Implicit conversions from plain numbers: mantissa = the value, exponent 0, normalised.
    // A float widens to double.
    IdleNumber(int i) : IdleNumber(static_cast<double>(i), 0) {}
    IdleNumber(double value) : IdleNumber(value, 0) {}
    // Implicit conversions from text, through FromString.
    IdleNumber(const char* text);
    IdleNumber(std::string_view text);
    IdleNumber(const std::string& text);

    // Copies mantissa and exponent unchanged (no normalisation) under a new identity.
    IdleNumber(const IdleNumber& other) : _value(other._value), _exp(other._exp), _id(NextId()) {}
    IdleNumber(IdleNumber&& other) noexcept
        : _value(other._value), _exp(other._exp), _id(NextId()) {}
    // Takes the value, keeps this object's identity.
    IdleNumber& operator=(const IdleNumber& other) {
        _value = other._value;
        _exp = other._exp;
        return *this;
    }
    IdleNumber& operator=(IdleNumber&& other) noexcept {
        _value = other._value;
        _exp = other._exp;
        return *this;
    }

    // mantissa * 10^exponent, for every exponent (infinity or 0 beyond the double range).
    explicit operator double() const { return _value * idlenumber_detail::PowerOfTen(_exp); }

    // Raw access to mantissa and exponent; none of these normalises.
    double GetValue() const { return _value; }
    void SetValue(double value) { _value = value; }
    void SetValue(int value) { _value = static_cast<double>(value); }
    int GetExp() const { return _exp; }
    void SetExp(int scale) { _exp = scale; }
    static int GetDisplayResolution() { return DisplayResolution; }
    static int GetDataResolution() { return DataResolution; }

    // In place on this instance; each ends with ApplyResolution.
    void Add(double value) { Store(_value + value / idlenumber_detail::PowerOfTen(_exp), _exp); }
    void Add(int value) { Add(static_cast<double>(value)); }
    void Subtract(double value) {
        Store(_value - value / idlenumber_detail::PowerOfTen(_exp), _exp);
    }
    void Subtract(int value) { Subtract(static_cast<double>(value)); }
    void Multiply(double value) { Store(_value * value, _exp); }
    void Multiply(int value) { Multiply(static_cast<double>(value)); }
    void Divide(double value) { Store(_value * (1.0 / value), _exp); }
    void Divide(int value) { Divide(static_cast<double>(value)); }

    // Normalisation: while the mantissa is above 10^18, divide it by 1000 and raise the
    // exponent by 3; then, while it is below 10^18 and the exponent is positive, multiply it by
    // 1000 and lower the exponent by 3. A positive infinite mantissa is left as it is (the
    // first loop would never end on it); NaN leaves both loops at once. An exponent that
    // would leave the 32-bit range saturates to +Infinity.
    void ApplyResolution() { Store(_value, _exp); }

    // A copy of n whose exponent has been raised in steps of 3 (mantissa / 1000 per step)
    // until it reaches exp; unchanged when it is already there. Not normalised; overshoots
    // when the difference is not a multiple of 3.
    static IdleNumber RaiseToExp(const IdleNumber& n, int exp);

    // "K", "M", "B", "T" for 0..3, then two letters "AA" (4) .. "ZZ" (679). Past "ZZ" the
    // letters go on, three of them ("AAA" is 680) and then more, up to seven, so that every
    // number's display form reads back. The suffix for th stands for 10^(3 * (th + 1)).
    static std::string GetSuffixForThousands(int th);
    // Reads the display form (and plain decimal numbers). Throws FormatError "Input string
    // was not in a correct format" for an unknown suffix, std::out_of_range for empty text and
    // std::invalid_argument for a number part that is not a number.
    static IdleNumber FromString(std::string_view s);

    // Three significant digits and a thousands suffix: 5.00, 12.5, 999, 1.23K, 2.00AA. Always
    // '.' as decimal point, whatever the locale. FromString reads it back within its
    // rounding, except at the very top of the range: a number within that rounding of the
    // largest there is (about 10^2147483667) shows as "1000BHFKNZR", which reads as +Infinity.
    std::string GetAsString() const;
    void AppendAsString(std::string& out) const;
    std::string ToString() const { return GetAsString(); }

    std::int32_t GetHashCode() const { return _id; }
    bool Equals(const IdleNumber& other) const { return _id == other._id; }

    // --- Arithmetic ---

    // Both aligned to the larger exponent E (mantissa * 10^(own exponent - E)), then added.
    friend IdleNumber operator+(const IdleNumber& x, const IdleNumber& y) {
        const int e = x._exp > y._exp ? x._exp : y._exp;
        return IdleNumber(x._value * Scale(x._exp, e) + y._value * Scale(y._exp, e), e);
    }
    friend IdleNumber operator-(const IdleNumber& x, const IdleNumber& y) {
        const int e = x._exp > y._exp ? x._exp : y._exp;
        return IdleNumber(x._value * Scale(x._exp, e) - y._value * Scale(y._exp, e), e);
    }
    friend IdleNumber operator+(const IdleNumber& x, double f) {
        return IdleNumber(x._value + f / idlenumber_detail::PowerOfTen(x._exp), x._exp);
    }
    friend IdleNumber operator+(const IdleNumber& x, int i) { return x + static_cast<double>(i); }
    friend IdleNumber operator-(const IdleNumber& x, double f) {
        return IdleNumber(x._value - f / idlenumber_detail::PowerOfTen(x._exp), x._exp);
    }
    friend IdleNumber operator-(const IdleNumber& x, int i) { return x - static_cast<double>(i); }

    friend IdleNumber operator*(const IdleNumber& x, double f) {
        return IdleNumber(x._value * f, x._exp);
    }
    friend IdleNumber operator*(const IdleNumber& x, int i) { return x * static_cast<double>(i); }
    // Normalised with x's exponent, and only then is y's exponent added: the product need not
    // be in normal form.
    friend IdleNumber operator*(const IdleNumber& x, const IdleNumber& y) {
        double value = y._value * x._value;
        std::int32_t exp = x._exp;
        Resolve(value, exp);
        return Saturated(value, static_cast<std::int64_t>(exp) + y._exp);
    }

    friend IdleNumber operator/(const IdleNumber& x, double f) {
        return IdleNumber(x._value * (1.0 / f), x._exp);
    }
    friend IdleNumber operator/(const IdleNumber& x, int i) { return x / static_cast<double>(i); }
    // As the product: normalised first, then y's exponent subtracted (it may go negative).
    friend IdleNumber operator/(const IdleNumber& x, const IdleNumber& y) {
        double value = (1.0 / y._value) * x._value;
        std::int32_t exp = x._exp;
        Resolve(value, exp);
        return Saturated(value, static_cast<std::int64_t>(exp) - y._exp);
    }

    // --- Comparisons ---
    // Ordering aligns both to the larger exponent with RaiseToExp and compares exponents, then
    // mantissas. A plain number on the right is first made a big number with exponent 0. x >= y
    // is !(x < y) and x <= y is !(x > y), NaN included.

    friend bool operator>(const IdleNumber& x, const IdleNumber& y) {
        return Compare(x._value, x._exp, y._value, y._exp) == Order::Greater;
    }
    friend bool operator<(const IdleNumber& x, const IdleNumber& y) {
        return Compare(x._value, x._exp, y._value, y._exp) == Order::Less;
    }
    friend bool operator>=(const IdleNumber& x, const IdleNumber& y) { return !(x < y); }
    friend bool operator<=(const IdleNumber& x, const IdleNumber& y) { return !(x > y); }
    friend bool operator>(const IdleNumber& x, double f) {
        return CompareWithPlain(x, f) == Order::Greater;
    }
    friend bool operator<(const IdleNumber& x, double f) {
        return CompareWithPlain(x, f) == Order::Less;
    }
    friend bool operator>=(const IdleNumber& x, double f) { return !(x < f); }
    friend bool operator<=(const IdleNumber& x, double f) { return !(x > f); }
    friend bool operator>(const IdleNumber& x, int i) { return x > static_cast<double>(i); }
    friend bool operator<(const IdleNumber& x, int i) { return x < static_cast<double>(i); }
    friend bool operator>=(const IdleNumber& x, int i) { return !(x < i); }
    friend bool operator<=(const IdleNumber& x, int i) { return !(x > i); }

    // Equal exponents and mantissas closer than the smallest positive double: exact equality of
    // finite mantissas, no alignment. Infinite mantissas are never equal (their difference is
    // NaN).
    friend bool operator==(const IdleNumber& x, const IdleNumber& y) {
        return SameNumber(x._value, x._exp, y._value, y._exp);
    }
    friend bool operator==(const IdleNumber& x, double f) {
        double m = f;
        std::int32_t e = 0;
        Resolve(m, e);
        return SameNumber(x._value, x._exp, m, e);
    }
    friend bool operator==(const IdleNumber& x, int i) { return x == static_cast<double>(i); }

private:
    enum class Order { Less, Equal, Greater, Unordered };

    // Takes mantissa and exponent as they are, without normalising.
    struct AsHeld {};
    IdleNumber(AsHeld, double value, std::int32_t exp) : _value(value), _exp(exp), _id(NextId()) {}

    // Normalises in registers and stores once.
    void Store(double value, std::int32_t exp) {
        Resolve(value, exp);
        _value = value;
        _exp = exp;
    }

    static std::int32_t NextId() {
        // Relaxed load and store rather than an increment: the game is single-threaded, and
        // this keeps an identity as cheap as a plain counter while staying free of data races.
        const std::uint32_t id = _lastId.load(std::memory_order_relaxed) + 1u;
        _lastId.store(id, std::memory_order_relaxed);
        return static_cast<std::int32_t>(id);
    }

    // 10^(own - larger) for aligning a mantissa to the larger exponent.
    static double Scale(int own, int larger) {
        return idlenumber_detail::NegativePowerOfTen(static_cast<std::int64_t>(larger) - own);
    }

    // The exponent is worked out in 64 bits: one that leaves the 32-bit range saturates the
    // number to an infinity of the mantissa's sign (above) or to zero (below), with exponent 0.
    // (Out of line and by value: the operators stay as fast as with a plain 32-bit sum.)
    static IdleNumber Saturated(double value, std::int64_t exp) {
        if (exp != static_cast<std::int32_t>(exp)) [[unlikely]] {
            return BeyondTheExponents(value, exp);
        }
        return IdleNumber(AsHeld{}, value, static_cast<std::int32_t>(exp));
    }
    static IdleNumber BeyondTheExponents(double value, std::int64_t exp);

    // The two loops of ApplyResolution, in constant time. On a finite mantissa the first runs
    // at most about a hundred times, and on a positive one the second at most about a hundred
    // and twenty. A zero or negative mantissa (which the second loop turns into 0 or
    // -Infinity and then only lowers the exponent) takes the exponent's last value in one
    // step. Only a positive infinity skips both loops (the first would never end on it); NaN
    // leaves both at once. An exponent that would pass the largest saturates the number to
    // +Infinity with exponent 0.
    static void Resolve(double& value, std::int32_t& exp) {
        constexpr double limit = 1e18;
        if (value > limit && value < 9.9e20 && exp > -3 && RoundTripIsExact(value)) {
            return;  // the loops would divide by 1000 once and multiply back to the same value
        }
        if (value == std::numeric_limits<double>::infinity()) {
            return;
        }
        std::int64_t wide = exp;
        while (value > limit) {
            value /= 1000.0;
            wide += 3;
        }
        if (!(value > 0.0) && wide > 0) {
            // The second loop keeps a zero at zero and takes a negative mantissa to -Infinity
            // within about two hundred steps; from then on a step only lowers the exponent.
            while (value < limit && wide > 0 && value != 0.0 && !std::isinf(value)) {
                value *= 1000.0;
                wide -= 3;
            }
            if (value < limit && wide > 0) {
                wide -= 3 * ((wide + 2) / 3);
            }
        }
        while (value < limit && wide > 0) {
            value *= 1000.0;
            wide -= 3;
        }
        if (wide > std::numeric_limits<std::int32_t>::max()) {
            value = std::numeric_limits<double>::infinity();  // only a positive mantissa grows
            wide = 0;
        }
        exp = static_cast<std::int32_t>(wide);
    }

    // True when v * (1/1000) * 1000, each step rounded, gives v back, for v in (1e18, 1e21):
    // when v's significand is below 1000's (1.953125), the quotient lies in the binade 2^10
    // below, so the product is off by at most 1000 half-ulps of the quotient, which is less than
    // half an ulp of v. An exact power of two is left out, as the spacing below it is finer.
    static bool RoundTripIsExact(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        return fraction != 0 && fraction < 0xF3F0000000000ull;  // significand < 1.95288
    }

    static bool SameNumber(double xm, int xe, double ym, int ye) {
        return xe == ye && std::abs(xm - ym) < std::numeric_limits<double>::denorm_min();
    }

    static Order MantissaOrder(double a, double b) {
        if (a > b) {
            return Order::Greater;
        }
        if (a < b) {
            return Order::Less;
        }
        return a == b ? Order::Equal : Order::Unordered;
    }

    // Order of a against the mantissa v after `steps` divisions by 1000, as RaiseToExp computes
    // it. Each rounded division keeps the sign and never grows the magnitude, so once a lies
    // outside [0, v] (or [v, 0]) the rest of the chain cannot change the answer; that is
    // usually after one step, however far apart the exponents are. 0 and infinity stay
    // themselves under division.
    static Order OrderAgainstRaised(double a, double v, std::int64_t steps) {
        if (std::isnan(a) || std::isnan(v)) {
            return Order::Unordered;
        }
        for (; steps > 0; --steps) {
            if (v >= 0) {
                if (a > v) {
                    return Order::Greater;
                }
                if (a < 0) {
                    return Order::Less;
                }
            } else {
                if (a < v) {
                    return Order::Less;
                }
                if (a > 0) {
                    return Order::Greater;
                }
            }
            if (v == 0 || std::isinf(v)) {
                break;
            }
            v /= 1000.0;
        }
        return MantissaOrder(a, v);
    }

    // The outcome of aligning both with RaiseToExp to the larger exponent and comparing.
    static Order Compare(double xm, int xe, double ym, int ye) {
        if (xe == ye) {
            return MantissaOrder(xm, ym);
        }
        // The usual case, settled without dividing: exponents a multiple of 3 apart, the higher
        // side's mantissa above 10^18 and the other side's in [0, 10^21), which one division
        // by 1000 already brings to 10^18 or less.
        const bool xHigher = xe > ye;
        const double higher = xHigher ? xm : ym;
        const double lower = xHigher ? ym : xm;
        const std::int64_t apart =
            xHigher ? static_cast<std::int64_t>(xe) - ye : static_cast<std::int64_t>(ye) - xe;
        if (apart % 3 == 0 && higher > 1e18 && lower >= 0 && lower < 1e21) {
            return xHigher ? Order::Greater : Order::Less;
        }
        if (xe > ye) {
            const std::int64_t steps = (static_cast<std::int64_t>(xe) - ye + 2) / 3;
            if (ye + 3 * steps > xe) {
                return Order::Less;  // y's exponent overshoots x's
            }
            return OrderAgainstRaised(xm, ym, steps);
        }
        const std::int64_t steps = (static_cast<std::int64_t>(ye) - xe + 2) / 3;
        if (xe + 3 * steps > ye) {
            return Order::Greater;
        }
        switch (OrderAgainstRaised(ym, xm, steps)) {
            case Order::Greater:
                return Order::Less;
            case Order::Less:
                return Order::Greater;
            case Order::Equal:
                return Order::Equal;
            case Order::Unordered:
                break;
        }
        return Order::Unordered;
    }

    static Order CompareWithPlain(const IdleNumber& x, double f) {
        std::int32_t e = 0;
        Resolve(f, e);
        return Compare(x._value, x._exp, f, e);
    }

    double _value;
    std::int32_t _exp;
    std::int32_t _id;

    inline static std::atomic<std::uint32_t> _lastId{0};
};

}  // namespace game
