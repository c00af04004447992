#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The small "+value" that rises over a factory when a worker arrives there: a fixed pool of
// world texts, so at most Capacity show at once (an arrival with every one in use, or within
// Spacing seconds of the last one over the same factory, shows nothing, so texts never
// stack on each other) and nothing is made or destroyed while playing. It only changes the look,
// and moves by the frame's time, so a long frame plays a text to its end. One per scene.
class EarningsPopUps : public engine::Component {
public:
    static constexpr std::size_t Capacity = 8;
    // Seconds a text shows; world units it rises in that time; how high over the factory's
    // foot it starts.
    static constexpr float Seconds = 1.5f;
    static constexpr float Rise = 5.0f;
    static constexpr float Spacing = 1.0f;
    static constexpr float StartHeight = 7.0f;

    // The pool's texts (children made by the scene), each hidden while idle.
    std::array<engine::Ref<engine::WorldText>, Capacity> texts;

    static EarningsPopUps* instance() { return _instance; }

    // Shows `text` rising from above `foot`; false when every text is in use.
    bool Show(glm::vec3 foot, std::string text);
    // Texts showing now.
    std::size_t showing() const;

    ~EarningsPopUps() override;
    void Awake() override;
    // Only the look: a scene nobody draws (the simulator's) switches it off; its texts then
    // stay taken once shown, so the factories stop formatting new ones.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        float age = -1.0f;  // negative: idle
        glm::vec3 start{0.0f};
    };
    std::array<Slot, Capacity> _slots{};
    glm::vec4 _colour{1.0f};
    static inline EarningsPopUps* _instance = nullptr;
};

}  // namespace game
