/*
 * Builds the scenery that answers the player's progress and keeps the planet's look in step with
 * its animation. Build registers the asteroid colours, then runs one builder per group; each
 * creates plain meshes, adds the component that goes with them and stores a reference to it in the
 * returned ProgressVisuals. The asteroid renderers and material names also go to the IdleManager.
 * From then on PlanetGrowth turns the time of the globe's animator into the body's scale and the
 * number of visible land patches. It finds its parts by child order and by name, so the order in
 * which the globe is built matters.
 */
#include "scene/ProgressVisuals.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "core/IdleManager.h"
#include "data/ResearchTierUnlocker.h"
#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene/FactoryPanels.h"
#include "scene/InterfaceSprites.h"
#include "scene/PanelKit.h"
#include "scene/SceneNames.h"
#include "scene/Theme.h"
#include "ui/UIMunitionsPanel.h"
#include "world/AsteroidRotator.h"
#include "world/CosmeticValueUnlock.h"
#include "world/CrateUnlocker.h"
#include "world/EarthProgress.h"
#include "world/MunitionImageSelection.h"
#include "world/SpinAnimation.h"

namespace game {

namespace {

using engine::MeshShape;

// One mesh of a look, placed in its parent.
engine::GameObject& Mesh(engine::Scene& scene, engine::Transform& parent, const char* name,
                         MeshShape shape, glm::vec4 colour, glm::vec3 position, glm::vec3 scale,
                         glm::vec3 euler = glm::vec3(0.0f), float shadow = 0.0f) {
    // All three placements are relative to the parent, so under a scaled parent the numbers are
    // fractions of its size: a band 0.18 high on a crate of 1.6 comes out 0.288 high. Angles are
    // in degrees.
    auto& object = scene.CreateGameObject(name, &parent);
    object.transform().setLocalPosition(position);
    object.transform().setLocalRotation(engine::math::Euler(euler));
    object.transform().setLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.setMesh(shape);
    renderer.setColour(colour);
    renderer.setShadowRadius(shadow);
    return object;
}

// An empty node that keeps a scale of 1, so what is put under it can be given in plain world-sized
// units. With a null parent the local position is the world position, which the top-level groups
// here rely on.
engine::Transform& Holder(engine::Scene& scene, const char* name, engine::Transform* parent,
                          glm::vec3 position) {
    auto& object = scene.CreateGameObject(name, parent);
    object.transform().setLocalPosition(position);
    return object.transform();
}

// --- The planet and its asteroids ---

void BuildPlanet(engine::Scene& scene, ProgressVisuals& built, IdleManager& manager) {
    engine::Transform& stand =
        Holder(scene, scene_names::Planet, nullptr, ProgressVisuals::PlanetStand);
    Mesh(scene, stand, "Stand", MeshShape::Cylinder, Theme::Concrete, {0, 0.3f, 0},
         {5.0f, 0.6f, 5.0f}, {}, 0.7f);
    Mesh(scene, stand, "Beacon", MeshShape::Cylinder, Theme::DarkSteel, {0, 1.0f, 0},
         {1.2f, 0.8f, 1.2f});

    // The globe itself stays unscaled and carries the components, while the growing is done on its
    // child. Whatever hangs directly under the globe, such as the asteroid ring, therefore keeps
    // its size as the planet grows.
    auto& globe = scene.CreateGameObject("Globe", &stand);
    globe.transform().setLocalPosition({0.0f, ProgressVisuals::PlanetHeight, 0.0f});
    // The body first: PlanetGrowth scales the first child.
    engine::GameObject& body =
        Mesh(scene, globe.transform(), "Planet Body", MeshShape::Sphere, Theme::PlanetOcean,
             {0, 0, 0}, glm::vec3(2.0f * ProgressVisuals::PlanetRadius));
    // The land, patch by patch around the globe, then the ice caps.
    const glm::vec3 patches[] = {{0.9f, 0.3f, -0.3f},  {-0.6f, 0.5f, -0.6f}, {0.1f, -0.2f, -1.0f},
                                 {-0.9f, -0.3f, 0.2f}, {0.5f, -0.6f, 0.6f},  {0.2f, 0.4f, 0.9f}};
    // The body is scaled to its diameter, so its surface lies at 0.5 in these units. A patch
    // centred at 0.44 with a depth of 0.16 reaches 0.44 + 0.08 = 0.52 and stands slightly proud of
    // the ocean. The order of the array is also the order in which PlanetGrowth brings the land
    // up.
    for (const glm::vec3& direction : patches) {
        const glm::vec3 out = glm::normalize(direction);
        auto& land = Mesh(scene, body.transform(), PlanetGrowth::LandName, MeshShape::Sphere,
                          Theme::PlanetLand, out * 0.44f, {0.42f, 0.34f, 0.16f});
        // Turns the patch's thin z axis along the outward direction, so it lies flat against the
        // sphere. Mesh takes Euler angles, hence the separate step for a look rotation.
        land.transform().setLocalRotation(engine::math::LookRotation(out));
    }
    // The caps use the same trick as the land: 0.45 + 0.07 = 0.52, just above the surface. They
    // carry another name than the patches, so PlanetGrowth leaves them visible on the bare planet
    // too.
    for (float pole : {1.0f, -1.0f}) {
        Mesh(scene, body.transform(), "Ice", MeshShape::Sphere, Theme::PlanetIce,
             {0, 0.45f * pole, 0}, {0.36f, 0.14f, 0.36f});
    }
    // The animator has to sit on the globe, because PlanetGrowth looks for it on its own object.
    // EarthProgress gets the state's name from the same constant that names the state in
    // PlanetController, so the two match.
    auto& animator = globe.AddComponent<engine::Animator>();
    animator.controller = ProgressVisuals::PlanetController();
    animator.applyRootMotion = false;
    built.planet = &globe.AddComponent<EarthProgress>();
    built.planet->animationName = ProgressVisuals::PlanetGrowState;
    globe.AddComponent<PlanetGrowth>();

    // The asteroids tumble on a tilted ring around the planet.
    engine::Transform& ring = Holder(scene, scene_names::Asteroids, &globe.transform(), {});
    // Tilting the ring node tilts the whole orbit, so the positions below can be worked out as if
    // the ring were level.
    ring.setLocalRotation(engine::math::Euler(0.0f, 0.0f, 14.0f));
    const std::vector<std::string> materials = ProgressVisuals::AsteroidMaterials();
    // The manager gets the same names that Build has already registered with the palette. The
    // first one is used below as the starting skin, so there must be at least one skin.
    manager.asteroidMaterials = materials;
    for (int i = 0; i < ProgressVisuals::AsteroidCount; ++i) {
        // Odd rocks are pushed on by 0.3 of a slot, which breaks up the even spacing. With seven
        // rocks a slot is about 51.4 degrees: rock 1 stands at 1.3 slots, about 66.9 degrees, and
        // rock 2 at 2 slots, about 102.9, so the gaps alternate between 1.3 and 0.7 slots.
        const float angle = glm::two_pi<float>() *
                            (static_cast<float>(i) + 0.3f * static_cast<float>(i % 2)) /
                            static_cast<float>(ProgressVisuals::AsteroidCount);
        // Gives distances of 7.6, 8.3 and 9.0 in turn. The smallest is 2.6 outside the grown
        // planet, so the growing body does not reach the rocks.
        const float radius =
            ProgressVisuals::PlanetRadius + 2.6f + 0.7f * static_cast<float>(i % 3);
        // The sizes run 0.7, 0.95, 1.2, 1.45 and repeat after four rocks, while distance and
        // height repeat after three. No two of the seven rocks therefore share both size and
        // distance.
        const float size = 0.7f + 0.25f * static_cast<float>((i * 5) % 4);
        engine::GameObject& rock =
            Mesh(scene, ring, "Asteroid", MeshShape::Sphere, Theme::AsteroidSkins[0],
                 {radius * std::cos(angle), 0.6f * static_cast<float>(i % 3) - 0.6f,
                  radius * std::sin(angle)},
                 {1.3f * size, 0.8f * size, 1.0f * size});
        // Mesh has just added this renderer, so the lookup cannot come back null.
        auto& renderer = *rock.GetComponent<engine::MeshRenderer>();
        // The rock is switched from its plain colour to a named material, the form in which the
        // manager holds the skins.
        renderer.setMaterials({materials.front()});
        // Renderers are appended in the same order as built.asteroids, so equal indices in the two
        // lists mean the same rock as long as the manager's list was empty before.
        manager.asteroidRenderers.emplace_back(&renderer);
        built.asteroids.emplace_back(&rock.AddComponent<AsteroidRotator>());
    }
}

// --- The crates at the exporter's dock ---

void BuildCrates(engine::Scene& scene, ProgressVisuals& built) {
    // The crates become direct children of the stack, created layer by layer from the ground up,
    // then row by row and column by column. That child order is what makes a fill from the bottom
    // layer possible, so keep the layer loop outermost.
    auto& stack = scene.CreateGameObject(scene_names::Crates);
    stack.transform().setPosition({9.0f, 0.0f, 23.5f});
    constexpr float kSize = 1.6f;
    constexpr float kStep = 1.75f;
    for (int layer = 0; layer < ProgressVisuals::CrateLayers; ++layer) {
        for (int row = 0; row < ProgressVisuals::CrateRows; ++row) {
            for (int column = 0; column < ProgressVisuals::CrateColumns; ++column) {
                // The offsets centre a stack of three columns and two rows: x is -1.75, 0 or 1.75
                // and z is -0.875 or 0.875. If CrateColumns or CrateRows changes, the 1.0 and 0.5
                // must follow. The height is that of the crate's middle: 0.8 for the bottom layer,
                // 2.4 for the next.
                const glm::vec3 at{kStep * (static_cast<float>(column) - 1.0f),
                                   kSize / 2.0f + kSize * static_cast<float>(layer),
                                   kStep * (static_cast<float>(row) - 0.5f)};
                // Each crate is turned by 0, 6 or 12 degrees for a hand-stacked look. The layer
                // takes no part in the angle, so an upper crate lines up with the one beneath it.
                // The bottom layer alone gets a shadow.
                auto& crate = Mesh(scene, stack.transform(), "Crate", MeshShape::Box, Theme::Crate,
                                   at, glm::vec3(kSize),
                                   {0.0f, 6.0f * static_cast<float>((column + row) % 3), 0.0f},
                                   layer == 0 ? 0.8f : 0.0f);
                // A stencilled band, so the stack reads as munitions and not as boxes.
                Mesh(scene, crate.transform(), "Band", MeshShape::Box, Theme::BombBody,
                     {0, 0.15f, 0}, {1.02f, 0.18f, 1.02f});
            }
        }
    }
    // Added last, when all the crates are already in place under the stack.
    built.crates = &stack.AddComponent<CrateUnlocker>();
}

// --- The cosmetics ---

// A cosmetic's root with its threshold; the look goes under the returned child, which the
// component shows and hides.
engine::Transform& Cosmetic(engine::Scene& scene, ProgressVisuals& built, engine::Transform& parent,
                            const char* name, float unlockWhen, glm::vec3 position, float yaw) {
    // Two objects are needed: the component lives on the root and the meshes on the child. Hiding
    // the child leaves the object that carries the component active, so it can still bring the
    // look back.
    auto& root = scene.CreateGameObject(name, &parent);
    root.transform().setLocalPosition(position);
    root.transform().setLocalRotation(engine::math::Euler(0.0f, yaw, 0.0f));
    auto& look = scene.CreateGameObject("Look", &root.transform());
    auto& cosmetic = root.AddComponent<CosmeticValueUnlock>();
    cosmetic.unlockWhen = unlockWhen;
    cosmetic.controlledObject = &look;
    // The list takes the order of the calls, so cosmetics have to be built in rising threshold to
    // keep the order that the header states.
    built.cosmetics.emplace_back(&cosmetic);
    return look.transform();
}

// The component sits on the owner while another transform turns, so a mast can own the spinner and
// stand still itself.
SpinAnimation& Spinner(ProgressVisuals& built, engine::GameObject& owner, engine::Transform& spun,
                       float speed) {
    auto& spin = owner.AddComponent<SpinAnimation>();
    spin.spinTransform = &spun;
    spin.speed = speed;
    built.spinners.emplace_back(&spin);
    return spin;
}

// A dish on a head that turns about the vertical: the head is returned for its spinner.
engine::Transform& RadarHead(engine::Scene& scene, engine::Transform& parent, glm::vec3 at,
                             float size) {
    // The head's origin is the pivot of the turn. The dish and its feed are set forward of it and
    // the light behind it, which makes the rotation visible from a distance.
    engine::Transform& head = Holder(scene, "Radar Head", &parent, at);
    Mesh(scene, head, "Dish", MeshShape::Cylinder, Theme::MissileWhite,
         {0, 0.3f * size, 0.2f * size}, {1.8f * size, 0.12f * size, 1.8f * size},
         {-60.0f, 0.0f, 0.0f});
    Mesh(scene, head, "Feed", MeshShape::Cylinder, Theme::DarkSteel, {0, 0.6f * size, 0.7f * size},
         {0.12f * size, 0.8f * size, 0.12f * size}, {30.0f, 0.0f, 0.0f});
    Mesh(scene, head, "Light", MeshShape::Sphere, Theme::Signal, {0, 0.1f, -0.3f * size},
         glm::vec3(0.3f * size));
    return head;
}

// The common parent stands at the origin, so each position below is a world position at ground
// level. Thresholds are fractions of 1 and rise from block to block.
void BuildCosmetics(engine::Scene& scene, ProgressVisuals& built) {
    engine::Transform& all = Holder(scene, scene_names::Cosmetics, nullptr, {});

    // 10 %: sandbags in an arc beside the tent.
    engine::Transform& sandbags =
        Cosmetic(scene, built, all, "Sandbags", 0.1f, {8.5f, 0, -23.0f}, -20.0f);
    // The lower layer has seven bags and the upper six, laid like bricks.
    for (int layer = 0; layer < 2; ++layer) {
        for (int i = 0; i < 7 - layer; ++i) {
            // Bags are 20 degrees apart, and the upper layer starts half a step further on: the
            // lower one runs from -60 to 60 degrees, the upper one from -50 to 50, each bag over a
            // joint.
            const float a = glm::radians(
                -60.0f + 20.0f * (static_cast<float>(i) + 0.5f * static_cast<float>(layer)));
            // The bag lies on a circle of radius 3.2 that bulges towards negative z. The roll of
            // 90 degrees lays the capsule on its side, and the yaw follows the bag's angle so that
            // the bags keep to the curve.
            Mesh(scene, sandbags, "Sandbag", MeshShape::Capsule, Theme::Sandbag,
                 {3.2f * std::sin(a), 0.4f + 0.7f * static_cast<float>(layer), -3.2f * std::cos(a)},
                 {0.8f, 0.75f, 0.8f}, {0.0f, glm::degrees(a) + 90.0f, 90.0f},
                 layer == 0 ? 1.0f : 0.0f);
        }
    }

    // 25 %: a watchtower between the first and the third factory.
    engine::Transform& tower =
        Cosmetic(scene, built, all, "Watchtower", 0.25f, {8.5f, 0, 3.5f}, 15.0f);
    for (float x : {-0.8f, 0.8f}) {
        for (float z : {-0.8f, 0.8f}) {
            // A leg reaches from the ground to 2.2 + 2.2 = 4.4, exactly the underside of the
            // cabin. One leg of the four carries the shadow for the whole tower.
            Mesh(scene, tower, "Leg", MeshShape::Box, Theme::TreeTrunk, {x, 2.2f, z},
                 {0.2f, 4.4f, 0.2f}, {}, z > 0 && x > 0 ? 1.2f : 0.0f);
        }
    }
    Mesh(scene, tower, "Cabin", MeshShape::Box, Theme::Tarp, {0, 4.9f, 0}, {2.2f, 1.0f, 2.2f});
    Mesh(scene, tower, "Roof", MeshShape::Cone, Theme::CanvasShade, {0, 5.9f, 0},
         {2.8f, 1.0f, 2.8f});

    // 40 %: a supply truck parked behind the second factory.
    engine::Transform& truck =
        Cosmetic(scene, built, all, "Supply Truck", 0.4f, {-7.5f, 0, 16.5f}, 70.0f);
    Mesh(scene, truck, "Cab", MeshShape::Box, Theme::BombBody, {0, 1.1f, 1.7f}, {1.8f, 1.5f, 1.3f});
    // The cab's front face is at 1.7 + 0.65 = 2.35. The pane's outer face is at 2.395, so it shows
    // in front of the cab instead of being buried in it.
    Mesh(scene, truck, "Windscreen", MeshShape::Box, Theme::Window, {0, 1.45f, 2.37f},
         {1.5f, 0.55f, 0.05f});
    // Its shadow grows with its scale: the bed's is sized for the whole truck.
    Mesh(scene, truck, "Bed", MeshShape::Box, Theme::Tarp, {0, 1.3f, -0.8f}, {1.9f, 1.8f, 3.4f}, {},
         0.5f);
    for (float x : {-0.95f, 0.95f}) {
        for (float z : {1.6f, -0.3f, -1.8f}) {
            // Rolling the cylinder by 90 degrees turns its axis across the truck. At a diameter of
            // 0.8 and a height of 0.4 the wheels just touch the ground.
            Mesh(scene, truck, "Wheel", MeshShape::Cylinder, Theme::DarkSteel, {x, 0.4f, z},
                 {0.8f, 0.3f, 0.8f}, {0.0f, 0.0f, 90.0f});
        }
    }

    // 55 %: a radar dish by the launcher, turning.
    engine::Transform& radar =
        Cosmetic(scene, built, all, "Radar Dish", 0.55f, {10.5f, 0, -14.0f}, 0.0f);
    Mesh(scene, radar, "Base", MeshShape::Box, Theme::Concrete, {0, 0.3f, 0}, {2.0f, 0.6f, 2.0f},
         {}, 1.0f);
    Mesh(scene, radar, "Mast", MeshShape::Cylinder, Theme::Steel, {0, 1.8f, 0}, {0.4f, 2.6f, 0.4f});
    engine::Transform& dish = RadarHead(scene, radar, {0, 3.2f, 0}, 1.4f);
    // The spinner goes on the look, the object that is shown and hidden, and not on the cosmetic's
    // root.
    Spinner(built, radar.gameObject(), dish, 45.0f);

    // 70 %: flags at the warehouse's front.
    engine::Transform& flags = Cosmetic(scene, built, all, "Flags", 0.7f, {0.0f, 0, 19.0f}, 0.0f);
    for (float x : {-5.0f, 5.0f}) {
        Mesh(scene, flags, "Pole", MeshShape::Cylinder, Theme::Steel, {x, 3.5f, 0},
             {0.25f, 7.0f, 0.25f}, {}, 0.5f);
        // The cloth starts at x + 0.05, inside the pole's radius of 0.125, so no gap shows between
        // them. Both flags fly towards positive x.
        Mesh(scene, flags, "Flag", MeshShape::Box, Theme::Signal, {x + 1.2f, 6.2f, 0},
             {2.3f, 1.4f, 0.08f});
    }

    // 85 %: a gilt monument of the munition beside the first factory's road.
    engine::Transform& monument =
        Cosmetic(scene, built, all, "Monument", 0.85f, {-4.2f, 0, -7.5f}, 0.0f);
    Mesh(scene, monument, "Plinth", MeshShape::Box, Theme::Concrete, {0, 0.5f, 0},
         {1.8f, 1.0f, 1.8f}, {}, 1.0f);
    Mesh(scene, monument, "Shell", MeshShape::Capsule, Theme::Gold, {0, 2.1f, 0},
         {0.9f, 0.6f, 0.9f});
    Mesh(scene, monument, "Tip", MeshShape::Cone, Theme::Gold, {0, 3.2f, 0}, {0.7f, 0.7f, 0.7f});
    // Scales the look about its origin on the ground, so the plinth stays on the ground while
    // offsets grow as well: the tip's middle goes from 3.2 to 5.44. The root keeps its scale of 1.
    monument.setLocalScale(glm::vec3(1.7f));
}

// --- The research masts and the warehouse's radar ---

void BuildSpinnersAndMasts(engine::Scene& scene, ProgressVisuals& built) {
    engine::Transform& spinners = Holder(scene, scene_names::Spinners, nullptr, {});
    // On the warehouse roof, always turning.
    engine::Transform& roof = Holder(scene, "Warehouse Radar", &spinners, {-3.0f, 3.3f, 24.5f});
    Mesh(scene, roof, "Mast", MeshShape::Cylinder, Theme::Steel, {0, 0.6f, 0}, {0.3f, 1.2f, 0.3f});
    engine::Transform& head = RadarHead(scene, roof, {0, 1.3f, 0}, 1.0f);
    Spinner(built, roof.gameObject(), head, 90.0f);

    // One mast per research tier along the back of the base; a mast stands while its tier is
    // complete.
    auto& masts = scene.CreateGameObject(scene_names::ResearchDecorations);
    masts.transform().setPosition({6.0f, 0.0f, 52.0f});
    for (int tier = 0; tier < interfacesprites::TierSpriteCount; ++tier) {
        auto& mast = scene.CreateGameObject("Tier Mast", &masts.transform());
        // Masts stand 4 apart, starting at -10, which centres a row of six. Every second one is
        // set 1.2 further back, so the line is staggered.
        mast.transform().setLocalPosition(
            {4.0f * static_cast<float>(tier) - 10.0f, 0.0f, 1.2f * static_cast<float>(tier % 2)});
        Mesh(scene, mast.transform(), "Footing", MeshShape::Box, Theme::Concrete, {0, 0.2f, 0},
             {1.4f, 0.4f, 1.4f}, {}, 0.8f);
        Mesh(scene, mast.transform(), "Mast", MeshShape::Cylinder, Theme::Steel, {0, 3.0f, 0},
             {0.3f, 5.6f, 0.3f});
        // The band takes its colour from the tier's index, which tells the masts apart.
        Mesh(scene, mast.transform(), "Band", MeshShape::Cylinder, Theme::FactoryRoof(tier),
             {0, 4.6f, 0}, {0.5f, 0.5f, 0.5f});
        engine::Transform& top = RadarHead(scene, mast.transform(), {0, 6.0f, 0}, 1.0f);
        // Each tier turns faster than the one before, at 50, 62, 74 and so on, so the heads do not
        // move in step.
        Spinner(built, mast, top, 50.0f + 12.0f * static_cast<float>(tier));
        mast.SetActive(false);  // no tier is complete in a new game
    }
    // The masts were created in tier order, so a mast's child index under this object is its tier.
    built.researchMasts = &masts.AddComponent<ResearchTierUnlocker>();
}

// --- The munitions panel's pictures ---

MunitionImageSelection* MunitionPictures(engine::Scene& scene, engine::Transform* card,
                                         int offset) {
    // A missing card, or one that is no interface element, gives null, and Build then leaves that
    // picture out.
    auto* rect = card ? dynamic_cast<engine::RectTransform*>(card) : nullptr;
    if (!rect) {
        return nullptr;
    }
    // In the card's top-right corner, clear of its caption and title.
    engine::RectTransform& holder = panel_kit::Node(scene, scene_names::MunitionPictures, *rect,
                                                    {1.0f, 1.0f}, {80.0f, 80.0f}, {-36.0f, -12.0f});
    auto& selection = holder.gameObject().AddComponent<MunitionImageSelection>();
    selection.offset = offset;
    // All the pictures fill the same holder on top of each other, so one at most should be
    // enabled. They are stored in level order, which makes the index in the list the munition's
    // level.
    for (int level = 0; level < interfacesprites::MunitionSpriteCount; ++level) {
        engine::RectTransform& node = panel_kit::Fill(scene, "Munition Picture", holder);
        const std::string sprite = interfacesprites::MunitionSprite(level);
        engine::Image& image = panel_kit::Icon(
            node, sprite.c_str(),
            offset == 0 ? panel_kit::Palette::Credits : panel_kit::Palette::MutedText);
        // Starts as for munition level 0: the current card shows picture 0 and the next card
        // picture 1.
        image.setEnabled(level == offset);
        selection.images.emplace_back(&image);
    }
    return &selection;
}

}  // namespace

// Made on the first call and shared from then on. It is handed out as const because every animator
// using it sees the same object.
std::shared_ptr<const engine::AnimatorController> ProgressVisuals::PlanetController() {
    static const auto controller = [] {
        auto description = std::make_shared<engine::AnimatorController>();
        engine::AnimatorState grow;
        grow.name = ProgressVisuals::PlanetGrowState;
        // With a length of 1, seconds and normalised time are the same number. The state does not
        // loop, so a fully grown planet at time 1 does not start again from the bare one.
        grow.length = 1.0f;
        grow.loop = false;
        description->states.push_back(grow);
        description->defaultState = grow.name;
        return std::shared_ptr<const engine::AnimatorController>(std::move(description));
    }();
    return controller;
}

// The number in a name is the index of its skin. Build pairs names and colours by that index, and
// BuildPlanet calls this again to get the identical names.
std::vector<std::string> ProgressVisuals::AsteroidMaterials() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < Theme::AsteroidSkins.size(); ++i) {
        names.push_back("asteroid-" + std::to_string(i));
    }
    return names;
}

ProgressVisuals ProgressVisuals::Build(engine::Scene& scene, IdleManager& manager,
                                       const FactoryPanels& panels) {
    // The palette must know the names before BuildPlanet puts them on the renderers.
    const std::vector<std::string> materials = AsteroidMaterials();
    for (std::size_t i = 0; i < materials.size(); ++i) {
        engine::MaterialPalette::Set(materials[i], Theme::AsteroidSkins[i]);
    }
    ProgressVisuals built;
    BuildPlanet(scene, built, manager);
    BuildCrates(scene, built);
    BuildCosmetics(scene, built);
    BuildSpinnersAndMasts(scene, built);
    // Without a munitions panel the pictures are left out and everything else is still built. If
    // one card is missing, the list holds a single entry, so tell entries apart by their offset
    // and not by their index.
    if (UIMunitionsPanel* panel = panels.munitionsPanel.get()) {
        for (const auto& [card, offset] : {std::pair{scene_names::CurrentMunitionCard, 0},
                                           std::pair{scene_names::NextMunitionCard, 1}}) {
            if (MunitionImageSelection* pictures =
                    MunitionPictures(scene, panel->transform().Find(card), offset)) {
                built.munitionPictures.emplace_back(pictures);
            }
        }
    }
    return built;
}

void PlanetGrowth::Start() {
    scene().SkipIfNeverDrawn(*this);
}

void PlanetGrowth::LateUpdate() {
    engine::Transform& self = transform();
    const engine::Animator* animator = gameObject().GetComponent<engine::Animator>();
    // Leaves before anything is recorded, so the first frame that finds both parts still counts as
    // the first.
    if (self.childCount() == 0 || !animator) {
        return;
    }
    engine::Transform& body = *self.GetChild(0);
    // The full scale is read once, before the first change. Reading it later would pick up a scale
    // that is already reduced, and the planet would shrink further with each update.
    if (_shown < 0.0f) {
        _fullScale = body.localScale();
    }
    const float growth = std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    // An exact comparison is enough, as a paused animator gives the same value again. The starting
    // value of -1 lies outside the clamped range, so the first update gets through even at growth
    // 0.
    if (growth == _shown) {
        return;
    }
    _shown = growth;
    // With a bareScale of 0.6 and a growth of 0.5 the factor is 0.6 + 0.4 * 0.5 = 0.8, so a body
    // of 10 shows at 8. Land and ice are its children and shrink along with it.
    body.setLocalScale(_fullScale * (bareScale + (1.0f - bareScale) * growth));
    const auto& land = body.children();
    // The patches are counted first because each threshold depends on the total. The division
    // below runs for a land patch alone, so the count is at least 1 there.
    std::size_t patches = 0;
    for (const engine::Transform* child : land) {
        patches += child->gameObject().name() == LandName ? 1 : 0;
    }
    std::size_t patch = 0;
    for (engine::Transform* child : land) {
        if (child->gameObject().name() != LandName) {
            continue;
        }
        // With six patches the thresholds are 0, 1/6, 2/6 and so on to 5/6. At a growth of 0.4 the
        // patches 0, 1 and 2 are up, and the last one arrives before the planet has its full size.
        const float from = static_cast<float>(patch++) / static_cast<float>(patches);
        if (auto* renderer = child->gameObject().GetComponent<engine::MeshRenderer>()) {
            // The first patch has a threshold of 0, so without the test for growth above 0 it
            // would already show on the bare planet.
            renderer->setEnabled(growth > 0.0f && growth >= from);
        }
    }
}

}  // namespace game
