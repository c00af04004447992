/*
 * Derives a big number from the time since its epoch on the first read in a frame and hands out
 * references to the stored result after that. The cached frame number decides whether that result
 * still holds, and a flag tells whether the reading is _cachedCurrent or the capacity. Changes to
 * the rate, the bound or the epoch drop the cached reading, while setCurrent() replaces it.
 */
#include "core/IdlingValue.h"

#include "engine/time/Time.h"

namespace game {

using engine::Time;

IdlingValue::IdlingValue() : IdlingValue(IdleNumber(0), IdleNumber(0)) {}

IdlingValue::IdlingValue(const IdleNumber& value) : IdlingValue(value, IdleNumber(0)) {}

IdlingValue::IdlingValue(const IdleNumber& value, const IdleNumber& rateOfChange)
    : _valueAtEpoch(value), _rateOfChange(rateOfChange), _epoch(Time::time()) {}

IdlingValue::IdlingValue(const IdleNumber& value, const IdleNumber& rateOfChange,
                         const IdleNumber& capacity)
    : _valueAtEpoch(value),
      _rateOfChange(rateOfChange),
      _capacity(capacity),
      _epoch(Time::time()) {}

const IdleNumber& IdlingValue::current() const {
    const int frame = Time::frameCount();
    if (frame == _cachedFrame) {
        return _cachedAtCapacity ? *_capacity : _cachedCurrent;
    }
    _cachedCurrent = _valueAtEpoch + _rateOfChange * (Time::time() - _epoch);
    // Only a flag is kept when the bound applies, so the capacity is not copied; an empty optional
    // means no bound and is tested before it is dereferenced.
    _cachedAtCapacity = _capacity && _cachedCurrent > *_capacity;
    _cachedFrame = frame;
    return _cachedAtCapacity ? *_capacity : _cachedCurrent;
}

void IdlingValue::setCurrent(const IdleNumber& value) {
    _epoch = Time::time();
    _valueAtEpoch = value;
    _cachedCurrent = value;
    _cachedAtCapacity = false;
    _cachedFrame = Time::frameCount();
}

void IdlingValue::setRateOfChange(const IdleNumber& rate) {
    // Copied before the cache is touched: current() may hand back the capacity itself.
    const IdleNumber now = current();
    _valueAtEpoch = now;
    _epoch = Time::time();
    _rateOfChange = rate;
    Invalidate();
}

void IdlingValue::setCapacity(const std::optional<IdleNumber>& capacity) {
    if (!capacity || *capacity < 0) {
        _capacity.reset();
    } else {
        _capacity = *capacity;
    }
    Invalidate();
}

void IdlingValue::FastForward(double seconds) {
    _epoch -= seconds;
    Invalidate();
}

}  // namespace game
