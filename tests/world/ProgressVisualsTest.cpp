/*
 * Checks scene components that turn the idle game's state into something seen or heard: crates,
 * cosmetics, the planet's animation, munition pictures, rotating objects and a start sound. The
 * progress ones read IdleManager, whose valuation the fixture sets directly; a change shows once a
 * test raises one of the manager's static events or, for a cosmetic, when its own routine comes
 * round. A first scene.Tick starts the components before their state is checked. The rotating ones
 * depend on frame time instead, and the asteroid also on the seeded random generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/IdleManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "services/GameManager.h"
#include "world/AsteroidRotator.h"
#include "world/AudioPlayOnAwake.h"
#include "world/CosmeticValueUnlock.h"
#include "world/CrateUnlocker.h"
#include "world/EarthProgress.h"
#include "world/MunitionImageSelection.h"
#include "world/SpinAnimation.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A central game state that never starts (its tables are made here): munition 1 needs a
// valuation of 100, so the valuation is the progress in percent.
class ProgressVisuals : public testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(7);
        manager = &scene.CreateGameObject("IdleManager").AddComponent<IdleManager>();
        manager->setEnabled(false);
        manager->gameDataMunitions = std::make_unique<GameDataMunitions>();
        for (double upgrade : {0.0, 100.0, 1000.0}) {
            auto row = std::make_unique<MunitionItem>();
            row->upgrade = IdleNumber(upgrade);
            manager->gameDataMunitions->items.push_back(std::move(row));
        }
    }
    // Holds for munition level 0, where the next munition needs 100: a progress of 0.5 is a
    // valuation of 50. Nothing is announced, so a test raises the event itself.
    void SetProgress(double progress) { manager->valuation = IdleNumber(100.0 * progress); }
    void Run(double seconds) {
        // The added half rounds to the nearest frame count, so a quotient a hair under a whole
        // number does not lose a frame: 0.5 s gives 30.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
            scene.Tick(kDt);
        }
    }
    std::vector<bool> Shown(const engine::Transform& holder) const {
        std::vector<bool> shown;
        for (const engine::Transform* child : holder.children()) {
            shown.push_back(child->gameObject().activeSelf());
        }
        return shown;
    }

    engine::Scene scene;
    IdleManager* manager = nullptr;
};

}  // namespace

TEST_F(ProgressVisuals, CratesFillWithProgressRoundingHalvesToEven) {
    struct Case {
        float progress;
        int crates;
        int shown;
    };
    // 3.5 goes to 4 and 2.5 to 2, the even neighbour in both cases; 1.5 goes to 2.
    for (const Case& c : {Case{0.5f, 7, 4}, Case{0.5f, 5, 2}, Case{0.3f, 5, 2}, Case{1.0f, 5, 5},
                          Case{0.0f, 5, 0}, Case{0.5f, 0, 0}}) {
        EXPECT_EQ(CrateUnlocker::CratesShown(c.progress, c.crates), c.shown)
            << c.progress << " of " << c.crates;
    }

    auto& holder = scene.CreateGameObject("Crates");
    for (int i = 0; i < 7; ++i) {
        scene.CreateGameObject("Crate", &holder.transform());
    }
    holder.AddComponent<CrateUnlocker>();
    SetProgress(0.5);
    scene.Tick(kDt);
    EXPECT_EQ(Shown(holder.transform()),
              (std::vector<bool>{true, true, true, true, false, false, false}));
    // A new munition level clears the crates at once, although the valuation still says 0.5.
    IdleManager::OnMunitionLevelChange.Raise();
    EXPECT_EQ(Shown(holder.transform()), std::vector<bool>(7, false));
    // 0.2 * 7 is 1.4, which rounds to one crate.
    SetProgress(0.2);
    IdleManager::OnEarningsRateChanged.Raise();
    EXPECT_EQ(Shown(holder.transform()),
              (std::vector<bool>{true, false, false, false, false, false, false}));
}

TEST_F(ProgressVisuals, ACosmeticShowsOnlyAboveItsThresholdAndGrowsInFromItsRoutine) {
    auto& object = scene.CreateGameObject("Cosmetic");
    auto& shownObject = scene.CreateGameObject("Tower", &object.transform());
    // A size other than 1 shows that growing in ends at the object's own scale.
    shownObject.transform().setLocalScale(glm::vec3(2.0f));
    auto& cosmetic = object.AddComponent<CosmeticValueUnlock>();
    cosmetic.unlockWhen = 0.5f;
    SetProgress(0.5);
    scene.Tick(kDt);
    EXPECT_FALSE(shownObject.activeSelf()) << "hidden at start";
    IdleManager::OnUpdateUI.Raise();
    EXPECT_FALSE(shownObject.activeSelf()) << "exactly at the threshold stays hidden";

    // No event is raised here, so it is the routine that must notice the new progress.
    SetProgress(0.51);
    Run(5.1);  // the routine's first check comes within 5 s
    ASSERT_TRUE(shownObject.activeSelf());
    Run(1.1);
    EXPECT_EQ(shownObject.transform().localScale(), glm::vec3(2.0f)) << "grown back to size";

    IdleManager::OnMunitionLevelChange.Raise();
    EXPECT_FALSE(shownObject.activeSelf());
    // Progress is still above the threshold, and 10 s is twice the routine's wait of up to 5 s, so
    // a running routine would have shown the object.
    Run(10);
    EXPECT_FALSE(shownObject.activeSelf()) << "the routine ended with the first showing";
    IdleManager::OnUpdateUI.Raise();
    EXPECT_TRUE(shownObject.activeSelf());
    EXPECT_EQ(shownObject.transform().localScale(), glm::vec3(2.0f)) << "shown without animation";
}

TEST_F(ProgressVisuals, ACosmeticHiddenWhileGrowingInKeepsItsSize) {
    auto& object = scene.CreateGameObject("Cosmetic");
    auto& shownObject = scene.CreateGameObject("Tower", &object.transform());
    auto& cosmetic = object.AddComponent<CosmeticValueUnlock>();
    cosmetic.unlockWhen = 0.1f;
    SetProgress(0.9);
    scene.Tick(kDt);
    // Starts the animated showing, which the following 0.2 s leave only partly grown.
    cosmetic.CosmeticCheck(true);
    Run(0.2);
    cosmetic.ResetCosmetic();
    IdleManager::OnUpdateUI.Raise();
    // Leaves time for a growth that the reset did not stop to go on and spoil the scale.
    Run(1.0);
    EXPECT_EQ(shownObject.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(ProgressVisuals, ThePlanetIsFrozenAtTheFrameOfTheProgressAndNeverPast0999) {
    auto& planet = scene.CreateGameObject("Planet");
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorState idle;
    idle.name = "idle";
    engine::AnimatorState grow;
    grow.name = "anim_earth_grow";
    grow.length = 2.0f;
    grow.loop = false;
    // The growing state is second in the list, so finding it current shows that the component
    // chose it.
    controller->states = {idle, grow};
    auto& animator = planet.AddComponent<engine::Animator>();
    animator.controller = controller;
    planet.AddComponent<EarthProgress>();
    SetProgress(0.25);
    scene.Tick(kDt);
    EXPECT_EQ(animator.currentStateName(), "anim_earth_grow");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.25f);
    EXPECT_EQ(animator.speed, 0.0f);
    SetProgress(1.0);
    IdleManager::OnEarningsRateChanged.Raise();
    // A second is half the clip's length, so a time that was not frozen would move on from 0.999.
    Run(1.0);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.999f);
}

TEST_F(ProgressVisuals, TheMunitionPictureFollowsTheLevelAndStopsAtTheLast) {
    // The first two arguments add up to the index, held to the last picture: 0 + 7 becomes 2 when
    // there are 3.
    EXPECT_EQ(MunitionImageSelection::ImageIndex(0, 1, 3), 1);
    EXPECT_EQ(MunitionImageSelection::ImageIndex(1, 1, 3), 2);
    EXPECT_EQ(MunitionImageSelection::ImageIndex(0, 7, 3), 2);

    auto& object = scene.CreateGameObject("Pictures");
    auto& selection = object.AddComponent<MunitionImageSelection>();
    std::vector<engine::Image*> images;
    for (int i = 0; i < 3; ++i) {
        images.push_back(
            &scene.CreateGameObject("Picture", &object.transform()).AddComponent<engine::Image>());
        selection.images.emplace_back(images.back());
    }
    manager->munitionLevel = 1;
    scene.Tick(kDt);
    EXPECT_EQ((std::vector<bool>{images[0]->enabled(), images[1]->enabled(), images[2]->enabled()}),
              (std::vector<bool>{false, true, false}));
    // Far past the three pictures, so the last one is used.
    manager->munitionLevel = 9;
    IdleManager::OnMunitionLevelChange.Raise();
    EXPECT_EQ((std::vector<bool>{images[0]->enabled(), images[1]->enabled(), images[2]->enabled()}),
              (std::vector<bool>{false, false, true}));
}

TEST_F(ProgressVisuals, AsteroidsAndSpinnersWrapTheirAnglesEachTheirOwnWay) {
    // AsteroidRotator wraps into 0 up to but not including 360, so exactly 360 becomes 0, while
    // SpinAnimation wraps only above 360.
    EXPECT_FLOAT_EQ(AsteroidRotator::Advance(359.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(AsteroidRotator::Advance(359.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(SpinAnimation::Advance(359.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(SpinAnimation::Advance(359.0f, 1.0f), 360.0f) << "360 itself stays";
    // A step far too long for a frame (or none at all) ends at once: a loop of subtractions
    // spun for ever on them.
    for (const float step : {1e30f, 3e38f}) {
        EXPECT_GE(AsteroidRotator::Advance(10.0f, step), 0.0f) << step;
        EXPECT_LT(AsteroidRotator::Advance(10.0f, step), 360.0f) << step;
        EXPECT_LE(SpinAnimation::Advance(10.0f, step), 360.0f) << step;
    }
    // A step that is not finite leaves the angle as it was.
    EXPECT_FLOAT_EQ(AsteroidRotator::Advance(10.0f, INFINITY), 10.0f);
    EXPECT_FLOAT_EQ(SpinAnimation::Advance(10.0f, NAN), 10.0f);

    auto& rock = scene.CreateGameObject("Asteroid");
    auto& asteroid = rock.AddComponent<AsteroidRotator>();
    scene.Tick(kDt);
    // Read from the component and not from the transform, since different angle triples can
    // describe the same rotation.
    const glm::vec3 start = asteroid.eulerAngles();
    ASSERT_GE(asteroid.axis, 0);
    ASSERT_LE(asteroid.axis, 2);
    Run(0.5);
    const glm::vec3 turned = asteroid.eulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
        // Half a second turns the chosen axis by 30 degrees; the other two keep their starting
        // angles.
        const float expected =
            axis == asteroid.axis ? AsteroidRotator::Advance(start[axis], 30.0f) : start[axis];
        EXPECT_NEAR(turned[axis], expected, 0.01f) << "axis " << axis;
    }
    EXPECT_LT(engine::math::Angle(rock.transform().localRotation(), engine::math::Euler(turned)),
              0.01f)
        << "the rotation is that of the angles kept";

    auto& spinner = scene.CreateGameObject("Spinner");
    auto& spin = scene.CreateGameObject("Spin").AddComponent<SpinAnimation>();
    // The component sits on one object and turns another's transform, by 90 degrees a second about
    // y.
    spin.spinTransform = &spinner.transform();
    Run(1.0);
    EXPECT_LT(engine::math::Angle(spinner.transform().localRotation(),
                                  engine::math::Euler(0.0f, 90.0f, 0.0f)),
              0.1f);
}

// A scene that is never drawn (the simulator's) switches its show-only parts off as they
// start; the asteroid still takes its random pose and axis, so the game's random draws are
// those of a drawn scene.
TEST(NeverDrawnScene, SwitchesOffSpinnersAndAsteroidsAfterTheirStart) {
    for (const auto drawing : {engine::Scene::Drawing::Drawn, engine::Scene::Drawing::NeverDrawn}) {
        engine::Random::InitState(7);
        engine::Scene scene;
        scene.setDrawing(drawing);
        auto& spinner = scene.CreateGameObject("Spinner");
        auto& spin = scene.CreateGameObject("Spin").AddComponent<SpinAnimation>();
        spin.spinTransform = &spinner.transform();
        auto& asteroid = scene.CreateGameObject("Asteroid").AddComponent<AsteroidRotator>();
        scene.Tick(kDt);
        // Taken right after the start: the value depends on how many draws were made, so it tells
        // where the generator stands.
        const float drawnAfterwards = engine::Random::value();
        const glm::vec3 start = asteroid.eulerAngles();
        for (int frame = 0; frame < 30; ++frame) {
            scene.Tick(kDt);
        }
        const bool drawn = drawing == engine::Scene::Drawing::Drawn;
        EXPECT_EQ(spin.enabled(), drawn);
        EXPECT_EQ(asteroid.enabled(), drawn);
        EXPECT_EQ(asteroid.eulerAngles() != start, drawn);
        // 30 frames at 90 degrees a second turn a drawn spinner by about 45 degrees, well over the
        // 1 that counts as movement here.
        EXPECT_EQ(
            engine::math::Angle(spinner.transform().localRotation(), glm::quat(1, 0, 0, 0)) > 1.0f,
            drawn);
        engine::Random::InitState(7);
        // Skipping four draws from the same seed must lead to the value seen above; a start that
        // took more or fewer would shift it.
        for (int draw = 0; draw < 4; ++draw) {
            engine::Random::value();
        }
        EXPECT_EQ(drawnAfterwards, engine::Random::value()) << "three angles and an axis";
    }
}

TEST_F(ProgressVisuals, AStartSoundPlaysOnlyWhenSoundIsOn) {
    auto& services = scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    for (bool on : {true, false}) {
        // Set before the tick in which the new sound object starts. Each pass makes its own
        // object, so a sound still playing from the first does not affect the second check.
        services.soundEnabled = on;
        auto& object = scene.CreateGameObject("Sound");
        auto& source = object.AddComponent<engine::AudioSource>();
        object.AddComponent<AudioPlayOnAwake>();
        scene.Tick(kDt);
        EXPECT_EQ(source.isPlaying(), on);
    }
}
