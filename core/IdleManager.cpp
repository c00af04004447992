#include "core/IdleManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "data/GameDataTables.h"
#include "data/ResearchItem.h"
#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "services/GameManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIAchievementItem.h"
#include "ui/UIBoostItem.h"
#include "ui/UIFactoryItem.h"
#include "ui/UIResearchItem.h"
#include "ui/UIResearchTier.h"
#include "world/Exporter.h"
#include "world/Factory.h"
#include "world/IdleObject.h"
#include "world/Recruitment.h"

namespace game {

// Clears the class-wide pointer only while it still names this object. If another manager has
// woken since, the pointer belongs to that one and must outlive this one's end.
IdleManager::~IdleManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

// The registries are emptied here and not in Start, because world objects register between the
// two; clearing them later would drop those objects.
void IdleManager::Awake() {
    _instance = this;
    factories.clear();
    _recruiters.clear();
    _exporters.clear();
}

// The destructor makes the same test, so whichever of the two runs second finds the pointer
// already cleared or reassigned and does nothing.
void IdleManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

// The start sequence. Every world object has registered by now (execution order).
void IdleManager::Start() {
    // 1. Fresh credits: 0, read from its text form as every other credit value is.
    credits.emplace(IdleNumber(IdleNumber("0")), IdleNumber(0));
    // 2. The black fade of the munition upgrade starts hidden.
    if (blackSpaceImage) {
        blackSpaceImage->gameObject().SetActive(false);
    }
    // 3. The balancing tables.
    LoadGameData();
    // 4-7. The panels' rows.
    PopulateResearchPanel();
    // Research, boosts and achievements get no rows while their table is null, so these calls must
    // follow LoadGameData. The factories panel reads the registered factories instead.
    PopulateBoostsPanel();
    PopulateAchievementsPanel();
    PopulateFactoriesPanel();
    // 8. The saved game and the time away.
    RestorePlayerState();
    // 9. First events.
    OnUpdateUI.Raise();
    // The first events come after the restore, so a listener that reads the manager's state finds
    // the restored values and not the fresh ones.
    OnMunitionLevelChange.Raise();
    OnResearchItemComplete.Raise();
    // 10. Timed routines.
    StartRoutine(UIUpdater());
    StartRoutine(DroneSpawner());
    // 11. Every hire changes morale, which changes the rates.
    OnMoraleChange.Subscribe(this, [this] { RecalculateRates(); });
    // 12.
    TutorialManager* tutorial = TutorialManager::instance();
    if (tutorial) {
        engine::Log::Info("Tutorial step " + TutorialManager::StepName(tutorial->step()));
    }
    // 13.
    rvRoutine = StartRoutine(RVSpawner());
    // 14.
    SetAsteroidSkin();
    // 15. A returning player has settled tracking consent already: start the ad service.
    if (tutorial && tutorial->IsFinished()) {
        if (GameManager* services = GameManager::instance()) {
            services->ATTChecked();
        }
    }
}

// The typeid comparison matches the exact dynamic class, which is what makes each static_cast
// below valid. Nothing looks for duplicates, so an object must be added once only.
void IdleManager::Add(IdleObject& io) {
    const std::type_info& type = typeid(io);
    if (type == typeid(Factory)) {
        factories.emplace_back(static_cast<Factory*>(&io));
    } else if (type == typeid(Recruitment)) {
        _recruiters.emplace_back(static_cast<Recruitment*>(&io));
    } else if (type == typeid(Exporter)) {
        _exporters.emplace_back(static_cast<Exporter*>(&io));
    }
}

// Entries whose Ref tests empty are passed over, so the result is the first usable tent in
// registration order.
Recruitment* IdleManager::recruitment() const {
    for (const auto& tent : _recruiters) {
        if (tent) {
            return tent.get();
        }
    }
    return nullptr;
}

void IdleManager::SpendCredits(const IdleNumber& cost) {
    if (credits) {
        earned.spent = earned.spent + cost;
        credits->setCurrent(credits->current() - cost);
    }
}

void IdleManager::SpendGoldCredits(int cost) {
    goldCredits -= cost;
    OnUpdateUI.Raise();
}

void IdleManager::AwardCredits(const IdleNumber& value, EarningSource source) {
    if (credits) {
        earned.Pay(source, value);
        credits->setCurrent(credits->current() + value);
    }
    OnUpdateUI.Raise();
}

void IdleManager::AwardGoldCredits(int value, EarningSource source) {
    // Saturates: gold is a 32-bit count, and a large award must not wrap it negative.
    const std::int64_t sum = static_cast<std::int64_t>(goldCredits) + value;
    goldCredits = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                            std::numeric_limits<int>::max()));
    earned.PayGold(source, goldCredits - (sum - value));
    OnUpdateUI.Raise();
    SavePlayerState();
}

// The tier is recomputed before the event, so a listener that asks IsResearchTierComplete gets the
// new answer.
void IdleManager::ResearchItemCompleted(ResearchItem& item) {
    if (gameDataResearch) {
        gameDataResearch->RecalcTierCompletion(item.tier);
    }
    OnResearchItemComplete.Raise();
}

bool IdleManager::IsResearchTierComplete(int tier) const {
    return gameDataResearch && gameDataResearch->IsResearchTierComplete(tier);
}

std::string IdleManager::GetTierSprite(int tier) const {
    if (tier >= 0 && static_cast<std::size_t>(tier) < tierSprites.size()) {
        return tierSprites[static_cast<std::size_t>(tier)];
    }
    return {};
}

// Unlocking and claiming raise the same parameterless event, so a listener has to read the
// achievements again to learn what changed.
void IdleManager::AchievementUnlocked() {
    OnAchievementChanged.Raise();
}

void IdleManager::AchievementClaimed() {
    OnAchievementChanged.Raise();
}

const MunitionItem& IdleManager::GetMunitionItem() const {
    if (!gameDataMunitions) {
        throw std::logic_error("The munitions table is read before the start sequence loaded it");
    }
    // The cast turns a negative level into a very large index, so at() throws for -1 just as for a
    // level past the last row.
    return *gameDataMunitions->items.at(static_cast<std::size_t>(munitionLevel));
}

void IdleManager::SetAsteroidSkin() {
    // Without materials there is no look to cycle through (and no modulus to take).
    if (asteroidRenderers.empty() || asteroidMaterials.empty()) {
        return;
    }
    const auto count = static_cast<int>(asteroidMaterials.size());
    // The remainder keeps the sign of the level in C++, hence the second step. With 4 materials,
    // level 6 gives 2, and level -1 gives -1, then 3.
    const int index = ((munitionLevel % count) + count) % count;
    const std::string& material = asteroidMaterials[static_cast<std::size_t>(index)];
    for (const auto& renderer : asteroidRenderers) {
        if (!renderer) {
            continue;
        }
        // Works on a copy of the list and sets it back whole, so the materials after the first
        // stay as they were.
        std::vector<std::string> materials = renderer->materials();
        if (materials.empty()) {
            materials.push_back(material);
        } else {
            materials.front() = material;
        }
        renderer->setMaterials(std::move(materials));
    }
}

// --- HUD ---

engine::Routine IdleManager::UIUpdater() {
    for (;;) {
        UpdateUICredits();
        UpdateUIRecruitmentBar();
        UpdateUITotalWorkers();
        UpdateUIGold();
        if (engine::GameObject* warning = notSavingWarning.get();
            warning && warning->activeSelf() != engine::PlayerStore::savingFails()) {
            warning->SetActive(engine::PlayerStore::savingFails());
        }
        co_await engine::Wait(0.1);
    }
}

// Refreshes the gold as well, even before the credits exist, so DroneKill needs only this one call
// for both currencies.
void IdleManager::UpdateUICredits() {
    if (credits) {
        if (creditsText) {
            creditsText->setText(credits->current().GetAsString());
        }
        if (creditsRateChangeText) {
            creditsRateChangeText->setText(credits->rateOfChange().GetAsString() + "/sec");
        }
    }
    UpdateUIGold();
}

// The count passes through IdleNumber to get the same shortened form as the credits; gold is
// printed with all its digits.
void IdleManager::UpdateUITotalWorkers() {
    if (totalWorkersText) {
        totalWorkersText->setText(IdleNumber(static_cast<double>(GetWorkersCount())).GetAsString());
    }
}

void IdleManager::UpdateUIGold() {
    if (goldText) {
        goldText->setText(std::to_string(goldCredits));
    }
}

// Without a tent the bar keeps its last fill.
void IdleManager::UpdateUIRecruitmentBar() {
    Recruitment* tent = recruitment();
    if (workersBar && tent) {
        workersBar->setFillAmount(static_cast<float>(tent->fill()));
    }
}

// --- Start-up steps ---

void IdleManager::LoadGameData() {
    // The factories table needs a price column for every factory that has registered.
    int factoryCount = 0;
    for (const auto& factory : factories) {
        if (factory) {
            factoryCount = std::max(factoryCount, factory->number + 1);
        }
    }
    // All five are read before any is kept, so a fault leaves the previous tables in place.
    GameDataTables tables =
        gameDataSource ? gameDataSource(factoryCount) : GameDataTables::Load(factoryCount);
    gameDataResearch = std::move(tables.research);
    gameDataFactories = std::move(tables.factories);
    gameDataBoosts = std::move(tables.boosts);
    gameDataMunitions = std::move(tables.munitions);
    gameDataAchievements = std::move(tables.achievements);
}

namespace {

// A panel row built under its content view, which lays it out.
template <class T>
T* InstantiateRow(engine::Scene& scene, const engine::Prefab<T>& prefab,
                  engine::RectTransform& contentView) {
    // The new row is used without a test, so callers check that the template is set before they
    // come here.
    T* row = scene.Instantiate(prefab);
    row->transform().SetParent(&contentView, false);
    return row;
}

}  // namespace

// A tier header goes before the first project of each tier that is higher than every tier
// before it: a table in tier order gets one header per tier.
void IdleManager::PopulateResearchPanel() {
    if (!gameDataResearch || !researchContentView) {
        return;
    }
    // Starting below zero gives tier 0 its header. Tiers 0, 0, 1, 0, 2 get headers before the
    // first, third and fifth items; the late 0 gets none.
    int lastTier = -1;
    for (const auto& item : gameDataResearch->items) {
        if (item->tier > lastTier) {
            if (researchTierTemplate) {
                UIResearchTier* header =
                    InstantiateRow(scene(), researchTierTemplate, *researchContentView);
                header->Populate(item->tier, GetTierSprite(item->tier));
            }
            lastTier = item->tier;
        }
        if (researchItemTemplate) {
            UIResearchItem* row =
                InstantiateRow(scene(), researchItemTemplate, *researchContentView);
            row->Populate(*item);
        }
    }
}

// Like the other populate methods it adds rows and removes none, so a second call would list each
// boost twice. Start calls each of them once.
void IdleManager::PopulateBoostsPanel() {
    if (!gameDataBoosts || !boostContentView || !boostItemTemplate) {
        return;
    }
    for (const auto& item : gameDataBoosts->items) {
        UIBoostItem* row = InstantiateRow(scene(), boostItemTemplate, *boostContentView);
        row->Populate(*item);
    }
}

void IdleManager::PopulateAchievementsPanel() {
    if (!gameDataAchievements || !achievementContentView || !achievementItemTemplate) {
        return;
    }
    for (const auto& item : gameDataAchievements->items) {
        UIAchievementItem* row =
            InstantiateRow(scene(), achievementItemTemplate, *achievementContentView);
        row->Populate(*item);
    }
}

void IdleManager::PopulateFactoriesPanel() {
    if (!factoryItemTemplate || !factoryContentView) {
        return;  // a scene without the panel
    }
    for (Factory* factory : FactoriesInPanelOrder()) {
        UIFactoryItem* row = nullptr;
        {
            // The row wakes once it hangs in the list, not at the world's origin first.
            engine::Scene::ConstructionScope construction(scene());
            row = scene().Instantiate(factoryItemTemplate);
            if (row) {
                row->transform().SetParent(factoryContentView.get(), false);
            }
        }
        // The construction scope has closed by now, so the row is filled after it has woken in its
        // place in the list.
        if (row) {
            row->Populate(*factory);
        }
    }
}

std::vector<Factory*> IdleManager::FactoriesInPanelOrder() const {
    std::vector<Factory*> ordered;
    const auto count = static_cast<int>(factories.size());
    // Three factories registered with numbers 2, 0 and 5 give the order 0, 2: the numbers tried
    // are 0 to 2, so 5 is left out.
    for (int number = 0; number < count; ++number) {
        for (const auto& factory : factories) {
            if (factory && factory->number == number) {
                ordered.push_back(factory.get());
                // Stops at the first match, so a number shared by two factories yields one entry.
                break;
            }
        }
    }
    return ordered;
}

}  // namespace game
