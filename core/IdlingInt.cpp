/*
 * Computes an integer that grows or shrinks with the clock from the value at an epoch, a rate and
 * an optional bound, rather than ticking it. Reads go through current(), which keeps its result
 * for the frame. Every mutator must therefore either refill that cached reading or call
 * Invalidate(), or later reads in the same frame would show the old state.
 */
#include "core/IdlingInt.h"

#include <charconv>
#include <cmath>

#include "engine/time/Time.h"

namespace game {

using engine::Time;

namespace {

// Truncation toward zero that saturates instead of overflowing. NaN (an infinite rate at
// its own epoch) has no reading and falls back to the value at the epoch.
std::int64_t Truncate(double v, std::int64_t fallback) {
    if (std::isnan(v)) {
        return fallback;
    }
    // 2^63 is an exact double while INT64_MAX is not, so the test is against 2^63 itself; casting
    // a number outside the range would be undefined.
    if (v >= 9223372036854775808.0) {
        return INT64_MAX;
    }
    if (v <= -9223372036854775808.0) {
        return INT64_MIN;
    }
    return static_cast<std::int64_t>(v);
}

}  // namespace

IdlingInt::IdlingInt(std::int64_t value, double rateOfChange, std::int64_t capacity)
    : _valueAtEpoch(value),
      _rateOfChange(rateOfChange),
      _capacity(capacity < 0 ? -1 : capacity),
      _epoch(Time::time()) {}

std::int64_t IdlingInt::current() const {
    const int frame = Time::frameCount();
    if (frame == _cachedFrame) {
        return _cachedCurrent;
    }
    double v = (Time::time() - _epoch) * _rateOfChange + static_cast<double>(_valueAtEpoch);
    if (_capacity >= 0 && v > static_cast<double>(_capacity)) {
        v = static_cast<double>(_capacity);
    }
    _cachedCurrent = Truncate(v, _valueAtEpoch);
    _cachedFrame = frame;
    return _cachedCurrent;
}

void IdlingInt::setCurrent(std::int64_t value) {
    _epoch = Time::time();
    _valueAtEpoch = value;
    _cachedCurrent = value;
    _cachedFrame = Time::frameCount();
}

void IdlingInt::setRateOfChange(double rate) {
    // Read while the old epoch and rate are still in place; moving the epoch first would lose what
    // accrued since then.
    _valueAtEpoch = current();
    _epoch = Time::time();
    _rateOfChange = rate;
    Invalidate();
}

void IdlingInt::setCapacity(std::int64_t capacity) {
    _capacity = capacity < 0 ? -1 : capacity;
    Invalidate();
}

void IdlingInt::FastForward(double seconds) {
    _epoch -= seconds;
    Invalidate();
}

IdlingInt& IdlingInt::operator++() {
    ++_valueAtEpoch;
    Invalidate();
    return *this;
}

std::int64_t IdlingInt::operator++(int) {
    const std::int64_t before = current();
    ++*this;
    return before;
}

std::string IdlingInt::ToString() const {
    // The longest reading, INT64_MIN, takes 20 characters. to_chars writes no terminator, so
    // result.ptr marks the end.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, current());
    return std::string(buffer, result.ptr);
}

}  // namespace game
