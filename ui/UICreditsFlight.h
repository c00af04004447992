#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Credits or gold won in one go (a drone, a bonus video, an achievement, the vault, the
// welcome-back Collect) fly as a handful of coins from where they were won to their counter
// in the status plate, and the counter swells as they land. Coins are a fixed pool of
// images on a full-screen layer of the HUD; a new burst restarts them. Only the look
// changes: the counters show the new amounts at once, the coins take no touches and move
// by the frame's time, so a long frame lands them. One per scene.
class UICreditsFlight : public engine::Component {
public:
    static constexpr std::size_t CoinCount = 8;
    static constexpr float FlightSeconds = 0.65f;
    static constexpr float Stagger = 0.05f;  // between two coins' starts
    static constexpr float SwellSeconds = 0.3f;
    static constexpr float Swell = 0.18f;  // how much bigger the counter grows at most

    // The coins, children of `layer` (stretched over the screen); hidden while idle.
    engine::Ref<engine::RectTransform> layer;
    std::array<engine::Ref<engine::Image>, CoinCount> coins;
    // The counters the coins fly to, and the parts that swell.
    engine::Ref<engine::RectTransform> creditsCounter;
    engine::Ref<engine::RectTransform> goldCounter;
    glm::vec4 creditsColour{1.0f};
    glm::vec4 goldColour{1.0f};

    static UICreditsFlight* instance() { return _instance; }

    // Coins from `fromScreen` (pixels, origin lower-left) to the credits or gold counter.
    void Launch(glm::vec2 fromScreen, bool gold);
    bool flying() const { return _age >= 0.0f; }

    ~UICreditsFlight() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish();

    float _age = -1.0f;  // seconds since the launch; negative: idle
    bool _gold = false;
    glm::vec2 _from{0.0f};
    glm::vec2 _to{0.0f};
    engine::Ref<engine::RectTransform> _swelling;
    static inline UICreditsFlight* _instance = nullptr;
};

}  // namespace game
