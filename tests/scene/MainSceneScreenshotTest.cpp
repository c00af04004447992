#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "core/IdleManager.h"
#include "core/IdleNumber.h"
#include "engine/debug/Log.h"
#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/math/Random.h"
#include "engine/platform/OffscreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteIcons.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/Theme.h"
#include "scene/UITheme.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIOfflineEarnings.h"
#include "world/DroneRecon.h"
#include "world/Worker.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr glm::ivec2 kSize{540, 960};

// Draws the main scene with no display, as the screenshot option does. Every test skips
// where this machine cannot make an OpenGL ES 3.0 context at all.
class MainSceneScreenshot : public testing::Test {
protected:
    static void SetUpTestSuite() {
        capture = engine::OffscreenCapture::Create(kSize, whyNoContext).release();
        if (capture) {
            capture->setLighting(Theme::Lighting());
        }
    }
    static void TearDownTestSuite() {
        delete capture;
        capture = nullptr;
    }
    void SetUp() override {
        if (!capture) {
            GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here: " << whyNoContext;
        }
        engine::Screen::SetSize(kSize.x, kSize.y);
        // A fixed seed: which worker looks come out and where drones fly stay the same.
        engine::Random::InitState(1);
        world = MainScene::Build(scene);
        scene.Tick(kDt);
    }
    void TearDown() override { engine::Screen::Reset(); }

    // Plays on as the player would: the tutorial's welcome message is dismissed with a tap
    // on its OK as soon as it can be.
    void PlayFor(double seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            scene.Tick(kDt);
            TutorialManager* tutorial = world.tutorial.get();
            engine::Button* ok = tutorial ? tutorial->initialMessageDismissButton.get() : nullptr;
            if (ok && tutorial->initialMessageDismissable()) {
                const engine::PixelRect area =
                    static_cast<const engine::RectTransform&>(ok->transform()).screenRect();
                const glm::vec2 middle{area.x + area.width / 2, area.y + area.height / 2};
                engine::PointerInput::Of(scene).Queue({engine::PointerPhase::Down, 0, middle});
                engine::PointerInput::Of(scene).Queue({engine::PointerPhase::Up, 0, middle});
            }
        }
    }
    // Keeps a picture where a failing run can be looked at, when asked to.
    static void Keep(const engine::Picture& picture, const char* name) {
        if (const char* folder = std::getenv("MW_TEST_PICTURES")) {
            engine::WritePicture(std::string(folder) + "/" + name + ".png", picture);
        }
    }

    static inline engine::OffscreenCapture* capture = nullptr;
    static inline std::string whyNoContext;
    // A fresh game with no store says so; not news here.
    engine::ScopedLogCapture log;
    engine::Scene scene;
    MainScene world;
};

// The orange of a worker's overalls, lit or in shade: a hue neither the olive ground, the
// grey roads, the khaki tent nor the brick halls have.
bool LooksLikeWorker(glm::u8vec4 pixel) {
    const float r = pixel.r;
    return r > 100.0f && pixel.g > 0.45f * r && pixel.g < 0.72f * r && pixel.b < 0.3f * r;
}

bool Near(glm::u8vec4 pixel, glm::vec4 colour, float tolerance) {
    const glm::vec3 p = glm::vec3(pixel) / 255.0f;
    return glm::all(glm::lessThan(glm::abs(p - glm::vec3(colour)), glm::vec3(tolerance)));
}

}  // namespace

TEST_F(MainSceneScreenshot, ShowsTheWorldNotABlankScreen) {
    PlayFor(2.0);
    const engine::Picture picture = capture->Capture(scene);
    Keep(picture, "world");
    ASSERT_EQ(picture.size, kSize);
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4 * 97) {
        colours.insert(static_cast<std::uint32_t>(picture.rgba[i]) << 16 |
                       static_cast<std::uint32_t>(picture.rgba[i + 1]) << 8 | picture.rgba[i + 2]);
        EXPECT_EQ(picture.rgba[i + 3], 255) << "every pixel is opaque";
    }
    EXPECT_GT(colours.size(), 50u) << "a drawn world has many shades";
}

TEST_F(MainSceneScreenshot, DrawsAWalkingWorkerWhereTheCameraProjectsIt) {
    // A player past the tutorial: no hint over the path from the tent.
    PlayFor(kDt);
    world.tutorial->SetStep(TutorialManager::Step::Finished);
    world.manager->SpawnWorkersPressed();
    PlayFor(4.0);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const auto workers = scene.FindObjectsOfType<Worker>();
    ASSERT_FALSE(workers.empty()) << "the held hire button brought workers out";
    // The first one out, farthest along: the tent does not stand in front of it.
    const Worker* worker = workers.front();
    // The middle of the overalls (WorldLook dresses a worker so).
    const glm::vec3 chest =
        worker->transform().position() + glm::vec3(0.0f, 0.75f * Theme::WorkerScale, 0.0f);
    const glm::vec3 onScreen = camera->WorldToScreenPoint(chest);
    ASSERT_GT(onScreen.z, 0.0f);
    const int x = static_cast<int>(onScreen.x);
    const int y = static_cast<int>(onScreen.y);
    ASSERT_TRUE(x > 2 && y > 2 && x < kSize.x - 3 && y < kSize.y - 3) << x << ", " << y;

    const engine::Picture shown = capture->Capture(scene);
    Keep(shown, "worker");
    EXPECT_TRUE(LooksLikeWorker(shown.At(x, y)))
        << "pixel " << x << ", " << y << " is " << int(shown.At(x, y).r) << " "
        << int(shown.At(x, y).g) << " " << int(shown.At(x, y).b);

    // The same frame with that worker's meshes hidden shows the ground behind it there.
    for (engine::MeshRenderer* renderer :
         worker->gameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
        renderer->setEnabled(false);
    }
    const engine::Picture hidden = capture->Capture(scene);
    EXPECT_NE(hidden.At(x, y), shown.At(x, y));
}

TEST_F(MainSceneScreenshot, DrawsTheCreditsCounterInsideItsLayoutRectangle) {
    PlayFor(3.0);
    ASSERT_FALSE(world.creditsText->text().empty());
    const auto* rect = dynamic_cast<const engine::RectTransform*>(&world.creditsText->transform());
    ASSERT_NE(rect, nullptr);
    const engine::PixelRect box = rect->screenRect();
    ASSERT_GT(box.width, 10.0f);
    const engine::Picture picture = capture->Capture(scene);
    Keep(picture, "hud");

    int inside = 0;
    int outside = 0;
    for (int y = 0; y < kSize.y; ++y) {
        for (int x = 0; x < kSize.x; ++x) {
            if (Near(picture.At(x, y), theme::Credits, 0.06f)) {
                (box.Contains({x + 0.5f, y + 0.5f}) ? inside : outside) += 1;
            }
        }
    }
    EXPECT_GT(inside, 300) << "the digits in the counter's colour, in its rectangle " << box.x
                           << ", " << box.y << ", " << box.width << " x " << box.height;
    EXPECT_LT(outside, inside / 20) << "and almost nowhere else";
}

TEST_F(MainSceneScreenshot, AnOpenedPanelCoversTheScreen) {
    // Past the tutorial, whose hints would stand over any panel, as the welcome-back
    // panel only ever comes.
    world.tutorial->SetStep(TutorialManager::Step::Finished);
    PlayFor(3.0);
    const engine::Picture before = capture->Capture(scene);
    world.offlineEarnings->Populate(IdleNumber(1250.0), 3.0);
    world.offlineEarnings->Show();
    PlayFor(1.0);  // past its slide and grow
    const engine::Picture shown = capture->Capture(scene);
    Keep(shown, "panel");

    const auto* card =
        dynamic_cast<const engine::RectTransform*>(world.offlineEarnings->transform().Find("Card"));
    ASSERT_NE(card, nullptr);
    const engine::PixelRect box = card->screenRect();
    ASSERT_GT(box.width, kSize.x * 0.8f) << "a card across the screen";

    // The card in the panels' colour beside its texts...
    EXPECT_TRUE(
        Near(shown.At(static_cast<int>(box.x + 20), static_cast<int>(box.y + box.height / 2)),
             theme::PanelBackground, 0.06f));
    // ... and the blanker over everything around it: every part of the screen outside the
    // card darker than the world and the HUD were.
    const auto luminance = [](glm::u8vec4 p) { return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b; };
    int darker = 0;
    int samples = 0;
    for (int y = 8; y < kSize.y; y += 37) {
        for (int x = 8; x < kSize.x; x += 41) {
            if (box.Contains({static_cast<float>(x), static_cast<float>(y)})) {
                continue;
            }
            ++samples;
            darker += luminance(shown.At(x, y)) < 0.75f * luminance(before.At(x, y)) + 1.0f ? 1 : 0;
        }
    }
    EXPECT_GT(samples, 100);
    EXPECT_EQ(darker, samples);
}

// Makes a drone from the template in its first Update, after the frame's Start phase, as
// the spawner's routine does.
class MakesADrone : public engine::Component {
public:
    engine::Ref<DroneRecon> made;
    void Update() override {
        if (!made) {
            engine::Scene::ConstructionScope construction(scene());
            made = DroneDefence::DroneTemplate().Build(scene());
        }
    }
};

TEST_F(MainSceneScreenshot, TheFrameThatMakesADroneDoesNotShowItAtItsSpawnPointOrMarked) {
    world.tutorial->SetStep(TutorialManager::Step::Finished);
    PlayFor(1.0);
    const glm::vec3 spawn = engine::Camera::main()->WorldToScreenPoint(DroneDefence::DroneSpawn);
    const auto redAroundTheSpawn = [&spawn](const engine::Picture& picture) {
        int red = 0;
        for (int y = std::max(0, int(spawn.y) - 90); y < std::min(kSize.y, int(spawn.y) + 90);
             ++y) {
            for (int x = std::max(0, int(spawn.x) - 90); x < std::min(kSize.x, int(spawn.x) + 90);
                 ++x) {
                red += Near(picture.At(x, y), Theme::Signal, 0.12f) ? 1 : 0;
            }
        }
        return red;
    };
    const int before = redAroundTheSpawn(capture->Capture(scene));
    auto& maker = scene.CreateGameObject("Drone Maker").AddComponent<MakesADrone>();
    scene.Tick(kDt);
    ASSERT_TRUE(maker.made);
    const engine::Picture made = capture->Capture(scene);
    Keep(made, "drone-made");
    EXPECT_FALSE(maker.made->targetUI->activeInHierarchy());
    EXPECT_GT(glm::distance(maker.made->transform().position(), DroneDefence::DroneSpawn), 150.0f);
    EXPECT_LE(redAroundTheSpawn(made), before + 4) << "no drone, no marker there";
}

TEST(MainSceneSprites, EverySpriteTheSceneNamesDrawsAsAnIcon) {
    engine::ScopedLogCapture log;
    engine::Scene scene;
    MainScene::Build(scene);
    std::vector<engine::Image*> images;
    for (engine::Transform* root : scene.rootTransforms()) {
        for (engine::Image* image :
             root->gameObject().GetComponentsInChildren<engine::Image>(true)) {
            images.push_back(image);
        }
    }
    int named = 0;
    for (const engine::Image* image : images) {
        if (!image->sprite().empty()) {
            ++named;
            EXPECT_TRUE(engine::SpriteIcons::Find(image->sprite()).has_value())
                << "no icon for sprite \"" << image->sprite() << "\" of "
                << image->gameObject().name();
        }
    }
    EXPECT_GT(named, 0);
}
