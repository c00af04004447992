#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/services/AdPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

// The local ad service's video in the interface: an overlay over the whole screen with a
// countdown and a close button. Watched until the countdown ends, the video counts as
// seen to its end; closed before, it does not. While it is enabled it is the local ad
// service's presenter. The countdown runs in real time (a slowed game does not stretch
// the video).
//
// It sits on an object that stays active; `overlay` is the part that shows and hides.
// Destroyed or disabled in the middle of a video, it reports the video closed, so the ad
// service is never left waiting.
class AdOverlay : public Component, public AdPresenter {
public:
    Ref<GameObject> overlay;
    Ref<Text> countdownText;
    // The close button, bound by the scene to ClosePressed (read by scripted players).
    Ref<Button> closeButton;

    // The countdown's text for whole seconds left.
    static std::string CountdownText(int secondsLeft);

    // Bound to the close button.
    void ClosePressed();
    bool showing() const { return static_cast<bool>(_finished); }
    float secondsLeft() const { return _secondsLeft; }

    void Present(const Video& video, std::function<void(Outcome)> finished) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Finish(Outcome outcome);

    std::function<void(Outcome)> _finished;
    float _secondsLeft = 0.0f;
};

}  // namespace engine
