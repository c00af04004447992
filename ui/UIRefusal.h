#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// Says why a control cannot act when it is pressed anyway: on a press of the greyed
// control on its object, `shaken` (a part of the control that takes no touches, such as
// its label) shakes for a moment and `message` shows `reason` ("Not enough credits"), then
// fades. A press on a control that can act does nothing here. Only the look changes, on
// its own clock.
class UIRefusal : public engine::Component, public engine::PointerDownHandler {
public:
    static constexpr float ShakeSeconds = 0.35f;
    static constexpr float ShakeDistance = 14.0f;  // canvas units either way
    static constexpr float MessageSeconds = 1.6f;

    engine::Ref<engine::RectTransform> shaken;
    engine::Ref<engine::Text> message;
    // What shows and hides with the message (its plate); the message's own object if none.
    engine::Ref<engine::GameObject> messageRoot;
    std::string reason = "Not enough credits";

    bool refusing() const { return _age >= 0.0f; }

    void Awake() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;

private:
    void Settle();
    void ShowMessage(bool shown);

    float _age = -1.0f;
    glm::vec2 _rest{0.0f};
    bool _restKnown = false;
    glm::vec4 _messageColour{1.0f};
};

}  // namespace game
