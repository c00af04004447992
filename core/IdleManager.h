#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Earnings.h"
#include "core/IdleNumber.h"
#include "core/IdlingValue.h"
#include "data/GameDataTables.h"
#include "engine/anim/Animator.h"
#include "engine/event/Event.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"

namespace game {

class DroneRecon;
class Exporter;
class Factory;
class IdleObject;
class Recruitment;
class ResearchItem;
class Reward;
class UIAchievementItem;
class UIBoostItem;
class UIFactoryItem;
class UIMoraleBonus;
class UIOfflineEarnings;
class UIResearchItem;
class UIResearchTier;
class Worker;

// The central game state of the scene: the player's currencies and counters, the five
// balancing tables, the registered world objects, the economy's multipliers and the HUD
// texts. It raises the class-wide events through which panels and world objects learn of
// changes, and runs the start-up sequence and the periodic HUD refresh. One per scene; the
// last one to wake is the instance.
//
// Its operations are split by topic: IdleManager.cpp (start-up, registration, currencies,
// HUD), IdleManager_Rates.cpp (rate recalculation and worker counts), IdleManager_Hiring.cpp,
// IdleManager_Save.cpp (save, restore, offline earnings), IdleManager_Upgrade.cpp
// (munition upgrades) and IdleManager_Drones.cpp (the drone and bonus-video spawners, drone
// kills and the big reward).
//
// The world objects must start before this does (they register in their Start); the scene's
// execution order guarantees it.
class IdleManager : public engine::Component {
public:
    // --- Class-wide events (parameterless; raising one with no listener does nothing) ---
    static inline engine::Event OnUpdateUI;
    static inline engine::Event OnMunitionLevelChange;
    static inline engine::Event OnMoraleChange;
    static inline engine::Event OnEarningsRateChanged;
    static inline engine::Event OnAchievementChanged;
    static inline engine::Event OnResearchItemComplete;

    // The central game state, or nullptr when the scene has none.
    static IdleManager* instance() { return _instance; }

    // --- Game state ---
    // The player's credits, accruing at the earnings rate; none until the start sequence.
    std::optional<IdlingValue> credits;
    int goldCredits = 0;
    // Index of the current row of the munitions table.
    int munitionLevel = 0;
    int dronesKilled = 0;
    // What was paid in and out since the scene began, by source (the simulator's report).
    EarningsLedger earned;
    // Research levels bought over the game's whole life.
    int researchedCounter = 0;
    IdleNumber valuation = IdleNumber(0);
    // The bonus-video offer: credits (and gold -1), or gold (and no credits).
    std::optional<IdleNumber> rvCreditsReward;
    int rvGoldCreditsReward = -1;
    // Product of the factory rate research.
    IdleNumber factoryRateMultiplier = IdleNumber(1);
    // Product of exporter value research, valuation boosts and completed research tiers.
    IdleNumber exporterValueMultiplier = IdleNumber(1);
    // Hires per second while the hire button is held.
    int workersPerSecondWhenHeld = 2;
    // Walking speed factor given to each hired worker.
    float workerWalkSpeed = 1.0f;
    // Base walking speed factor (scene-set).
    float workerSpeed = 0.5f;
    double droneRewardBonus = 1.0;
    // Divisor of factory prices: the product of (1 + bonus) over the factory cost boosts.
    double factoryCostSavings = 1.0;
    // Divisor of research prices: the product of (1 + bonus) over the research cost boosts.
    double researchCostSavings = 1.0;

    // The balancing tables, loaded at start and kept for the life of the scene.
    std::unique_ptr<GameDataResearch> gameDataResearch;
    std::unique_ptr<GameDataFactories> gameDataFactories;
    std::unique_ptr<GameDataBoosts> gameDataBoosts;
    std::unique_ptr<GameDataAchievements> gameDataAchievements;
    std::unique_ptr<GameDataMunitions> gameDataMunitions;
    // Where the start-up gets its tables, for the registered factories' count: the text
    // assets (GameDataTables::Load) when empty. A fuzzer that starts the game thousands of
    // times hands in copies of tables it read once.
    std::function<GameDataTables(int factoryCount)> gameDataSource;

    // Frame number of the last save (one save per frame).
    int savedPlayerStateOnFrame = -1;
    // Registered factories, in registration order.
    std::vector<engine::Ref<Factory>> factories;
    // Index in `factories` of the last factory that received a worker.
    int previousFactoryIndex = 0;
    // The running hold-to-hire routine; empty when none runs.
    engine::RoutineHandle spawnWorkersRoutine;
    // The running bonus-video button spawner; empty when none runs.
    engine::RoutineHandle rvRoutine;

    // --- Scene wiring ---
    engine::Ref<engine::Text> creditsText;
    engine::Ref<engine::Text> creditsRateChangeText;
    engine::Ref<engine::Text> totalWorkersText;
    engine::Ref<engine::Text> goldText;
    // Shown by the HUD refresh while the player's data cannot be written.
    engine::Ref<engine::GameObject> notSavingWarning;
    engine::Ref<UIMoraleBonus> uiMoraleBonus;
    engine::Ref<UIOfflineEarnings> uiOfflineEarningsPanel;
    engine::Ref<engine::RectTransform> researchContentView;
    engine::Ref<engine::RectTransform> factoryContentView;
    // A row of the factories panel, made once per factory under factoryContentView.
    engine::Prefab<UIFactoryItem> factoryItemTemplate;
    engine::Ref<engine::RectTransform> boostContentView;
    engine::Ref<engine::RectTransform> achievementContentView;
    // Recruitment pool fill bar.
    engine::Ref<engine::RoundedImage> workersBar;
    // Hired workers are built from one of these, chosen at random; at least one.
    std::vector<engine::Prefab<Worker>> workerTemplates;
    // Rows of the research, boosts and achievements panels.
    engine::Prefab<UIResearchItem> researchItemTemplate;
    engine::Prefab<UIResearchTier> researchTierTemplate;
    engine::Prefab<UIBoostItem> boostItemTemplate;
    engine::Prefab<UIAchievementItem> achievementItemTemplate;
    // Ground for the big reward.
    std::uint32_t groundPlaneLayerMask = 0;
    // The recon drone, built at its own authored pose; the pop-ups of a drone kill and of
    // the big rewards.
    engine::Prefab<DroneRecon> droneReconTemplate;
    engine::Prefab<Reward> rewardTemplate;
    engine::Prefab<Reward> bigRewardTemplate;
    // Sprite names, one per research tier index.
    std::vector<std::string> tierSprites;
    // The bonus-video offer button.
    engine::Ref<engine::GameObject> rvButtonObject;
    engine::Ref<engine::Animator> munitionUpgradeAnimator;
    // Black fade after a munition upgrade; hidden at start.
    engine::Ref<engine::Image> blackSpaceImage;
    // One material per asteroid look, cycled by munition level.
    std::vector<std::string> asteroidMaterials;
    // The asteroid meshes whose first material is the skin.
    std::vector<engine::Ref<engine::MeshRenderer>> asteroidRenderers;

    ~IdleManager() override;

    void Awake() override;
    void Start() override;
    // Writes a save that was asked for again in a frame that had already saved, and the last
    // good copy of a store read at start once the first frame is on the screen.
    void Update() override;
    void OnDestroy() override;
    // Pausing saves; resuming restores (once the start sequence has run).
    void OnApplicationPause(bool paused) override;
    // Quitting saves.
    void OnApplicationQuit() override;

    // --- Registration and currencies (IdleManager.cpp) ---
    // Files a world object by its exact class: Factory, Recruitment or Exporter; anything
    // else (subclasses included) is ignored.
    void Add(IdleObject& io);
    // Registered tents; the first is the one used everywhere.
    const std::vector<engine::Ref<Recruitment>>& recruiters() const { return _recruiters; }
    const std::vector<engine::Ref<Exporter>>& exporters() const { return _exporters; }
    // The first registered tent, or nullptr.
    Recruitment* recruitment() const;
    // No affordability check, no event, no save: the callers check and save.
    void SpendCredits(const IdleNumber& cost);
    // May go below zero (the caller checks); raises OnUpdateUI, does not save.
    void SpendGoldCredits(int cost);
    void AwardCredits(const IdleNumber& value, EarningSource source = EarningSource::Other);
    // Raises OnUpdateUI and saves.
    void AwardGoldCredits(int value, EarningSource source = EarningSource::Other);
    // Recomputes the project's tier and raises OnResearchItemComplete.
    void ResearchItemCompleted(ResearchItem& item);
    bool IsResearchTierComplete(int tier) const;
    // The sprite of a research tier; empty (no sprite) beyond the array.
    std::string GetTierSprite(int tier) const;
    void AchievementUnlocked();
    void AchievementClaimed();
    // Row `munitionLevel` of the munitions table; std::out_of_range beyond it, and
    // std::logic_error before the tables are loaded.
    const MunitionItem& GetMunitionItem() const;
    IdleNumber CalculateValuation() const { return valuation; }
    // Gives every asteroid renderer the material of the current munition level.
    void SetAsteroidSkin();

    // --- HUD texts (IdleManager.cpp) ---
    void UpdateUICredits();
    void UpdateUITotalWorkers();
    void UpdateUIGold();
    void UpdateUIRecruitmentBar();

    // --- Start-up steps (IdleManager.cpp) ---
    // Loads research, factories, boosts, munitions and achievements, in that order, and
    // checks the factories table against the registered factories (GameDataTables). A
    // faulty table throws and leaves the tables already held unchanged.
    void LoadGameData();
    void PopulateResearchPanel();
    void PopulateBoostsPanel();
    void PopulateAchievementsPanel();
    void PopulateFactoriesPanel();
    // The factories in the order of the factories panel: for each number 0 .. count - 1, the
    // first registered factory with that number; numbers without a factory are skipped.
    std::vector<Factory*> FactoriesInPanelOrder() const;

    // --- Rates and worker counts (IdleManager_Rates.cpp) ---
    // Rebuilds every derived quantity of the economy from the tables, levels and workers,
    // then raises OnEarningsRateChanged and checks achievements.
    void RecalculateRates();
    // Arrived workers over all factories.
    double GetTotalWorkers() const;
    std::int64_t GetWorkersCount() const;
    // Arrived plus walking workers.
    std::int64_t GetWorkersCountIncludingWalking() const;
    // Summed worker capacity of the built factories.
    std::int64_t GetFactoryCapacity() const;

    // --- Hiring (IdleManager_Hiring.cpp) ---
    // Hire button down: hires at once and keeps hiring at workersPerSecondWhenHeld.
    void SpawnWorkersPressed();
    // Hire button up: stops the hold routine.
    void SpawnWorkersReleased();
    // One hire attempt: needs a whole worker in the pool and a factory with room.
    void DoSpawnWorker();
    // The next unlocked factory with room, round robin after the previous one; nullptr
    // when none has room.
    Factory* GetFactoryWithCapacityAvailable();

    // --- Save, restore, offline earnings (IdleManager_Save.cpp) ---
    void SavePlayerState();
    void ForceSave();
    void RestorePlayerState();
    void ApplyOfflineEarning(double timePassed);
    // Whole seconds since 1970-01-01 00:00:00 UTC, in 64 bits (no end in 2038).
    static std::int64_t TimeSinceEpoch();
    // A saved time further ahead of the clock than this is a clock fault, not time away.
    static constexpr std::int64_t kClockFaultSeconds = 86400;

    // --- Munition upgrades (IdleManager_Upgrade.cpp) ---
    // Starts the take-off; ignored while one is already under way, so a second tap cannot
    // restart it or clear the factories again.
    void UpgradeMunition();
    void UpgradeMunitionComplete();
    // From UpgradeMunition until the take-off has ended: its trigger waits or it plays.
    bool IsMunitionUpgradeRunning() const;
    // Row munitionLevel + 1, or nullptr after the last munition.
    const MunitionItem* GetNextMunitionItem() const;
    // How far the valuation is toward the next upgrade, in [0, 1].
    float GetNextMunitionUnlockProgress() const;

    // --- Drones, bonus video, big rewards (IdleManager_Drones.cpp) ---
    // A missile hit the drone (before the drone is destroyed): pays credits or gold, shows
    // the pop-ups, stops the launcher tracking it, counts the kill and fills the vault. The
    // kill is saved with the next save.
    void DroneKill(DroneRecon& drone);
    // Starts the bonus-video offer spawner unless it runs.
    void StartRVButtonSpawner();
    // Hides the offer button and stops the spawner if it runs.
    void CancelRVButton();
    // Hides the offer button and starts the spawner unless it runs.
    void RVUnloaded();
    // Pays the offer shown (a watched video) and shows the big reward; nothing when no offer
    // was made.
    void ApplyRVReward();
    // The big reward pop-up of achievements, the vault and the bonus video, above the ground
    // in the middle of the view (at the world origin when the view misses the ground); it
    // pays nothing.
    void BigReward(const IdleNumber& amount, bool gold);

private:
    // Coins fly from the world point `from` to the credits or gold counter (decorative).
    void SendCoinsToTheCounter(glm::vec3 from, bool gold);

    // Refreshes the HUD texts at once and then every 0.1 s.
    engine::Routine UIUpdater();
    engine::Routine PerformSpawnWorkersWhileButtonDown();
    // Sends a drone every 1 to 60 seconds once the tutorial is finished.
    engine::Routine DroneSpawner();
    // Waits 60 to 90 seconds at a time until a video is ready, then fixes and shows an offer
    // and ends.
    engine::Routine RVSpawner();

    static inline IdleManager* _instance = nullptr;
    std::vector<engine::Ref<Recruitment>> _recruiters;
    std::vector<engine::Ref<Exporter>> _exporters;
    // The saved game could not be read at start: saves are refused so that the fresh state
    // of a stopped start-up never overwrites it.
    bool _savedGameUnreadable = false;
    // A save was asked for in a frame that had already saved: what changed after the first
    // save (a second achievement collected in the same frame) is written next frame.
    bool _saveDeferred = false;
    // The disk work that follows a restore waits until its frame has been shown, so that its
    // syncs stay off the way to the first frame (or until quit, whichever comes first): the
    // store accepted at this frame (the settings that waited for it are written then), and
    // the store read in full at this frame (its last good copy). -1: nothing due.
    int _acceptStoreAfterFrame = -1;
    int _lastGoodCopyDueAfterFrame = -1;
    enum class AfterRestore { AfterItsFrame, EvenThisFrame };
    void FinishRestoreIfDue(AfterRestore when = AfterRestore::AfterItsFrame);
};

}  // namespace game
