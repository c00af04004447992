// Big-number arithmetic, comparison and text on pools of 1024 values from a fixed seed.
// bench/break_infinity/compare.js builds the same shapes of data with the same generator, so
// the two can be read side by side (bench/compare_break_infinity.sh runs both).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/IdleNumber.h"
#include "core/NumberText.h"

using game::IdleNumber;

namespace {

constexpr std::size_t kPool = 1024;
constexpr std::size_t kMask = kPool - 1;

// mulberry32, written the same way in the node script.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : _state(seed) {}
    double Next() {
        _state += 0x6D2B79F5u;
        std::uint32_t t = (_state ^ (_state >> 15)) * (_state | 1u);
        t = (t + (t ^ (t >> 7)) * (t | 61u)) ^ t;
        return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
    }

private:
    std::uint32_t _state;
};

// m in [1, 1000) times 10^(3 k).
IdleNumber Make(Generator& g, int maxThousands, int baseThousands = 0) {
    const double m = std::pow(10.0, 3 * g.Next());
    const int k = baseThousands + static_cast<int>(g.Next() * maxThousands);
    return IdleNumber(m, 3 * k);
}

// The display form's shape (a mantissa in [1, 1000) and a thousands suffix) with all 17
// significant digits of the mantissa: the same precision as the other library's full text,
// so that the two parsers are timed on texts of equal information.
std::string FullPrecisionText(const IdleNumber& n) {
    double v = n.GetValue();
    int th = n.GetExp() / 3 - 1;
    while (v >= 1000.0) {
        v /= 1000.0;
        ++th;
    }
    const int integerDigits = v >= 100.0 ? 3 : v >= 10.0 ? 2 : 1;
    std::string text;
    game::numbertext::AppendFixed(text, v, 17 - integerDigits);
    if (th >= 0) {
        text += IdleNumber::GetSuffixForThousands(th);
    }
    return text;
}

struct Pools {
    std::vector<IdleNumber> spreadA, spreadB;    // 1e0 .. 1e1500
    std::vector<IdleNumber> closeA, closeB;      // pairs within 15 decades
    std::vector<IdleNumber> smallA, smallB;      // below 1e15
    std::vector<IdleNumber> income;              // 1e0 .. 1e12 per step
    std::vector<double> factors;                 // [1, 2)
    std::vector<IdleNumber> sameExpA, sameExpB;  // equal exponents
    std::vector<std::string> texts;              // display forms of spreadA: 3 digits
    std::vector<std::string> fullTexts;          // spreadA with 17 significant digits

    Pools() {
        Generator g(12345);
        for (std::size_t i = 0; i < kPool; ++i) {
            spreadA.push_back(Make(g, 500));
            spreadB.push_back(Make(g, 500));
            const int base = static_cast<int>(g.Next() * 400);
            closeA.push_back(Make(g, 1, base));
            closeB.push_back(Make(g, 5, base));
            smallA.push_back(IdleNumber(std::pow(10.0, 15 * g.Next())));
            smallB.push_back(IdleNumber(std::pow(10.0, 15 * g.Next())));
            income.push_back(Make(g, 4));
            factors.push_back(1.0 + g.Next());
            const int e = 3 + 3 * static_cast<int>(g.Next() * 499);
            sameExpA.push_back(IdleNumber(std::pow(10.0, 18 + 3 * g.Next()), e));
            sameExpB.push_back(IdleNumber(std::pow(10.0, 18 + 3 * g.Next()), e));
        }
        for (const IdleNumber& n : spreadA) {
            texts.push_back(n.GetAsString());
            fullTexts.push_back(FullPrecisionText(n));
        }
    }
};

const Pools& Data() {
    static const Pools pools;
    return pools;
}

template <typename Op>
void Binary(benchmark::State& state, const std::vector<IdleNumber>& a,
            const std::vector<IdleNumber>& b, Op op) {
    std::size_t i = 0;
    for (auto _ : state) {
        auto r = op(a[i & kMask], b[i & kMask]);
        benchmark::DoNotOptimize(r);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void AddClose(benchmark::State& s) {
    Binary(s, Data().closeA, Data().closeB, [](auto& x, auto& y) { return x + y; });
}
void AddSpread(benchmark::State& s) {
    Binary(s, Data().spreadA, Data().spreadB, [](auto& x, auto& y) { return x + y; });
}
void AddSmall(benchmark::State& s) {
    Binary(s, Data().smallA, Data().smallB, [](auto& x, auto& y) { return x + y; });
}

void IncomeChain(benchmark::State& state) {
    const auto& income = Data().income;
    IdleNumber balance(0);
    std::size_t i = 0;
    for (auto _ : state) {
        balance = balance + income[i & kMask];
        ++i;
    }
    benchmark::DoNotOptimize(balance);
    state.SetItemsProcessed(state.iterations());
}

void MultiplyBig(benchmark::State& s) {
    Binary(s, Data().spreadA, Data().spreadB, [](auto& x, auto& y) { return x * y; });
}

void MultiplyDouble(benchmark::State& state) {
    const auto& a = Data().spreadA;
    const auto& f = Data().factors;
    std::size_t i = 0;
    for (auto _ : state) {
        auto r = a[i & kMask] * f[i & kMask];
        benchmark::DoNotOptimize(r);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void Divide(benchmark::State& s) {
    Binary(s, Data().spreadA, Data().spreadB, [](auto& x, auto& y) { return x / y; });
}
void GreaterSpread(benchmark::State& s) {
    Binary(s, Data().spreadA, Data().spreadB, [](auto& x, auto& y) { return x > y; });
}
void GreaterSameExp(benchmark::State& s) {
    Binary(s, Data().sameExpA, Data().sameExpB, [](auto& x, auto& y) { return x > y; });
}

void Display(benchmark::State& state) {
    const auto& a = Data().spreadA;
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = a[i & kMask].GetAsString();
        benchmark::DoNotOptimize(text);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void ParseTexts(benchmark::State& state, const std::vector<std::string>& texts) {
    std::size_t i = 0;
    for (auto _ : state) {
        IdleNumber n = IdleNumber::FromString(texts[i & kMask]);
        benchmark::DoNotOptimize(n);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// Three significant digits ("1.23AB"), as saved and shown.
void Parse(benchmark::State& state) {
    ParseTexts(state, Data().texts);
}
// Seventeen significant digits ("123.45678901234567AB").
void ParseFull(benchmark::State& state) {
    ParseTexts(state, Data().fullTexts);
}

}  // namespace

BENCHMARK(AddClose);
BENCHMARK(AddSpread);
BENCHMARK(AddSmall);
BENCHMARK(IncomeChain);
BENCHMARK(MultiplyBig);
BENCHMARK(MultiplyDouble);
BENCHMARK(Divide);
BENCHMARK(GreaterSpread);
BENCHMARK(GreaterSameExp);
BENCHMARK(Display);
BENCHMARK(Parse);
BENCHMARK(ParseFull);

BENCHMARK_MAIN();
