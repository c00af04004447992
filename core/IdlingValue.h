#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/IdleNumber.h"

namespace game {

// A big number that changes linearly with the scene clock: it stores its value at an instant
// (the epoch) and a rate per second, and computes the current value when asked, clamped to an
// optional capacity. Offline progress is applied by moving the epoch into the past.
//
// The numbers given to it are copied in (they are values, so nobody else can change them).
// The current value is computed at most once per frame: every read within a frame returns a
// reference to the same cached number, or to the stored capacity itself while capped. The
// reference stays valid as long as this object does, but its value follows the object: copy
// it to keep a reading.
class IdlingValue {
public:
    IdlingValue();
    explicit IdlingValue(const IdleNumber& value);
    IdlingValue(const IdleNumber& value, const IdleNumber& rateOfChange);
    IdlingValue(const IdleNumber& value, const IdleNumber& rateOfChange,
                const IdleNumber& capacity);

    const IdleNumber& current() const;
    // Re-bases: the epoch becomes now and the value at it the given number.
    void setCurrent(const IdleNumber& value);
    operator const IdleNumber&() const { return current(); }

    const IdleNumber& rateOfChange() const { return _rateOfChange; }
    // Re-bases at the current value first, so the value is continuous across the change.
    void setRateOfChange(const IdleNumber& rate);

    const std::optional<IdleNumber>& capacity() const { return _capacity; }
    // None or a negative number removes the bound.
    void setCapacity(const std::optional<IdleNumber>& capacity);

    // Moves the epoch `seconds` into the past, as if that much time had passed at the rate.
    void FastForward(double seconds);

    std::string ToString() const { return current().GetAsString(); }

private:
    void Invalidate() { _cachedFrame = -1; }

    IdleNumber _valueAtEpoch;
    IdleNumber _rateOfChange;
    std::optional<IdleNumber> _capacity;
    double _epoch;
    mutable IdleNumber _cachedCurrent;
    mutable std::int32_t _cachedFrame = -1;
    // The cached reading is the capacity itself rather than _cachedCurrent.
    mutable bool _cachedAtCapacity = false;
};

}  // namespace game
