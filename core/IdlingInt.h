#pragma once

#include <cstdint>
#include <string>

namespace game {

// A 64-bit count that changes linearly with the scene clock at a rate per second (the workers
// of a factory): value at an epoch plus rate times the time since, clamped to an optional
// capacity and truncated toward zero. Read at most once per frame, like IdlingValue.
class IdlingInt {
public:
    IdlingInt() : IdlingInt(0) {}
    explicit IdlingInt(std::int64_t value) : IdlingInt(value, 0.0) {}
    IdlingInt(std::int64_t value, double rateOfChange) : IdlingInt(value, rateOfChange, -1) {}
    IdlingInt(std::int64_t value, double rateOfChange, std::int64_t capacity);

    std::int64_t current() const;
    // Re-bases: the epoch becomes now and the value at it the given number.
    void setCurrent(std::int64_t value);
    operator std::int64_t() const { return current(); }

    double rateOfChange() const { return _rateOfChange; }
    // Re-bases at the current value first, so the value is continuous across the change.
    void setRateOfChange(double rate);

    // -1 when unbounded.
    std::int64_t capacity() const { return _capacity; }
    // A negative number removes the bound.
    void setCapacity(std::int64_t capacity);

    // Moves the epoch `seconds` into the past, as if that much time had passed at the rate.
    void FastForward(double seconds);

    // Adds one to the value at the epoch of this object; current() is one higher at once.
    IdlingInt& operator++();
    // The same; returns the reading from before.
    std::int64_t operator++(int);

    std::string ToString() const;

private:
    void Invalidate() { _cachedFrame = -1; }

    std::int64_t _valueAtEpoch;
    double _rateOfChange;
    std::int64_t _capacity;
    double _epoch;
    mutable std::int64_t _cachedCurrent = 0;
    mutable std::int32_t _cachedFrame = -1;
};

}  // namespace game
