/*
 * Moves a fixed set of coin images from a screen point to a counter and makes that counter swell
 * as they land. Launch ends any burst still running and records both end points in the layer's
 * coordinates; Update then works out positions and scales from _age, until Finish puts everything
 * back to idle.
 */
#include "ui/UICreditsFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace game {

namespace {

glm::vec2 Middle(const engine::RectTransform& rect) {
    const engine::PixelRect box = rect.screenRect();
    return {box.x + box.width * 0.5f, box.y + box.height * 0.5f};
}

}  // namespace

UICreditsFlight::~UICreditsFlight() {
    // A newer instance may already hold the slot, so only the current holder clears it.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void UICreditsFlight::Awake() {
    _instance = this;
    for (const auto& coin : coins) {
        if (coin) {
            coin->gameObject().SetActive(false);
        }
    }
}

void UICreditsFlight::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void UICreditsFlight::Launch(glm::vec2 fromScreen, bool gold) {
    engine::RectTransform* target = gold ? goldCounter.get() : creditsCounter.get();
    if (!layer || !target) {
        return;
    }
    // Must come before the new values are stored: Finish resets _age and _swelling, and returns a
    // counter left mid-swell to scale 1.
    Finish();
    _gold = gold;
    _from = layer->ScreenToLocalPoint(fromScreen);
    _to = layer->ScreenToLocalPoint(Middle(*target));
    _swelling = target;
    _age = 0.0f;
    for (const auto& coin : coins) {
        if (coin) {
            coin->setSprite(gold ? "gold" : "credits");
            coin->setColour(gold ? goldColour : creditsColour);
        }
    }
}

void UICreditsFlight::Finish() {
    _age = -1.0f;
    for (const auto& coin : coins) {
        if (coin) {
            coin->gameObject().SetActive(false);
        }
    }
    if (_swelling) {
        _swelling->setLocalScale(glm::vec3(1.0f));
    }
    _swelling = {};
}

void UICreditsFlight::Update() {
    if (_age < 0.0f) {
        return;
    }
    _age += engine::Time::deltaTime();
    // Coin 7 starts 0.35 s late and lands at 1.0 s; the burst ends at 1.3 s.
    const float lastLanding = FlightSeconds + Stagger * static_cast<float>(CoinCount - 1);
    if (_age >= lastLanding + SwellSeconds) {
        Finish();
        return;
    }
    // Each coin bows out sideways on its way, alternately left and right, and speeds up.
    const glm::vec2 along = _to - _from;
    // Perpendicular to the path. A path of one unit or less gets no bow, since normalizing a zero
    // vector gives NaN.
    const glm::vec2 side =
        glm::length(along) > 1.0f ? glm::normalize(glm::vec2(-along.y, along.x)) : glm::vec2(0.0f);
    for (std::size_t i = 0; i < CoinCount; ++i) {
        engine::Image* coin = coins[i].get();
        if (!coin) {
            continue;
        }
        // This coin's own progress: at _age 0.3, coin 2 is at 0.2 / 0.65, about 0.31, while coin 7
        // is still negative and stays hidden.
        const float t = (_age - Stagger * static_cast<float>(i)) / FlightSeconds;
        const bool inFlight = t >= 0.0f && t < 1.0f;
        if (coin->gameObject().activeSelf() != inFlight) {
            coin->gameObject().SetActive(inFlight);
        }
        if (!inFlight) {
            continue;
        }
        const float eased = t * t;
        const float bow = std::sin(t * 3.14159265f) * (i % 2 == 0 ? 1.0f : -1.0f) *
                          (60.0f + 20.0f * static_cast<float>(i));
        auto& rect = static_cast<engine::RectTransform&>(coin->transform());
        rect.setAnchoredPosition(_from + along * eased + side * bow);
        const float size = 1.0f - 0.35f * t;
        rect.setLocalScale(glm::vec3(size, size, 1.0f));
    }
    // The counter swells from the first landing to the last and settles after.
    if (_swelling) {
        const float since = _age - FlightSeconds;
        float swell = 0.0f;
        if (since > 0.0f) {
            // The half sine spans 0.65 s, from the first landing to the end of the burst, and
            // peaks at 1.18 times the size around 0.975 s.
            const float span = lastLanding - FlightSeconds + SwellSeconds;
            swell = Swell * std::sin(std::min(since / span, 1.0f) * 3.14159265f);
        }
        _swelling->setLocalScale(glm::vec3(1.0f + swell, 1.0f + swell, 1.0f));
    }
}

}  // namespace game
