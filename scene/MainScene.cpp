/*
 * Assembles the playable main scene: managers, interface, ground, tent, factories and exporter,
 * wired together through the handles in MainScene. Build creates the managers and the HUD first,
 * hands the HUD's widgets to the IdleManager, then lets the panel builders attach to both. World
 * objects follow, each a box obstacle with marker children for spawn or entry points. The
 * decorating steps run last because they are given the filled result. The navigation mesh is built
 * only after the construction scope has closed.
 */
#include "scene/MainScene.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/IdleManager.h"
#include "data/AchievementManager.h"
#include "data/GoldVault.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/RectTransform.h"
#include "scene/BadgeAnimations.h"
#include "scene/GameExecutionOrder.h"
#include "scene/HudLook.h"
#include "scene/MainHud.h"
#include "scene/ServicesScene.h"
#include "scene/TutorialScene.h"
#include "scene/WorldLook.h"
#include "services/GameManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIMoraleBonus.h"
#include "ui/UIOfflineEarnings.h"
#include "world/CharacterBomb.h"
#include "world/Exporter.h"
#include "world/Factory.h"
#include "world/NavMeshActivityEventListener.h"
#include "world/Recruitment.h"
#include "world/Worker.h"

namespace game {

namespace {

constexpr float kGroundHalfSize = 40.0f;
constexpr glm::vec3 kTentPosition{0.0f, 0.0f, -19.0f};
constexpr glm::vec3 kTentSize{4.0f, 3.0f, 4.0f};
constexpr glm::vec3 kFactorySize{6.0f, 4.0f, 6.0f};
constexpr glm::vec3 kExporterPosition{0.0f, 0.0f, 24.0f};
constexpr int kVisualParts = 4;
// Length of the munition upgrade's take-off animation.
constexpr float kTakeOffSeconds = 3.0f;

// Where a factory stands and where its workers go in. The box is 6 deep, so an entry 5 from the
// centre lies 2 units clear of the wall, outside the obstacle, where an agent can reach it.
struct FactoryPlace {
    glm::vec3 position;
    glm::vec3 entry;  // relative to the factory
};

// Factory 0 stands right in the tent's way with its door on the far side, so its workers
// walk around it; factories 1 and 2 stand farther off with their doors toward the tent.
FactoryPlace PlaceOf(int number) {
    switch (number) {
        case 0:
            return {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 5.0f}};
        case 1:
            return {{-14.0f, 0.0f, 6.0f}, {0.0f, 0.0f, -5.0f}};
        case 2:
            return {{14.0f, 0.0f, 14.0f}, {0.0f, 0.0f, -5.0f}};
        // The later factories stand behind the first ones, on both sides of the exporter and
        // behind it, with their doors toward the tent.
        case 3:
            return {{-13.0f, 0.0f, 27.0f}, {0.0f, 0.0f, -5.0f}};
        case 4:
            return {{16.0f, 0.0f, 33.0f}, {0.0f, 0.0f, -5.0f}};
        case 5:
            return {{1.0f, 0.0f, 42.0f}, {0.0f, 0.0f, -5.0f}};
        default:
            break;
    }
    // A ring around the tent's far side.
    const float angle = 0.6f * static_cast<float>(number - 6) - 1.2f;
    // A circle of radius 30 about (0, 0, -12), in steps of 0.6 radians. Factory 6 has the angle
    // -1.2 and lands near (-28, 0, -1.1); factory 8 has the angle 0 and lands at (0, 0, 18).
    const glm::vec3 centre{30.0f * std::sin(angle), 0.0f, 30.0f * std::cos(angle) - 12.0f};
    return {centre, {0.0f, 0.0f, -5.0f}};
}

// The centre is raised by half the height so that the box stands on the object's origin: a height
// of 3 gives a centre at 1.5 and a box from 0 to 3.
void AddBox(engine::GameObject& object, glm::vec3 size) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.center = {0.0f, size.y / 2.0f, 0.0f};
    box.size = size;
}

// Makes the empty children Part 0 to Part 3, in order. They carry no visuals of their own at this
// point; the caller stores them as the building's visual levels.
std::vector<engine::Ref<engine::GameObject>> AddVisualParts(engine::Scene& scene,
                                                            engine::Transform& parent) {
    std::vector<engine::Ref<engine::GameObject>> parts;
    for (int i = 0; i < kVisualParts; ++i) {
        parts.emplace_back(&scene.CreateGameObject("Part " + std::to_string(i), &parent));
    }
    return parts;
}

}  // namespace

// Built on the first call and kept for the rest of the run. The result is const because every
// worker's animator points to the same description.
std::shared_ptr<const engine::AnimatorController> MainScene::WorkerController() {
    static const auto controller = [] {
        auto description = std::make_shared<engine::AnimatorController>();
        engine::AnimatorState walk;
        walk.name = "Walk";
        walk.length = 1.0f;
        walk.loop = true;
        walk.rootMotionSpeed = Worker::WalkClipSpeed;
        description->states.push_back(walk);
        // Must match the name of a state in the list; Walk is the only one.
        description->defaultState = "Walk";
        return std::shared_ptr<const engine::AnimatorController>(std::move(description));
    }();
    return controller;
}

// The prefab wraps a function that builds a worker in the scene it is given, so a change here
// applies to every worker made from the template.
engine::Prefab<Worker> MainScene::WorkerTemplate() {
    return engine::Prefab<Worker>([](engine::Scene& scene) {
        auto& object = scene.CreateGameObject("Worker");
        auto& agent = object.AddComponent<engine::NavMeshAgent>();
        agent.radius = 0.5f;
        agent.acceleration = 8.0f;
        agent.stoppingDistance = 0.0f;
        auto& animator = object.AddComponent<engine::Animator>();
        animator.controller = WorkerController();
        object.AddComponent<NavMeshActivityEventListener>();
        WorldLook::DressWorker(scene, object);
        // Added last, so the agent, the animator and the event listener are already on the object
        // when the worker is attached.
        return &object.AddComponent<Worker>();
    });
}

MainScene MainScene::Build(engine::Scene& scene, const Options& options) {
    // Applied before any component is created, so that the whole scene is built under the game's
    // order.
    GameExecutionOrder::Apply();
    MainScene built;
    {
        // Everything in this block is created within one construction scope, as MainHud::Build
        // requires. The scope ends with the block, before the navigation mesh is built.
        engine::Scene::ConstructionScope construction(scene);

        auto& services = scene.CreateGameObject("GameManager");
        built.services = &services.AddComponent<GameManager>();
        auto& tutorial = scene.CreateGameObject("TutorialManager");
        built.tutorial = &tutorial.AddComponent<TutorialManager>();

        built.hud = MainHud::Build(scene);
        // These are the same handles as in built.hud, repeated so that callers can reach them
        // directly. They have to be copied after MainHud::Build has filled them.
        built.creditsText = built.hud.creditsText;
        built.creditsRateChangeText = built.hud.creditsRateChangeText;
        built.totalWorkersText = built.hud.totalWorkersText;
        built.goldText = built.hud.goldText;
        built.notSavingWarning = built.hud.notSavingWarning;
        built.workersBar = built.hud.workersBar;
        built.morale = built.hud.morale;
        built.offlineEarnings = built.hud.offlineEarnings;
        built.blackSpaceImage = built.hud.blackSpaceImage;
        // The tutorial slides the HUD's button groups and adds its hints on the canvas.
        TutorialScene::Build(scene, built.hud, *built.tutorial);
        ServicesScene::Build(scene, built.hud, *built.services);

        auto& managerObject = scene.CreateGameObject("IdleManager");
        IdleManager& manager = managerObject.AddComponent<IdleManager>();
        built.manager = &manager;
        // The manager does not look its widgets up; it is given them here. A new read-out needs a
        // field in MainHud, one in the manager and a line in this list.
        manager.creditsText = built.creditsText;
        manager.creditsRateChangeText = built.creditsRateChangeText;
        manager.totalWorkersText = built.totalWorkersText;
        manager.goldText = built.goldText;
        manager.notSavingWarning = built.notSavingWarning;
        manager.workersBar = built.workersBar;
        manager.uiMoraleBonus = built.morale;
        manager.uiOfflineEarningsPanel = built.offlineEarnings;
        manager.blackSpaceImage = built.blackSpaceImage;
        manager.workerTemplates = {WorkerTemplate()};
        built.droneDefence = DroneDefence::Build(scene, manager, *built.hud.safeArea);
        built.upgradePanels = UpgradePanels::Build(scene, built.hud, manager);
        built.factoryPanels = FactoryPanels::Build(scene, *built.hud.panels, manager);
        built.servicePanels = ServicePanels::Build(scene, *built.hud.panels, manager);
        // A separate step from TutorialScene::Build because the hire and research buttons only
        // exist once their panels are built. A missing button is passed as null.
        TutorialScene::PointHints(
            scene, built.hud, *built.tutorial,
            built.factoryPanels.hireButton
                ? &static_cast<engine::RectTransform&>(built.factoryPanels.hireButton->transform())
                : nullptr,
            built.upgradePanels.researchButton
                ? &static_cast<engine::RectTransform&>(
                      built.upgradePanels.researchButton->transform())
                : nullptr);

        auto& bomb = scene.CreateGameObject("Munition Bomb");
        auto& takeOff = bomb.AddComponent<engine::Animator>();
        // The take-off animator and CharacterBomb share one object. The manager gets the same
        // animator, so it can start the take-off.
        takeOff.controller = CharacterBomb::TakeOffController(kTakeOffSeconds);
        bomb.AddComponent<CharacterBomb>();
        built.munitionUpgradeAnimator = &takeOff;
        manager.munitionUpgradeAnimator = built.munitionUpgradeAnimator;

        auto& achievements = scene.CreateGameObject("AchievementManager");
        built.achievements = &achievements.AddComponent<AchievementManager>();
        auto& vault = scene.CreateGameObject("GoldVault");
        built.vault = &vault.AddComponent<GoldVault>();

        auto& ground = scene.CreateGameObject("Ground");
        ground.AddComponent<engine::NavMeshSurface>();
        auto& groundBox = ground.AddComponent<engine::BoxCollider>();
        // The box is 1 thick and centred at -0.5, so its top is at height 0, where the buildings
        // stand. It spans 80 units each way, from -40 to 40.
        groundBox.center = {0.0f, -0.5f, 0.0f};
        groundBox.size = {2.0f * kGroundHalfSize, 1.0f, 2.0f * kGroundHalfSize};

        auto& tentObject = scene.CreateGameObject("Recruitment");
        tentObject.transform().setPosition(kTentPosition);
        tentObject.AddComponent<engine::NavMeshObstacle>();
        AddBox(tentObject, kTentSize);
        auto& spawn = scene.CreateGameObject("Worker Spawn", &tentObject.transform());
        // SpawnPoint is in world coordinates, so this sets the world position although the object
        // is the tent's child; as a local position it would end up at z -34. At z -15 it is 2
        // units clear of the tent's front at -17.
        spawn.transform().setPosition(SpawnPoint);
        Recruitment& tent = tentObject.AddComponent<Recruitment>();
        tent.workerSpawnTransform = &spawn.transform();
        tent.visualLevels = AddVisualParts(scene, tentObject.transform());
        built.tent = &tent;

        for (int number = 0; number < options.factoryCount; ++number) {
            const FactoryPlace place = PlaceOf(number);
            auto& object = scene.CreateGameObject("Factory");
            object.transform().setPosition(place.position);
            object.AddComponent<engine::NavMeshObstacle>();
            AddBox(object, kFactorySize);
            auto& entry = scene.CreateGameObject("Worker Entry", &object.transform());
            // The entry, unlike the spawn point, is relative to the factory and so is set as a
            // local position. Factory 1 stands at z 6 with its entry at -5, which puts the door at
            // z 1.
            entry.transform().setLocalPosition(place.entry);
            auto& holder = scene.CreateGameObject("Workers", &object.transform());
            Factory& factory = object.AddComponent<Factory>();
            factory.number = number;
            factory.workerEntryTransform = &entry.transform();
            factory.workerParent = &holder.transform();
            factory.visualLevels = AddVisualParts(scene, object.transform());
            // Added in counting order, so the index in this list equals factory.number. A
            // factoryCount of 0 leaves the list empty.
            built.factories.emplace_back(&factory);
        }

        auto& exporterObject = scene.CreateGameObject("Exporter");
        exporterObject.transform().setPosition(kExporterPosition);
        exporterObject.AddComponent<engine::NavMeshObstacle>();
        AddBox(exporterObject, {8.0f, 3.0f, 4.0f});
        Exporter& exporter = exporterObject.AddComponent<Exporter>();
        exporter.visualLevels = AddVisualParts(scene, exporterObject.transform());
        built.exporter = &exporter;
        // The steps from here on work on what has been built, so they must stay behind the
        // exporter and the panels. Code that adds another building belongs above this line.
        BadgeAnimations::Add(built);
        built.progressVisuals = ProgressVisuals::Build(scene, manager, built.factoryPanels);
        built.capture = CaptureScene::Build(scene, built.hud, built.droneDefence.camera.get(),
                                            {.includeInBuild = options.captureMode});
        WorldLook::Dress(scene, built);
        HudLook::Apply(built);
    }
    // The mesh has to come after the ground and all obstacles, or workers would get paths through
    // buildings. On failure Build throws, so a caller never receives a scene in which workers
    // cannot walk.
    if (!engine::NavigationSystem::Of(scene).BuildNavMesh()) {
        throw std::runtime_error("The world's navigation mesh could not be built");
    }
    return built;
}

}  // namespace game
