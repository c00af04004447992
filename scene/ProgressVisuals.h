#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

class AsteroidRotator;
class CosmeticValueUnlock;
class CrateUnlocker;
class EarthProgress;
class FactoryPanels;
class IdleManager;
class MunitionImageSelection;
class ResearchTierUnlocker;
class SpinAnimation;

// The world's answer to progress: the planet on its stand whose growth follows the progress
// towards the next munition, the asteroids tumbling around it in the skin of the current
// munition, the stack of munition crates at the exporter's dock, the cosmetics that appear at
// their thresholds, the radar masts of completed research tiers, the spinners, and the
// munitions panel's pictures of the current and the next munition. Every piece is looks and
// listeners only: nothing here collides or blocks the workers' paths.
class ProgressVisuals {
public:
    // Where the planet's stand is, behind the factories on the left; the planet floats above.
    // The planet's growth state, scrubbed to the progress.
    static constexpr const char* PlanetGrowState = "anim_earth_grow";
    static constexpr glm::vec3 PlanetStand{-9.0f, 0.0f, 38.0f};
    static constexpr float PlanetHeight = 6.5f;
    static constexpr float PlanetRadius = 5.0f;
    static constexpr int AsteroidCount = 7;
    // The crates at the dock: columns x rows x layers, filled bottom layer first.
    static constexpr int CrateColumns = 3;
    static constexpr int CrateRows = 2;
    static constexpr int CrateLayers = 2;

    engine::Ref<EarthProgress> planet;
    std::vector<engine::Ref<AsteroidRotator>> asteroids;
    engine::Ref<CrateUnlocker> crates;
    std::vector<engine::Ref<CosmeticValueUnlock>> cosmetics;  // in rising threshold
    engine::Ref<ResearchTierUnlocker> researchMasts;
    std::vector<engine::Ref<SpinAnimation>> spinners;
    // The current munition's picture, then the next one's (offset 1).
    std::vector<engine::Ref<MunitionImageSelection>> munitionPictures;

    // Builds it all under an open construction scope and gives the central game state the
    // asteroid renderers and their materials (one per skin, cycled by munition level).
    static ProgressVisuals Build(engine::Scene& scene, IdleManager& manager,
                                 const FactoryPanels& panels);

    // The planet's animator description: one frozen state, "anim_earth_grow", from the bare
    // planet (0) to the grown one (1).
    static std::shared_ptr<const engine::AnimatorController> PlanetController();
    // The asteroid skins' material names ("asteroid-0" ...), each with its colour.
    static std::vector<std::string> AsteroidMaterials();
};

// The planet's growth animation as a look: while the animator on its object plays the
// growth state, the planet's body (the object's first child) scales from `bareScale` to 1
// with the state's normalised time, and its land (the body's children named LandName) comes
// up patch by patch, patch i of n once the time is above 0 and reaches i / n.
class PlanetGrowth : public engine::Component {
public:
    static constexpr const char* LandName = "Land";

    float bareScale = 0.6f;

    // Only the look: a scene nobody draws (the simulator's) switches it off.
    void Start() override;
    void LateUpdate() override;
    // What LateUpdate last applied; -1 before the first frame.
    float shownGrowth() const { return _shown; }

private:
    glm::vec3 _fullScale{1.0f};
    float _shown = -1.0f;
};

}  // namespace game
