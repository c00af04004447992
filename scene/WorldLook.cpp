#include "scene/WorldLook.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <glm/gtc/constants.hpp>
#include <string>

#include "data/ResearchTierUnlocker.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPalette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Transform.h"
#include "scene/GameSounds.h"
#include "scene/MainScene.h"
#include "scene/Theme.h"
#include "world/BlinkingLight.h"
#include "world/EarningsPopUps.h"
#include "world/EarthProgress.h"
#include "world/Exporter.h"
#include "world/Factory.h"
#include "world/FactoryActivity.h"
#include "world/PlotPriceLabel.h"
#include "world/Recruitment.h"

namespace game {

namespace {

using engine::MeshShape;

// Filled by position at the call sites, so the order of the fields matters: shape, colour,
// position, scale, yaw, shadow. Values left off at the end mean no turn and no shadow.
struct PieceLook {
    MeshShape shape = MeshShape::Box;
    glm::vec4 colour{1.0f};
    glm::vec3 position{0.0f};  // local, of the piece's centre
    glm::vec3 scale{1.0f};
    float yaw = 0.0f;     // degrees
    float shadow = 0.0f;  // contact shadow radius at scale 1; 0: none
};

// Place, turn and scale are relative to `parent`, so a scaled parent scales its pieces too. Only
// yaw can be given here; callers that need pitch or roll set the rotation on the returned object,
// which replaces the yaw.
engine::GameObject& Piece(engine::Scene& scene, engine::Transform& parent, const char* name,
                          const PieceLook& look) {
    auto& object = scene.CreateGameObject(name, &parent);
    object.transform().setLocalPosition(look.position);
    object.transform().setLocalRotation(engine::math::Euler(0.0f, look.yaw, 0.0f));
    object.transform().setLocalScale(look.scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.setMesh(look.shape);
    renderer.setColour(look.colour);
    renderer.setShadowRadius(look.shadow);
    return object;
}

// A repeatable scatter for decorations, apart from the game's own random source so that
// dressing the world never changes what the game rolls.
float Hash01(std::uint32_t seed) {
    // Shifts and multiplications mix the bits, with the products wrapping at 32 bits as unsigned
    // arithmetic does. The same seed gives the same value on every run, and seed 0 gives 0.
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    // Keeps the low 24 bits, which a float holds exactly. The result runs from 0 to 1 with both
    // ends possible.
    return static_cast<float>(seed & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Keeps the corners of a large flat piece (the field, the land) off the plane through the
// main camera's eye. A corner in that plane has a clip-space w of zero, and some
// rasterisers (the browser's software WebGL among them) give such a triangle a wrong depth,
// so the whole ground painted over the base. Whatever the framing or the pan, a corner
// nearer than kClearance to the eye plane moves its edges outward, away from the view,
// until none is: the piece only grows where the camera cannot see (a point that close to
// the eye plane is behind the near plane or far outside the narrow view there).
class EyePlaneClearance : public engine::Component {
public:
    static constexpr float kClearance = 2.0f;  // world units of view depth
    static constexpr float kStep = 8.0f;       // how far an edge moves outward each time
    static constexpr int kMostSteps = 64;

    void Place(glm::vec3 centre, glm::vec2 size) {
        _min = {centre.x - size.x * 0.5f, centre.z - size.y * 0.5f};
        _max = {centre.x + size.x * 0.5f, centre.z + size.y * 0.5f};
        _height = centre.y;
        Apply(_min, _max);
    }

    void Start() override { LateUpdate(); }

    void LateUpdate() override {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            return;
        }
        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 forward = camera->transform().forward();
        if (eye == _eye && forward == _forward) {
            return;
        }
        _eye = eye;
        _forward = forward;
        glm::vec2 low = _min;
        glm::vec2 high = _max;
        const auto depth = [&](float x, float z) {
            return glm::dot(glm::vec3(x, _height, z) - eye, forward);
        };
        for (int step = 0; step < kMostSteps; ++step) {
            bool moved = false;
            // Each edge: its two corners, and which way is outward.
            const auto clear = [&](float x0, float z0, float x1, float z1) {
                return std::abs(depth(x0, z0)) >= kClearance && std::abs(depth(x1, z1)) >= kClearance;
            };
            if (!clear(low.x, low.y, high.x, low.y)) {
                low.y -= kStep;
                moved = true;
            }
            if (!clear(low.x, high.y, high.x, high.y)) {
                high.y += kStep;
                moved = true;
            }
            if (!clear(low.x, low.y, low.x, high.y)) {
                low.x -= kStep;
                moved = true;
            }
            if (!clear(high.x, low.y, high.x, high.y)) {
                high.x += kStep;
                moved = true;
            }
            if (!moved) {
                break;
            }
        }
        Apply(low, high);
    }

private:
    void Apply(glm::vec2 low, glm::vec2 high) {
        engine::Transform& t = transform();
        t.setLocalPosition({(low.x + high.x) * 0.5f, _height, (low.y + high.y) * 0.5f});
        t.setLocalScale({high.x - low.x, 1.0f, high.y - low.y});
    }

    glm::vec2 _min{0.0f};
    glm::vec2 _max{0.0f};
    float _height = 0.0f;
    glm::vec3 _eye{std::numeric_limits<float>::quiet_NaN()};
    glm::vec3 _forward{0.0f};
};

// A flat strip on the ground from a to b (world x, z), `width` across.
void Road(engine::Scene& scene, engine::Transform& parent, glm::vec2 a, glm::vec2 b, float width,
          glm::vec4 colour, float lift) {
    const glm::vec2 middle = (a + b) * 0.5f;
    const glm::vec2 along = b - a;
    // The x difference comes first because yaw 0 points along z. A road from (0, 0) to (10, 0)
    // gets atan2(10, 0), a yaw of 90 degrees.
    const float yaw = glm::degrees(std::atan2(along.x, along.y));
    // The extra `width` in the length carries the strip half a width past each end, so roads
    // meeting at one point overlap instead of leaving a notch.
    Piece(scene, parent, "Road",
          {MeshShape::Plane,
           colour,
           {middle.x, lift, middle.y},
           {width, 1.0f, glm::length(along) + width},
           yaw});
}

// Whether a tree or rock at `at` keeps off the yards of the factories and the exporter and
// off the planet's stand and the research masts.
bool ClearOfBuildings(const MainScene& world, glm::vec3 at) {
    // Measures on the ground plane only, so the height of a building does not matter.
    const auto near = [&](glm::vec3 centre, float radius) {
        return glm::length(glm::vec2(at.x - centre.x, at.z - centre.z)) < radius;
    };
    for (const auto& factory : world.factories) {
        // The radius has to cover the corners of the 10 x 10 yard, which lie about 7.1 from its
        // centre. The rest is room for the crown of a tree.
        if (factory && near(factory->transform().position(), 8.5f)) {
            return false;
        }
    }
    if (world.exporter && near(world.exporter->transform().position(), 9.0f)) {
        return false;
    }
    const ProgressVisuals& progress = world.progressVisuals;
    if (progress.planet && near(ProgressVisuals::PlanetStand, 9.0f)) {
        return false;
    }
    // The masts stand in a row, so they get a rectangle, 26 along x and 8 along z, where a circle
    // would clear far too much ground.
    if (const auto* masts = progress.researchMasts.get()) {
        const glm::vec3 row = masts->transform().position();
        if (std::abs(at.z - row.z) < 4.0f && std::abs(at.x - row.x) < 13.0f) {
            return false;
        }
    }
    return true;
}

void DressGround(engine::Scene& scene, const MainScene& world) {
    auto& ground = scene.CreateGameObject("Ground Look");
    engine::Transform& root = ground.transform();
    // The field and the land are large enough to cross the plane of the camera's eye; their
    // corners keep clear of it (see EyePlaneClearance). The Ground Look sits at the origin,
    // so local and world places agree.
    auto& field = Piece(scene, root, "Field", {MeshShape::Plane, Theme::Ground, {0, 0, -20}, {200, 1, 200}});
    field.AddComponent<EyePlaneClearance>().Place({0, 0, -20}, {200, 200});
    // The land goes on past the base, a shade darker, so the horizon is not a cliff.
    auto& land = Piece(scene, root, "Land",
                       {MeshShape::Plane, Theme::GroundEdge, {0, -0.05f, 0}, {400, 1, 400}});
    land.AddComponent<EyePlaneClearance>().Place({0, -0.05f, 0}, {400, 400});

    const glm::vec3 spawn = MainScene::SpawnPoint;
    Piece(scene, root, "Tent Yard",
          {MeshShape::Cylinder, Theme::Sand, {spawn.x, 0.0f, spawn.z - 3.0f}, {11, 0.02f, 11}});
    for (const auto& factory : world.factories) {
        if (!factory) {
            continue;
        }
        const glm::vec3 p = factory->transform().position();
        Piece(scene, root, "Yard",
              {MeshShape::Box, Theme::Sand, {p.x, 0.01f, p.z}, {10, 0.02f, 10}});
        const glm::vec3 entry =
            factory->workerEntryTransform ? factory->workerEntryTransform->position() : p;
        Road(scene, root, {spawn.x, spawn.z}, {entry.x, entry.z}, 2.2f, Theme::Road, 0.015f);
    }
    if (world.exporter) {
        const glm::vec3 p = world.exporter->transform().position();
        Road(scene, root, {0.0f, spawn.z}, {p.x, p.z - 2.0f}, 3.0f, Theme::Road, 0.012f);
        Piece(scene, root, "Dock",
              {MeshShape::Box, Theme::Concrete, {p.x, 0.02f, p.z}, {12, 0.04f, 7}});
    }

    // Trees and rocks around the base, none on the paths: a ring close in, a wider one
    // farther out.
    for (std::uint32_t i = 0; i < 96; ++i) {
        const float angle = glm::two_pi<float>() * (static_cast<float>(i % 48) + Hash01(i)) / 48.0f;
        const float radius = (i < 48 ? 33.0f : 50.0f) + (i < 48 ? 10.0f : 30.0f) * Hash01(i + 100);
        const glm::vec3 at{radius * std::sin(angle), 0.0f, radius * std::cos(angle)};
        if (!ClearOfBuildings(world, at)) {
            continue;
        }
        const float size = 0.8f + 0.8f * Hash01(i + 200);
        if (Hash01(i + 300) < 0.7f) {
            auto& tree = scene.CreateGameObject("Tree", &root);
            tree.transform().setLocalPosition(at);
            tree.transform().setLocalScale(glm::vec3(size));
            Piece(scene, tree.transform(), "Trunk",
                  {MeshShape::Cylinder, Theme::TreeTrunk, {0, 0.6f, 0}, {0.35f, 1.2f, 0.35f}});
            Piece(scene, tree.transform(), "Crown",
                  {MeshShape::Cone, Theme::Tree, {0, 2.2f, 0}, {2.0f, 2.6f, 2.0f}, 0.0f, 0.6f});
        } else {
            Piece(scene, root, "Rock",
                  {MeshShape::Sphere,
                   Theme::Rock,
                   at + glm::vec3(0, 0.3f * size, 0),
                   {1.6f * size, 0.9f * size, 1.3f * size},
                   360.0f * Hash01(i + 400),
                   0.7f});
        }
    }
}

// Covers both a list that is too short and an empty entry. The piece is then still built, but on
// the building itself instead of on a visual part.
engine::Transform& PartOrSelf(const std::vector<engine::Ref<engine::GameObject>>& parts,
                              std::size_t index, engine::Transform& fallback) {
    if (index < parts.size() && parts[index]) {
        return parts[index]->transform();
    }
    return fallback;
}

void DressTent(engine::Scene& scene, Recruitment& tent) {
    engine::Transform& root = tent.transform();
    const auto& parts = tent.visualLevels;
    // The big tent, then smaller ones beside it as the recruitment grows.
    const glm::vec3 places[] = {{0, 0, 0}, {-5.5f, 0, 1.0f}, {5.5f, 0, 1.0f}, {0, 0, -5.0f}};
    // The count has to match `places`. The side tents scale their heights along with their sizes
    // to stay on the ground: at 0.65 the wall is 1.04 high around 0.52. The pole's thickness and
    // the flag's size are not scaled.
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Transform& part = PartOrSelf(parts, i, root);
        const float s = i == 0 ? 1.0f : 0.65f;
        const glm::vec3 at = places[i];
        Piece(scene, part, "Tent Wall",
              {MeshShape::Box,
               Theme::CanvasShade,
               at + glm::vec3(0, 0.8f * s, 0),
               {4.2f * s, 1.6f * s, 4.2f * s},
               0.0f,
               0.8f});
        Piece(scene, part, "Tent Roof",
              {MeshShape::Cone,
               Theme::Canvas,
               at + glm::vec3(0, 2.5f * s, 0),
               {6.0f * s, 1.8f * s, 6.0f * s}});
        Piece(scene, part, "Tent Pole",
              {MeshShape::Cylinder,
               Theme::TreeTrunk,
               at + glm::vec3(0, 3.7f * s, 0),
               {0.15f, 0.9f * s, 0.15f}});
        Piece(scene, part, "Flag",
              {MeshShape::Box,
               Theme::Signal,
               at + glm::vec3(0.45f, 4.0f * s, 0),
               {0.8f, 0.45f, 0.05f}});
    }
}

void DressFactory(engine::Scene& scene, Factory& factory) {
    engine::Transform& root = factory.transform();
    const auto& parts = factory.visualLevels;
    const glm::vec4 roof = Theme::FactoryRoof(factory.number);
    // Visual part 0, from the start: the foundation slab of the plot.
    Piece(scene, PartOrSelf(parts, 0, root), "Foundation",
          {MeshShape::Box, Theme::Concrete, {0, 0.1f, 0}, {7.0f, 0.2f, 7.0f}});
    // Visual part 1, once built: the brick hall with its roof and a door toward the entry.
    engine::Transform& hall = PartOrSelf(parts, 1, root);
    Piece(scene, hall, "Hall",
          {MeshShape::Box, Theme::Brick, {0, 1.7f, 0}, {6.0f, 3.0f, 6.0f}, 0, 0.8f});
    Piece(scene, hall, "Roof", {MeshShape::Box, roof, {0, 3.4f, 0}, {6.4f, 0.4f, 6.4f}});
    auto& activity = factory.gameObject().AddComponent<FactoryActivity>();
    activity.factory = &factory;
    activity.litColour = Theme::WindowLit;
    activity.darkColour = Theme::WindowDark;
    const auto window = [&activity](engine::GameObject& piece) {
        activity.windows.emplace_back(piece.GetComponent<engine::MeshRenderer>());
    };
    window(Piece(scene, hall, "Skylight",
                 {MeshShape::Box, Theme::WindowDark, {0, 3.65f, 0}, {3.6f, 0.15f, 1.2f}}));
    const glm::vec3 entry = factory.workerEntryTransform
                                ? factory.workerEntryTransform->localPosition()
                                : glm::vec3(0, 0, -5);
    const float side = entry.z >= 0.0f ? 1.0f : -1.0f;
    Piece(scene, hall, "Door",
          {MeshShape::Box, Theme::DarkSteel, {0, 1.0f, 3.02f * side}, {1.8f, 1.8f, 0.08f}});
    for (float x : {-2.0f, 2.0f}) {
        window(Piece(
            scene, hall, "Window",
            {MeshShape::Box, Theme::WindowDark, {x, 2.2f, 3.02f * side}, {1.0f, 0.6f, 0.08f}}));
    }
    // A vent on the roof from the start; the chimney (visual part 2) rises around it.
    Piece(scene, hall, "Vent",
          {MeshShape::Cylinder, Theme::DarkSteel, {2.0f, 3.9f, -1.8f * side}, {0.7f, 0.6f, 0.7f}});
    // Visual part 2: a chimney.
    engine::Transform& chimney = PartOrSelf(parts, 2, root);
    Piece(scene, chimney, "Chimney",
          {MeshShape::Cylinder, Theme::Steel, {2.0f, 4.5f, -1.8f * side}, {0.9f, 3.0f, 0.9f}});
    Piece(scene, chimney, "Chimney Band",
          {MeshShape::Cylinder, roof, {2.0f, 5.6f, -1.8f * side}, {1.0f, 0.3f, 1.0f}});
    // Smoke while the factory works, from the chimney's top.
    auto& smokeObject = scene.CreateGameObject("Smoke", &root);
    smokeObject.transform().setLocalPosition({2.0f, 6.2f, -1.8f * side});
    auto& smoke = smokeObject.AddComponent<engine::ParticleSystem>();
    smoke.decorative = true;
    smoke.playOnAwake = false;
    smoke.loop = true;
    smoke.duration = 1.0f;
    smoke.rateOverTime = 4.0f;
    smoke.startLifetime = {2.0f, 2.8f};
    smoke.startSpeed = {1.6f, 2.6f};
    smoke.startSize = 1.3f;
    smoke.startColour = Theme::Smoke;
    smoke.sizeOverLifetime = {1.0f, 2.8f};
    smoke.colourOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    smoke.shape = engine::ParticleSystem::Shape::Cone;
    smoke.coneAngle = 12.0f;
    smoke.maxParticles = 16;
    activity.smoke = &smoke;
    // The build price over the plot's front edge while it stands empty.
    auto& priceObject = scene.CreateGameObject("Plot Price", &root);
    priceObject.transform().setLocalPosition({0.0f, 1.0f, 2.6f * side});
    // The label is wider than the plot. On a plot left of the middle it would slip under
    // the left button column, and the first factory's "+value" rises just right of it: it
    // moves right and down to the plot's front edge, between the two. The plots on the
    // right stand farther off, with room on both sides.
    if (root.position().x < -Theme::PlotPriceLeanFrom) {
        priceObject.transform().setLocalPosition(
            {0.0f, Theme::PlotPriceFrontHeight, Theme::PlotPriceFrontEdge * side});
        priceObject.transform().setPosition(priceObject.transform().position() +
                                            glm::vec3(Theme::PlotPriceLean, 0.0f, 0.0f));
    }
    auto& price = priceObject.AddComponent<engine::WorldText>();
    price.setCharacterSize(Theme::PlotPriceTextSize);
    price.setColour(Theme::PlotPriceText);
    auto& priceLabel = priceObject.AddComponent<PlotPriceLabel>();
    priceLabel.factory = &factory;
    priceLabel.text = &price;
    // Visual part 3: storage tanks at the side.
    engine::Transform& tanks = PartOrSelf(parts, 3, root);
    for (float z : {-1.5f, 1.5f}) {
        Piece(scene, tanks, "Tank",
              {MeshShape::Capsule, Theme::Steel, {-4.2f, 1.4f, z}, {1.4f, 0.7f, 1.4f}, 0, 0.75f});
    }
}

void DressExporter(engine::Scene& scene, Exporter& exporter) {
    engine::Transform& root = exporter.transform();
    const auto& parts = exporter.visualLevels;
    Piece(scene, PartOrSelf(parts, 0, root), "Warehouse",
          {MeshShape::Box, Theme::Steel, {0, 1.5f, 0}, {8.0f, 3.0f, 4.0f}, 0, 0.6f});
    Piece(scene, PartOrSelf(parts, 0, root), "Warehouse Roof",
          {MeshShape::Box, Theme::DarkSteel, {0, 3.15f, 0}, {8.4f, 0.3f, 4.4f}});
    // Crate stacks grow with the parts.
    for (std::size_t i = 1; i < 4; ++i) {
        engine::Transform& part = PartOrSelf(parts, i, root);
        // Gives x = -1.4, 1.2 and 3.8 for parts 1 to 3, in front of the warehouse wall at z = -2.
        const float x = -4.0f + 2.6f * static_cast<float>(i);
        Piece(
            scene, part, "Crate",
            {MeshShape::Box, Theme::Crate, {x, 0.5f, -3.0f}, {1.0f, 1.0f, 1.0f}, 10.0f * i, 0.8f});
        // The upper crate rests on the lower one: 1.0 plus half its own 0.9 makes 1.45. It casts
        // no contact shadow because it does not touch the ground.
        Piece(scene, part, "Crate",
              {MeshShape::Box,
               Theme::Crate,
               {x + 0.3f, 1.45f, -3.0f},
               {0.9f, 0.9f, 0.9f},
               -15.0f,
               0.0f});
    }
}

// The munition on its pad beside the tent, ready for the upgrade's take-off.
void DressBomb(engine::Scene& scene, engine::GameObject& bomb) {
    constexpr glm::vec3 kPad{-11.0f, 0.0f, -22.0f};
    // Has to be created before the pad, and on an object with no earlier children: TakeOffMotion
    // lifts the first child, and the pad must stay on the ground.
    auto& look = scene.CreateGameObject("Bomb Look", &bomb.transform());
    look.transform().setLocalPosition(kPad);
    Piece(scene, look.transform(), "Body",
          {MeshShape::Capsule, Theme::BombBody, {0, 2.6f, 0}, {1.3f, 1.6f, 1.3f}, 0, 0.9f});
    Piece(scene, look.transform(), "Band",
          {MeshShape::Cylinder, Theme::Signal, {0, 3.6f, 0}, {1.35f, 0.3f, 1.35f}});
    Piece(scene, look.transform(), "Nose",
          {MeshShape::Cone, Theme::BombBody, {0, 4.9f, 0}, {1.0f, 1.2f, 1.0f}});
    for (int fin = 0; fin < 4; ++fin) {
        Piece(scene, look.transform(), "Fin",
              {MeshShape::Box,
               Theme::DarkSteel,
               {0, 1.0f, 0},
               {2.4f, 1.2f, 0.12f},
               45.0f + 90.0f * static_cast<float>(fin)});
    }
    auto& pad = scene.CreateGameObject("Bomb Pad", &bomb.transform());
    pad.transform().setLocalPosition(kPad);
    Piece(scene, pad.transform(), "Pad",
          {MeshShape::Cylinder, Theme::Concrete, {0, 0.1f, 0}, {4.5f, 0.2f, 4.5f}});
    // Goes on the object that carries the Animator, because the motion looks for it there.
    bomb.AddComponent<TakeOffMotion>();
}

}  // namespace

void WorldLook::Dress(engine::Scene& scene, const MainScene& world) {
    Theme::Register();
    if (engine::Camera* camera = world.droneDefence.camera.get()) {
        // Far enough for the land's edge under the haze; the framing is the drone
        // defence's, which keeps the drones' flight in view.
        camera->setClipPlanes(1.0f, 800.0f);
    }
    DressGround(scene, world);
    if (world.tent) {
        DressTent(scene, *world.tent);
    }
    for (const auto& factory : world.factories) {
        if (factory) {
            DressFactory(scene, *factory);
        }
    }
    if (world.exporter) {
        DressExporter(scene, *world.exporter);
    }
    if (engine::Animator* takeOff = world.munitionUpgradeAnimator.get()) {
        DressBomb(scene, takeOff->gameObject());
    }
    // The "+value" of each arrival over its factory, in the credits colour.
    auto& popUpsObject = scene.CreateGameObject("Earnings Pop-Ups");
    auto& popUps = popUpsObject.AddComponent<EarningsPopUps>();
    for (auto& slot : popUps.texts) {
        auto& text = scene.CreateGameObject("Earning", &popUpsObject.transform())
                         .AddComponent<engine::WorldText>();
        text.setCharacterSize(Theme::EarningTextSize);
        text.setColour(Theme::EarningText);
        slot = &text;
    }
}

// Expects a worker without children, since the body has to become the first one.
void WorldLook::DressWorker(engine::Scene& scene, engine::GameObject& worker) {
    // The body first: WalkBob moves the first child.
    auto& body = scene.CreateGameObject("Body", &worker.transform());
    // A little larger than life, so a worker reads from the camera's height.
    body.transform().setLocalScale(glm::vec3(Theme::WorkerScale));
    Piece(scene, body.transform(), "Overalls",
          {MeshShape::Capsule, Theme::WorkerBody, {0, 0.75f, 0}, {0.55f, 0.38f, 0.45f}, 0, 0.9f});
    Piece(scene, body.transform(), "Head",
          {MeshShape::Sphere, Theme::WorkerHead, {0, 1.55f, 0}, {0.42f, 0.42f, 0.42f}});
    Piece(scene, body.transform(), "Hard Hat",
          {MeshShape::Sphere, Theme::WorkerHat, {0, 1.72f, 0}, {0.5f, 0.28f, 0.5f}});
    // The bob overwrites the body's local position but not its scale, so the enlargement set above
    // is kept.
    worker.AddComponent<WalkBob>();
    GameSounds::AddEffect(scene, worker.transform(), GameSounds::Hire, GameSounds::HireVolume);
}

void WorldLook::DressDrone(engine::Scene& scene, engine::Transform& body,
                           engine::Transform& marker) {
    // A dark disc with four rotor arms, a red light underneath and a blinking red beacon on
    // top, which the camera above sees.
    Piece(scene, body, "Hull",
          {MeshShape::Sphere, Theme::DroneHull, {0, 0, 0}, {3.0f, 1.0f, 3.0f}});
    for (int arm = 0; arm < 4; ++arm) {
        const float yaw = 45.0f + 90.0f * static_cast<float>(arm);
        const glm::vec3 out = engine::math::Euler(0.0f, yaw, 0.0f) * glm::vec3(0, 0, 2.2f);
        Piece(scene, body, "Arm",
              {MeshShape::Box, Theme::DroneHull, out * 0.5f, {0.35f, 0.25f, 2.2f}, yaw});
        Piece(scene, body, "Rotor",
              {MeshShape::Cylinder,
               Theme::DroneRotor,
               out + glm::vec3(0, 0.35f, 0),
               {1.8f, 0.08f, 1.8f}});
    }
    Piece(scene, body, "Light",
          {MeshShape::Sphere, Theme::Signal, {0, -0.5f, 0}, {0.6f, 0.6f, 0.6f}});
    Piece(scene, body, "Beacon",
          {MeshShape::Sphere, Theme::Signal, {0, 0.55f, 0}, {1.1f, 0.7f, 1.1f}})
        .AddComponent<BlinkingLight>();
    // The target marker: a red ring (four bars) the camera sees face on.
    for (int side = 0; side < 4; ++side) {
        const float roll = 90.0f * static_cast<float>(side);
        const glm::quat turn = engine::math::Euler(0.0f, 0.0f, roll);
        auto& bar = Piece(
            scene, marker, "Marker",
            {MeshShape::Box, Theme::Signal, turn * glm::vec3(0, 2.4f, 0), {2.0f, 0.3f, 0.1f}});
        bar.transform().setLocalRotation(turn);
    }
}

void WorldLook::DressMissile(engine::Scene& scene, engine::Transform& body) {
    GameSounds::AddEffect(scene, body, GameSounds::Launch);
    // White along its forward (z), an orange nose cone and dark fins at the tail.
    Piece(scene, body, "Tube",
          {MeshShape::Capsule, Theme::MissileWhite, {0, 0, 0}, {0.5f, 0.9f, 0.5f}})
        .transform()
        .setLocalRotation(engine::math::Euler(90.0f, 0.0f, 0.0f));
    // Each fin is 1.2 wide and passes through the 0.5 wide tube, so it shows on both sides. One
    // flat and one rolled upright look like four.
    for (int fin = 0; fin < 2; ++fin) {
        Piece(scene, body, "Fin",
              {MeshShape::Box, Theme::DarkSteel, {0, 0, -0.7f}, {1.2f, 0.06f, 0.4f}, 90.0f * fin})
            .transform()
            .setLocalRotation(engine::math::Euler(0.0f, 0.0f, 90.0f * static_cast<float>(fin)));
    }
}

// Base and turret are separate transforms, so turning the turret leaves the pad and mount still.
void WorldLook::DressLauncher(engine::Scene& scene, engine::Transform& base,
                              engine::Transform& turret) {
    Piece(scene, base, "Pad",
          {MeshShape::Cylinder, Theme::Concrete, {0, 0.15f, 0}, {6.0f, 0.3f, 6.0f}, 0, 0.6f});
    Piece(scene, base, "Mount",
          {MeshShape::Cylinder, Theme::DarkSteel, {0, 1.5f, 0}, {1.6f, 2.7f, 1.6f}});
    // The turret turns as one: a block with two tubes along its forward.
    Piece(scene, turret, "Turret Block",
          {MeshShape::Box, Theme::Steel, {0, 0, 0}, {2.4f, 1.4f, 2.6f}});
    // The tubes reach from z = 1.0 to 2.6 and the block ends at 1.3, so they are rooted in it and
    // stick out at the front.
    for (float x : {-0.6f, 0.6f}) {
        Piece(scene, turret, "Tube",
              {MeshShape::Cylinder, Theme::DarkSteel, {x, 0.2f, 1.8f}, {0.6f, 1.6f, 0.6f}})
            .transform()
            .setLocalRotation(engine::math::Euler(90.0f, 0.0f, 0.0f));
    }
}

void TakeOffMotion::Start() {
    scene().SkipIfNeverDrawn(*this);
}

// Without a child or an animator there is nothing to move, and the frame is skipped.
void TakeOffMotion::LateUpdate() {
    engine::Transform& self = transform();
    const engine::Animator* animator = gameObject().GetComponent<engine::Animator>();
    if (self.childCount() == 0 || !animator) {
        return;
    }
    engine::Transform& look = *self.GetChild(0);
    glm::vec3 at = look.localPosition();
    // Outside the take-off state the time counts as 0, which puts the munition back on its pad.
    const float t = animator->IsInState("TakeOff") ? animator->normalizedTime() : 0.0f;
    // The square makes the rise start slowly and gain speed: halfway through the state it has
    // climbed a quarter of `height`. Only y is replaced, which works because the pad's own y is 0.
    at.y = height * t * t;
    look.setLocalPosition(at);
}

void WalkBob::Start() {
    scene().SkipIfNeverDrawn(*this);
}

// Derives the bob from the distance really covered, so it needs no word from whatever moves the
// worker.
void WalkBob::LateUpdate() {
    engine::Transform& self = transform();
    if (self.childCount() == 0) {
        return;
    }
    const glm::vec3 position = self.position();
    // The first frame only records the position. Otherwise the distance from the origin to the
    // starting point would count as walking.
    if (!_started) {
        _started = true;
        _lastPosition = position;
    }
    // Height is left out, so going up or down alone makes no steps.
    const glm::vec2 moved{position.x - _lastPosition.x, position.z - _lastPosition.z};
    _lastPosition = position;
    // Half a sine wave is one step, hence the factor pi. At 2 steps per unit, walking 0.25 units
    // adds half of pi and takes the body from the ground to the top of its bob.
    _phase += glm::length(moved) * stepsPerUnit * glm::pi<float>();
    // The absolute value keeps the body from sinking below its base. A worker who stops adds
    // nothing to the phase, so the body holds its height until the next move.
    self.GetChild(0)->setLocalPosition({0.0f, height * std::abs(std::sin(_phase)), 0.0f});
}

}  // namespace game
