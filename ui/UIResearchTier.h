#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The header of one research tier in the research panel: "Research Tier N", its picture and
// reward line, tinted grey until every project of the tier is complete and white after.
// While enabled it follows OnResearchItemComplete.
class UIResearchTier : public engine::Component {
public:
    // --- Set in the template ---
    engine::Ref<engine::Text> tierText;
    // The reward line; its words are template content.
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> tierImage;
    glm::vec4 incompleteColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 completeColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Shows tier `tier` (0 is "Research Tier 1") with its picture (empty: none).
    void Populate(int tier, const std::string& tierSprite);
    // Tints the reward line and the picture by the tier's completion.
    void UpdateUI();

    std::int32_t tier() const { return _tier; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::int32_t _tier = 0;
};

}  // namespace game
