#pragma once

#include "engine/ui/Image.h"

namespace engine {

// An image with rounded corners that can be shown partly filled, as progress bars and
// timers are: fillAmount is the filled share, always in [0, 1] (1, full, by default).
class RoundedImage : public Image {
public:
    float fillAmount() const { return _fillAmount; }
    // Values outside [0, 1] are clamped (an overshooting ease stays full); a NaN is
    // refused with an error and leaves the fill as it was.
    void setFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

}  // namespace engine
