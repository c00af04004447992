/*
 * Sets up the drone defence in two ways: templates that are run later to make drones, missiles and
 * reward pop-ups, and a Build that creates the lasting objects at once. Build makes the camera
 * first, because the touch manager takes it for dragging, then the ground, the launcher and the
 * interface nodes. At the end it hands the drone and reward templates, the ground mask and the
 * button node to the IdleManager, while the missile template goes to the launcher. The returned
 * DroneDefence refers to the created objects for other builders to use.
 */
#include "scene/DroneDefence.h"

#include "core/IdleManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/GameSounds.h"
#include "scene/SceneNames.h"
#include "scene/WorldLook.h"
#include "ui/UIRewardDroneKill.h"
#include "world/DroneRecon.h"
#include "world/Missile.h"
#include "world/MissileLauncher.h"
#include "world/Reward.h"
#include "world/TargetBillboard.h"
#include "world/TouchManager.h"

namespace game {

namespace {

// The tap target is a little larger than the drone, for a fingertip.
constexpr float kDroneTapRadius = 4.0f;
// The colours that mean credits and gold everywhere in the game.
constexpr glm::vec4 kCreditsAmber{1.0f, 0.7f, 0.2f, 1.0f};
constexpr glm::vec4 kGoldYellow{1.0f, 0.85f, 0.1f, 1.0f};
constexpr glm::vec4 kTrailOrange{1.0f, 0.55f, 0.15f, 0.9f};
// How much larger than its hit size a missile is drawn.
constexpr float kMissileLook = 2.2f;

// Every effect of the drone defence is for show: the pop-ups and spent missiles that wait
// on one only remove themselves.
engine::ParticleSystem& AddEffect(engine::Scene& scene, const char* name,
                                  engine::Transform& parent) {
    auto& effect = scene.CreateGameObject(name, &parent).AddComponent<engine::ParticleSystem>();
    effect.decorative = true;
    return effect;
}

// The effect whose lifetime a pop-up waits on: a few sparks, alive `seconds` in all.
void SetLifetime(engine::ParticleSystem& ps, float seconds) {
    // Emission stops half a second early because the last spark lives for another 0.5. With
    // `seconds` at 2.5, sparks are emitted for 2.0 and the last is gone at 2.5. The 0.5 here must
    // match startLifetime below, and `seconds` must be above it.
    ps.duration = seconds - 0.5f;
    ps.rateOverTime = 6.0f;
    ps.startLifetime = 0.5f;
    ps.startSpeed = {1.0f, 3.0f};
    ps.startSize = 0.4f;
    ps.shapeRadius = 2.0f;
    ps.colourOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
}

// Bills or coins thrown up and falling back.
void SetShower(engine::ParticleSystem& ps, glm::vec4 colour, int count, float size) {
    ps.duration = 0.1f;
    // With no steady rate, everything comes from the one burst. The longest-lived piece lasts 1.6
    // seconds, so the shower is over before the 2.5 or 3.0 seconds that the pop-ups stay.
    ps.rateOverTime = 0.0f;
    ps.burstCount = count;
    ps.startLifetime = {1.0f, 1.6f};
    ps.startSpeed = {8.0f, 14.0f};
    ps.startSize = size;
    ps.startColour = colour;
    ps.shape = engine::ParticleSystem::Shape::Cone;
    ps.coneAngle = 35.0f;
    ps.gravityModifier = 1.5f;
    ps.colourOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
}

// Builds both sizes of pop-up from the same parts. Each gets a credits shower and a gold shower
// under separate fields, so one template can serve either currency.
Reward* BuildReward(engine::Scene& scene, const char* name, float textSize, float seconds,
                    int showerCount) {
    auto& root = scene.CreateGameObject(name);
    Reward& reward = root.AddComponent<Reward>();
    auto& text =
        scene.CreateGameObject("Amount", &root.transform()).AddComponent<engine::WorldText>();
    text.setCharacterSize(textSize);
    reward.rewardText = &text;
    auto& lifetime = AddEffect(scene, "Lifetime", root.transform());
    SetLifetime(lifetime, seconds);
    // Of the three effects, this is the one that times the pop-up; the showers are kept apart so
    // that changing their look doesn't change how long the amount stays.
    reward.ps = &lifetime;
    auto& dollar = AddEffect(scene, "Dollar Effect", root.transform());
    // The pieces scale with the text: a text size of 4 gives pieces of 1.2, and 8 gives 2.4.
    SetShower(dollar, kCreditsAmber, showerCount, textSize * 0.3f);
    reward.psDollar = &dollar;
    auto& gold = AddEffect(scene, "Gold Effect", root.transform());
    SetShower(gold, kGoldYellow, showerCount, textSize * 0.3f);
    reward.psGold = &gold;
    GameSounds::AddEffect(scene, root.transform(), GameSounds::Reward);
    return &reward;
}

// Creates the object with a RectTransform in place of the plain transform, as interface components
// are laid out by one, and returns the component just added.
template <class T>
T& AddInterface(engine::Scene& scene, const char* name, engine::Transform& parent) {
    return scene.CreateGameObject<engine::RectTransform>(name, &parent).AddComponent<T>();
}

}  // namespace

engine::Prefab<DroneRecon> DroneDefence::DroneTemplate() {
    return engine::Prefab<DroneRecon>([](engine::Scene& scene) {
        auto& root = scene.CreateGameObject("Drone Recon");
        root.transform().setPosition(DroneSpawn);
        // The layer and the collider both belong on the root: the touch manager looks for drones
        // through DroneMask, so the mask must cover this layer for a tap to find the drone.
        root.setLayer(DroneLayer);
        root.AddComponent<engine::SphereCollider>().radius = kDroneTapRadius;
        auto& body = scene.CreateGameObject("Body", &root.transform());
        auto& marker = scene.CreateGameObject("Target Marker", &root.transform());
        marker.AddComponent<TargetBillboard>();
        WorldLook::DressDrone(scene, body.transform(), marker.transform());
        // Hidden from the start: the drone is not marked until it is tapped.
        marker.SetActive(false);
        DroneRecon& drone = root.AddComponent<DroneRecon>();
        // The drone keeps the marker's game object, not its billboard component, so the whole
        // marker can be switched on and off.
        drone.targetUI = &marker;
        drone.headingSpread = DroneHeadingSpread;
        drone.startScatter = DroneScatter;
        return &drone;
    });
}

engine::Prefab<Missile> DroneDefence::MissileTemplate() {
    return engine::Prefab<Missile>([](engine::Scene& scene) {
        auto& root = scene.CreateGameObject("Missile");
        // The body and the explosion are siblings under the root, so the body can be hidden while
        // the explosion plays.
        auto& body = scene.CreateGameObject("Body", &root.transform());
        // Drawn larger than life, so the missile reads from the camera's height.
        body.transform().setLocalScale(glm::vec3(kMissileLook));
        WorldLook::DressMissile(scene, body.transform());
        // The trail: puffs left behind in the air, hidden with the body.
        auto& trail = AddEffect(scene, "Trail", body.transform());
        trail.loop = true;
        // At 40 puffs a second, each living 0.4 seconds, about 16 are in the air at a time. Each
        // shrinks from 1.5 to 0.3 as it fades.
        trail.rateOverTime = 40.0f;
        trail.startLifetime = 0.4f;
        trail.startSpeed = 0.5f;
        trail.startSize = 1.5f;
        trail.startColour = kTrailOrange;
        trail.sizeOverLifetime = {1.0f, 0.2f};
        trail.colourOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
        auto& explosion = scene.CreateGameObject("Explosion", &root.transform());
        // Built by hand instead of through AddEffect because the object itself is needed below, to
        // be switched off and to be given to the missile.
        auto& ps = explosion.AddComponent<engine::ParticleSystem>();
        ps.decorative = true;
        ps.duration = 0.15f;
        ps.rateOverTime = 0.0f;
        ps.burstCount = 40;
        ps.startLifetime = {0.5f, 0.9f};
        ps.startSpeed = {6.0f, 16.0f};
        ps.startSize = 1.5f;
        ps.startColour = {1.0f, 0.6f, 0.2f, 1.0f};
        ps.sizeOverLifetime = {1.0f, 0.2f};
        ps.colourOverLifetime = {glm::vec4(1.0f), glm::vec4(0.4f, 0.4f, 0.4f, 0.0f)};
        ps.gravityModifier = 0.3f;
        GameSounds::AddEffect(scene, explosion.transform(), GameSounds::Explosion);
        // The particles and the sound are both attached to this object, so while it is inactive a
        // new missile neither bursts nor makes a noise.
        explosion.SetActive(false);
        Missile& missile = root.AddComponent<Missile>();
        missile.missileVisual = &body;
        missile.missileExplosion = &explosion;
        return &missile;
    });
}

engine::Prefab<Reward> DroneDefence::RewardTemplate() {
    return engine::Prefab<Reward>(
        [](engine::Scene& scene) { return BuildReward(scene, "Reward", 4.0f, 2.5f, 12); });
}

// Next to the ordinary reward, the text is twice as large, it stays half a second longer, and each
// shower throws 40 pieces instead of 12.
engine::Prefab<Reward> DroneDefence::BigRewardTemplate() {
    return engine::Prefab<Reward>(
        [](engine::Scene& scene) { return BuildReward(scene, "Big Reward", 8.0f, 3.0f, 40); });
}

DroneDefence DroneDefence::Build(engine::Scene& scene, IdleManager& manager,
                                 engine::Transform& interfaceRoot) {
    DroneDefence built;

    auto& view = scene.CreateGameObject(scene_names::MainCamera);
    view.setTag(scene_names::MainCameraTag);
    view.transform().setPosition(CameraStart);
    view.transform().setRotation(engine::math::Euler(CameraPitch, 0.0f, 0.0f));
    built.camera = &view.AddComponent<engine::Camera>();
    built.camera->setFieldOfView(CameraFieldOfView);
    built.camera->setMinimumHorizontalFieldOfView(CameraFieldOfViewAcross);

    auto& ground = scene.CreateGameObject("Ground Plane");
    // The ground is only a collider with nothing to draw. GroundMask, given to both the touch
    // manager and the IdleManager, has to cover this layer, or their searches for the ground would
    // miss it.
    ground.setLayer(GroundLayer);
    ground.AddComponent<engine::PlaneCollider>();

    auto& touch = scene.CreateGameObject("Touch Manager");
    TouchManager& touchManager = touch.AddComponent<TouchManager>();
    touchManager.dragCamera = built.camera;
    // Ground and drones have separate masks, so a touch can be tested against one without the
    // other getting in the way.
    touchManager.groundPlaneLayerMask = GroundMask;
    touchManager.droneReconLayerMask = DroneMask;
    touchManager.cameraPanMin = CameraPanMin;
    touchManager.cameraPanMax = CameraPanMax;
    built.touchManager = &touchManager;

    auto& launcherObject = scene.CreateGameObject("Missile Launcher");
    launcherObject.transform().setPosition(LauncherPosition);
    // The turret is a child, 3 units above the base, so it can turn without turning the launcher,
    // while still following it if the launcher is moved.
    auto& turret = scene.CreateGameObject("Turret", &launcherObject.transform());
    turret.transform().setLocalPosition({0.0f, 3.0f, 0.0f});
    MissileLauncher& launcher = launcherObject.AddComponent<MissileLauncher>();
    launcher.turret = &turret.transform();
    // Dressing needs both transforms, so it comes after the base and the turret exist.
    WorldLook::DressLauncher(scene, launcherObject.transform(), turret.transform());
    launcher.speed = TurretSmoothing;
    launcher.missileTemplate = MissileTemplate();
    built.launcher = &launcher;

    auto& killReward =
        scene.CreateGameObject<engine::RectTransform>("Drone Kill Reward", &interfaceRoot);
    UIRewardDroneKill& readOut = killReward.AddComponent<UIRewardDroneKill>();
    // The amount and the icons hang from this inner node, so animating it moves them together
    // while the outer node keeps its place in the layout.
    auto& animation =
        scene.CreateGameObject<engine::RectTransform>("Animation", &killReward.transform());
    // The cast is valid only because the object was created with a RectTransform just above; with
    // a plain transform it would be undefined behaviour.
    readOut.animationRT = static_cast<engine::RectTransform*>(&animation.transform());
    readOut.rewardAmountText = &AddInterface<engine::Text>(scene, "Amount", animation.transform());
    auto& creditsIcon = AddInterface<engine::Image>(scene, "Credits Icon", animation.transform());
    creditsIcon.setSprite("credits");
    readOut.creditsImage = &creditsIcon;
    auto& goldIcon = AddInterface<engine::Image>(scene, "Gold Icon", animation.transform());
    goldIcon.setSprite("gold");
    readOut.goldCreditsImage = &goldIcon;
    built.rewardDroneKill = &readOut;

    // Only the node is made here. The same object is returned in `built` and given to the manager
    // below, so both refer to one button.
    auto& rvButton = scene.CreateGameObject<engine::RectTransform>("RV Button", &interfaceRoot);
    built.rvButton = &rvButton;

    // These are recipes, not objects: no drone or reward is in the scene when Build returns.
    manager.droneReconTemplate = DroneTemplate();
    manager.rewardTemplate = RewardTemplate();
    manager.bigRewardTemplate = BigRewardTemplate();
    manager.groundPlaneLayerMask = GroundMask;
    manager.rvButtonObject = built.rvButton;
    return built;
}

}  // namespace game
