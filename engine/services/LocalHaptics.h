#pragma once

#include <functional>
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

// Haptics through a backend hook: every pulse is recorded (pulses(), for tests) and handed
// to `backend` when one is installed. The window installs a backend that plays PulseOf()
// on a rumble device where SDL has one; a headless run has none, and the pulse is only
// recorded.
class LocalHaptics final : public Haptics {
public:
    using Backend = std::function<void(HapticPattern, HapticPulse)>;

    void SetBackend(Backend backend) { _backend = std::move(backend); }

    void Play(HapticPattern pattern, bool /*vibrationFallback*/) override {
        _pulses.push_back(pattern);
        if (_backend) {
            _backend(pattern, PulseOf(pattern));
        }
    }

    const std::vector<HapticPattern>& pulses() const { return _pulses; }
    int Count(HapticPattern pattern) const {
        int count = 0;
        for (HapticPattern played : _pulses) {
            count += played == pattern ? 1 : 0;
        }
        return count;
    }

private:
    Backend _backend;
    std::vector<HapticPattern> _pulses;
};

}  // namespace engine
