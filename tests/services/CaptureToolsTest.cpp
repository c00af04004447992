/*
 * Tests two ways the game makes pictures: a capture mode that swaps cameras and interfaces, and a
 * photographer that saves templates as PNG files. The first group wires a small scene by hand,
 * ticks it and then checks which objects are active after each camera choice. The second group
 * points the snapshot camera at a temporary data folder, lets a single frame take the pictures,
 * and decodes the resulting files to look at their pixels. The last test does the same with the
 * real game scene drawn off screen, and is skipped where no renderer can be made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/debug/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/OffscreenCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/SnapshotCamera.h"
#include "engine/render/gl/SnapshotPainter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/TempFolder.h"
#include "scene/MainScene.h"
#include "services/TemplatePhotographer.h"
#include "services/UABuildManager.h"
#include "world/DroneRecon.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The game's camera, three alternative cameras, one object of each interface list and two
// camera buttons, wired to a capture manager that the test finishes and wakes.
class CaptureMode : public testing::Test {
protected:
    void SetUp() override {
        // The scope stays open to the end of SetUp, so the manager has its cameras, interfaces and
        // buttons before anything in the scene wakes.
        engine::Scene::ConstructionScope construction(scene);
        main = &scene.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
        main->gameObject().setTag("MainCamera");
        for (int i = 0; i < 3; ++i) {
            cameras.push_back(&scene.CreateGameObject("Camera").AddComponent<engine::Camera>());
        }
        normalInterface = &scene.CreateGameObject("HUD");
        captureInterface = &scene.CreateGameObject("Capture HUD");
        buttons = {&scene.CreateGameObject("Button"), &scene.CreateGameObject("Button")};
        manager = &scene.CreateGameObject("UABuildManager").AddComponent<UABuildManager>();
        manager->mainCamera = main;
        for (engine::Camera* camera : cameras) {
            manager->cameras.emplace_back(camera);
        }
        manager->UIToTurnOff = {normalInterface};
        manager->UIToTurnOn = {captureInterface};
        manager->cameraButtons = {buttons[0], buttons[1]};
        manager->includeInBuild = true;
        // The factory calls its object "Follow Camera", while the follow test expects "dragon
        // camera", so the name comes from the manager after it has made the copy.
        manager->cameraTemplate = engine::Prefab<engine::Camera>([](engine::Scene& scene) {
            return &scene.CreateGameObject("Follow Camera").AddComponent<engine::Camera>();
        });
    }
    // The game's camera comes first and the alternatives follow in order, so camera i of the
    // manager is entry i + 1. SetCamera(1) should therefore give {false, false, true, false}.
    std::vector<bool> CamerasActive() const {
        std::vector<bool> active{main->gameObject().activeSelf()};
        for (engine::Camera* camera : cameras) {
            active.push_back(camera->gameObject().activeSelf());
        }
        return active;
    }
    // Each call adds another drone, so the drone made by the latest call is the one the follow
    // view should pick.
    DroneRecon& Drone() { return scene.CreateGameObject("DroneRecon").AddComponent<DroneRecon>(); }
    // Counts by name, which leaves out the game's camera and the three alternatives. A result
    // above 1 means that an old follow camera was left behind.
    int FollowCameras() const {
        const std::vector<engine::Camera*> all = scene.FindObjectsOfType<engine::Camera>();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](engine::Camera* camera) {
            return camera->gameObject().name() == UABuildManager::kFollowCameraName;
        }));
    }

    // The scene owns the objects; the pointers below only refer to them and must not be used after
    // their object is destroyed.
    engine::Scene scene;
    engine::Camera* main = nullptr;
    std::vector<engine::Camera*> cameras;
    engine::GameObject* normalInterface = nullptr;
    engine::GameObject* captureInterface = nullptr;
    std::vector<engine::GameObject*> buttons;
    UABuildManager* manager = nullptr;
};

}  // namespace

TEST_F(CaptureMode, ABuildWithoutItHidesItsButtonsFromTheFirstFrameAndSwitchesOff) {
    // Clearing the flag after SetUp is early enough, because the manager acts on it in its first
    // frame and not when it wakes.
    manager->includeInBuild = false;
    scene.Tick(kDt);
    EXPECT_FALSE(buttons[0]->activeSelf());
    EXPECT_FALSE(buttons[1]->activeSelf());
    EXPECT_FALSE(manager->enabled());
    EXPECT_EQ(CamerasActive(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(normalInterface->activeSelf());
    EXPECT_FALSE(captureInterface->activeSelf());
}

TEST_F(CaptureMode, ACameraButtonShowsOnlyItsCameraAndTheCaptureInterface) {
    scene.Tick(kDt);
    EXPECT_TRUE(buttons[0]->activeSelf());
    manager->SetCamera(1);
    EXPECT_EQ(CamerasActive(), (std::vector<bool>{false, false, true, false}));
    EXPECT_FALSE(normalInterface->activeSelf());
    EXPECT_TRUE(captureInterface->activeSelf());
    manager->OnCancelPressed();
    EXPECT_EQ(CamerasActive(), (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(normalInterface->activeSelf());
    EXPECT_FALSE(captureInterface->activeSelf());
    // Valid indices are 0 to 2, so 7 turns on no alternative camera and all four entries come out
    // false.
    manager->SetCamera(7);
    EXPECT_EQ(CamerasActive(), (std::vector<bool>{false, false, false, false}))
        << "an index past the cameras still hides the game's camera";
}

TEST_F(CaptureMode, TheFollowViewRidesTheLastDroneAndMovesOnWhenItIsShotDown) {
    scene.Tick(kDt);
    // Follow mode is chosen before any drone exists, so the manager has to keep looking for one in
    // later frames while the game's camera stays on.
    manager->SetCamera(UABuildManager::kFollowCamera);
    scene.Tick(kDt);
    EXPECT_TRUE(main->gameObject().activeSelf()) << "the game's view until a drone exists";

    DroneRecon& first = Drone();
    DroneRecon& last = Drone();
    scene.Tick(kDt);
    ASSERT_EQ(manager->meteorToFollow(), &last);
    ASSERT_NE(manager->followCamera(), nullptr);
    // As a child of the drone, the camera moves with it without further code, but it is also
    // destroyed with it, so the manager must make a new one for the next drone.
    EXPECT_EQ(manager->followCamera()->transform().parent(), &last.transform());
    EXPECT_EQ(manager->followCamera()->gameObject().name(), "dragon camera");
    EXPECT_EQ(manager->followCamera()->transform().localPosition(),
              glm::vec3(-3.0f, 35.67f, -22.0f));
    EXPECT_FALSE(main->gameObject().activeSelf());

    // Two frames pass before the check, which leaves room for the drone to go in one and for the
    // manager to turn to the remaining drone in the other.
    scene.Destroy(&last.gameObject());
    scene.Tick(kDt);
    scene.Tick(kDt);
    EXPECT_EQ(manager->meteorToFollow(), &first);
    EXPECT_EQ(FollowCameras(), 1) << "the camera went with its drone";

    // Switching away and back does not pile cameras up on the drone.
    manager->SetCamera(-1);
    manager->SetCamera(UABuildManager::kFollowCamera);
    scene.Tick(kDt);
    scene.Tick(kDt);
    EXPECT_EQ(FollowCameras(), 1);

    // With the last drone gone there is nothing to follow: the target falls back to null and the
    // game's camera must return, or no view would be left.
    scene.Destroy(&first.gameObject());
    scene.Tick(kDt);
    scene.Tick(kDt);
    EXPECT_EQ(manager->meteorToFollow(), nullptr);
    EXPECT_TRUE(main->gameObject().activeSelf());
    EXPECT_EQ(FollowCameras(), 0);
}

namespace {

// Makes a template that builds a new named object with a box of 3 units a side. The lambda keeps
// the pointer and not the text, so the name must outlive the template, as a string literal does.
engine::Prefab<engine::Transform> Crate(const char* name) {
    return engine::Prefab<engine::Transform>([name](engine::Scene& scene) {
        auto& object = scene.CreateGameObject(name);
        object.AddComponent<engine::BoxCollider>().size = glm::vec3(3.0f);
        return &object.transform();
    });
}

// The data folder is static state of the snapshot camera, shared by all tests in the process.
// TearDown resets it so that a later test does not inherit this test's temporary folder.
class Snapshots : public testing::Test {
protected:
    void SetUp() override { engine::SnapshotCamera::SetDataFolder(data.path()); }
    void TearDown() override { engine::SnapshotCamera::SetDataFolder({}); }

    TempFolder data;
    engine::Scene scene;
};

}  // namespace

TEST_F(Snapshots, TheShortestListDecidesAndEachPictureIsAPngInTheSnapshotFolder) {
    auto& photographer =
        scene.CreateGameObject("TemplatePhotographer").AddComponent<TemplatePhotographer>();
    // Three templates and three offsets meet only two rotations, so min(3, 3, 2) = 2 pictures are
    // taken and the tent gets none.
    photographer.templates = {Crate("Crate"), Crate("Drone"), Crate("Tent")};
    photographer.offsets = {glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f)};
    photographer.yRots = {0.0f, 45.0f};
    scene.Tick(kDt);
    ASSERT_NE(photographer.snapCam(), nullptr);
    EXPECT_EQ(photographer.snapCam()->gameObject().name(), "Snapshot Camera");
    EXPECT_EQ(photographer.snapCam()->gameObject().layer(), 5);
    EXPECT_FLOAT_EQ(photographer.snapCam()->fieldOfView(), 43.0f);

    const auto folder = data.path() / "Snapshots";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path().filename().string());
    }
    // A directory iterator gives its entries in no fixed order, so the names are sorted before
    // they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"SnapCrate.png", "SnapDrone.png"}));

    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so each pixel is four
    // bytes with alpha as the fourth.
    unsigned char* pixels =
        stbi_load((folder / "SnapCrate.png").string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 128);
    // Row 64, column 64 is pixel 64 * 128 + 64 = 8256, and its alpha is byte 8256 * 4 + 3 = 33027.
    // Byte 3 below is the alpha of the corner pixel.
    EXPECT_EQ(pixels[(64 * 128 + 64) * 4 + 3], 255) << "the crate fills the middle";
    EXPECT_EQ(pixels[3], 0) << "the background is transparent";
    stbi_image_free(pixels);
    scene.Tick(kDt);
    EXPECT_EQ(scene.Find("Crate"), nullptr) << "photographed templates are removed";
}

TEST_F(Snapshots, AFolderOutsideTheDataFolderIsRefused) {
    engine::ScopedLogCapture log;
    // Two by two pixels of four bytes each need exactly 16 bytes.
    engine::Picture picture{{2, 2}, std::vector<std::uint8_t>(16, 255)};
    const auto outside = data.path() / "outside";
    std::filesystem::create_directories(outside);
    // The path a/../../b goes down one level and up two, so it leaves the data folder although it
    // does not begin with dots.
    for (const std::filesystem::path& folder :
         {std::filesystem::path("../Assets/Content/UI/Snapshots"),
          std::filesystem::path("a/../../b"), outside}) {
        EXPECT_FALSE(engine::SnapshotCamera::SavePicture(picture, "Snap", folder)) << folder;
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside));
    EXPECT_TRUE(log.Contains("The snapshot folder"));

    // Every dot and slash in the name becomes an underscore: "../" gives "___" and the later slash
    // gives one more. The folder may have several levels and is created when it does not exist.
    const auto saved = engine::SnapshotCamera::SavePicture(picture, "../Snap/x", "Deep/Er");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, data.path() / "Deep" / "Er" / "___Snap_x.png") << "a name is never a path";
}

TEST_F(Snapshots, ACaptureBuildPhotographsEachTemplateAsTheGameDrawsIt) {
    std::string error;
    auto capture = engine::OffscreenCapture::Create({64, 64}, error);
    if (!capture) {
        GTEST_SKIP() << "nothing can be drawn here: " << error;
    }
    // Nothing below mentions the painter again, so it takes effect by being alive while the scene
    // runs. It is declared after the capture and thus destroyed before it, which matters because
    // it uses the capture's renderer.
    engine::gl::SnapshotPainter painter(capture->renderer());
    engine::ScopedLogCapture quiet;
    MainScene::Build(scene, {.captureMode = true});
    scene.Tick(kDt);

    const auto folder = data.path() / "Snapshots";
    for (const char* name : {"SnapDrone Recon", "SnapMissile", "SnapWorker", "SnapReward"}) {
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load((folder / (std::string(name) + ".png")).string().c_str(),
                                          &width, &height, &channels, 4);
        ASSERT_NE(pixels, nullptr) << name;
        // Shading and smooth edges give a drawn object many shades; a silhouette has one.
        int covered = 0;
        // Holds each distinct colour once, with the four channels packed into one number. Only
        // pixels with some alpha are added, so the clear background does not count as a shade.
        std::set<std::uint32_t> shades;
        for (int i = 0; i < width * height; ++i) {
            const unsigned char* p = pixels + i * 4;
            if (p[3] > 0) {
                ++covered;
                shades.insert(
                    static_cast<std::uint32_t>(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]));
            }
        }
        EXPECT_EQ(pixels[3], 0) << name << ": the background is clear";
        EXPECT_GT(covered, 200) << name << " is (nearly) blank";
        EXPECT_GT(shades.size(), 20u) << name << " is a flat shape, not the template as drawn";
        stbi_image_free(pixels);
    }
}
