#pragma once

#include <functional>

namespace engine {

enum class HapticPattern { Light, Medium, Heavy };

// The haptics package: one pulse per call. With the fallback off, a device that has no
// haptic engine gives nothing rather than a plain vibration.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticPattern pattern, bool vibrationFallback) = 0;
};

// What one pulse is on a rumble motor: strength 0 to 1 and length in milliseconds. The
// window's rumble backend plays these.
struct HapticPulse {
    float strength;
    int milliseconds;
};
HapticPulse PulseOf(HapticPattern pattern);

}  // namespace engine
