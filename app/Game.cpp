// The game in a window: the world, the interface, mouse and touch, sound. With
// --screenshot it plays the given simulated seconds at a fixed step with no display and
// writes the last frame as a PNG instead.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameAudio.h"
#include "app/OptionChecks.h"
#include "app/RestoreLastGood.h"
#include "app/Shot.h"
#include "app/WindowGame.h"
#include "core/IdleManager.h"
#include "data/GameDataTables.h"
#include "engine/anim/AudioMixer.h"
#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/math/Random.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/OffscreenCapture.h"
#include "engine/platform/Window.h"
#include "engine/process/StopSignals.h"
#include "engine/render/Camera.h"
#include "engine/render/SnapshotCamera.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/SnapshotPainter.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TextAssets.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "scene/MainScene.h"
#include "scene/Theme.h"
#include "services/LocalServices.h"
#include "tutorial/TutorialManager.h"
#include "world/DroneRecon.h"
#include "world/Missile.h"

namespace {

// Turns one command line into either a windowed game or a single picture. main parses and checks
// the options, loads the tables, then hands over to the screenshot or the window run. Both runs
// set up process-wide state (shipped mesh folder, player store) before a game exists, keep the
// game in an inner block, and close the store only after that block has destroyed it. New setup
// belongs before the block and new teardown after it, or the game would meet a missing folder or a
// closed store.
constexpr const char* kApplicationName = "munition-works";
// Exit code when there is no display to open a window on.
constexpr int kNoDisplay = 3;

// An empty path selects the window and any other the picture; the inherited options are what
// PlayShot acts on.
struct Options : ShotOptions {
    std::string screenshot;
};

// A screenshot plays a fresh game in a store of its own, never the player's.
std::filesystem::path FreshStoreFolder() {
    // mkdtemp overwrites the six X's in place, so the string must stay writable and end with them.
    // The result is a new folder each time, so two screenshot runs at once do not share a save.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "munition-works-shot-XXXXXX").string();
    // The exception reaches main's catch, which prints it and exits with 1.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder for the screenshot's game");
    }
    return pattern;
}

// Returns 0 only when the picture is on disk, and 1 for a failed capture setup, a failed play or a
// failed write.
int RunScreenshot(Options options) {
    std::string error;
    // Made before the temporary folder, so the early return below leaves nothing to delete.
    auto capture = engine::OffscreenCapture::Create({options.width, options.height}, error);
    if (!capture) {
        std::fprintf(stderr, "munition-works: cannot draw without a display: %s\n", error.c_str());
        return 1;
    }
    capture->setLighting(game::Theme::Lighting());
    engine::NavigationSystem::SetShippedFolder(engine::TextAssets::root() /
                                               engine::NavigationSystem::kShippedFolderName);
    const std::filesystem::path folder = FreshStoreFolder();
    // Declared outside the block so that it outlives it. The block's end destroys the scene first,
    // then the snapshot painter, while the store is still open and the capture's renderer still
    // exists.
    int result = 0;
    {
        engine::PlayerStore::Open(folder);
        // The same local services as the window and the headless run.
        game::UseLocalServices(folder);
        // The screenshot's own clock, so time away can pass in an instant.
        auto clock = std::make_shared<engine::ManualWallClock>();
        // Set to the present before it is installed, so the first reader of the wall clock never
        // sees the clock's initial value. PlayShot gets this same object, so moving it moves the
        // time the game reads.
        clock->Set(engine::SystemWallClock().SecondsSinceEpoch());
        engine::Time::SetWallClock(clock);
        // With no window to report a size, it is given by hand. It must equal the capture's size,
        // or positions worked out from the screen would not fit the picture.
        engine::Screen::SetSize(options.width, options.height);
        // A capture build's template snapshots go beside the picture, in Snapshots/.
        engine::gl::SnapshotPainter snapshots(capture->renderer());
        if (options.captureMode) {
            // The path is made absolute first because a bare name has no parent: "shot.png" alone
            // gives an empty folder, while run from /work it becomes /work/shot.png and gives
            // /work.
            engine::SnapshotCamera::SetDataFolder(
                std::filesystem::absolute(options.screenshot).parent_path());
        }
        PlayEarlierSession(options);
        engine::Scene scene;
        if (!PlayShot(options, *clock, scene)) {
            // Recorded rather than returned, so the store is still closed and the temporary folder
            // removed below.
            result = 1;
        }
        // A picture without the taps asked for is not the picture asked for.
        if (result != 0) {
            std::fprintf(stderr, "munition-works: %s was not written\n",
                         options.screenshot.c_str());
        } else if (const engine::Picture picture = capture->Capture(scene);
                   !engine::WritePicture(options.screenshot, picture)) {
            std::fprintf(stderr, "munition-works: cannot write %s\n", options.screenshot.c_str());
            result = 1;
        } else {
            // The picture declared in the condition above is still in scope in this branch, so the
            // size printed is that of the picture itself and not the one asked for.
            std::printf("Wrote %s (%d x %d) after %.2f simulated seconds.\n",
                        options.screenshot.c_str(), picture.size.x, picture.size.y,
                        engine::Time::time());
        }
    }
    // Closed before the folder goes, so the store is not left open on a deleted file.
    engine::PlayerStore::Close();
    std::filesystem::remove_all(folder);
    return result;
}

// Returns 3 without a window, 1 without a renderer and 0 after a normal close. Locals are
// destroyed in reverse order, so the window, declared first, outlives all that draws into it.
int RunWindow(const Options& options) {
    engine::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    std::string error;
    auto window = engine::Window::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "munition-works: %s\n", error.c_str());
        return kNoDisplay;
    }
    // Comes after the window because OpenGL calls need a current context.
    engine::gl::SceneRenderer renderer;
    if (!renderer.Initialise(error)) {
        std::fprintf(stderr, "munition-works: the renderer cannot start: %s\n", error.c_str());
        return 1;
    }
    renderer.setLighting(game::Theme::Lighting());
    // Filled before the audio device opens on it, and declared earlier so that it outlives the
    // device.
    engine::AudioMixer mixer;
    LoadGameAudio(mixer);
    auto speakers = engine::AudioDevice::Open(mixer, error);
    // A missing device is not fatal: the game still gets the mixer and plays on silently.
    if (!speakers) {
        std::fprintf(stderr, "munition-works: playing without sound (%s)\n", error.c_str());
    }
    // The reference is needed for the file's path; its folder also receives the built mesh and is
    // passed to the game.
    const engine::KeyValueStore& store = engine::PlayerStore::OpenInDataFolder(kApplicationName);
    std::printf("Saved game: %s\n", store.file().string().c_str());
    // The mesh made at build time, shipped with the assets; one built here is kept beside
    // the save.
    engine::NavigationSystem::SetShippedFolder(engine::TextAssets::root() /
                                               engine::NavigationSystem::kShippedFolderName);
    engine::NavigationSystem::SetCacheFolder(store.file().parent_path());
    {
        // Declared before the game, so it is destroyed after it.
        engine::gl::SnapshotPainter snapshots(renderer);
        game::WindowGame game(*window, renderer, mixer, store.file().parent_path(),
                              {.captureMode = options.captureMode});
        // All the work of a frame happens inside the call; the loop ends at the first false.
        while (game.Frame()) {
        }
    }
    // The game is gone by now, and the device is released while the mixer still exists. Without
    // sound this does nothing.
    speakers.reset();
    engine::PlayerStore::Close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Munition Works"};
    Options options;
    std::string assets;
    // Zero stands for no seed chosen: a screenshot then uses 1 and a window the clock.
    unsigned seed = 0;
    std::string dataDir;
    app.add_option("--screenshot", options.screenshot,
                   "Play --seconds with no display and write the last frame to this PNG file")
        ->check(checks::NotEmpty());
    app.add_option("--seconds", options.seconds, "Simulated seconds before the screenshot")
        ->check(checks::Seconds(0.0, checks::kLongestTime));
    app.add_flag("--finish-tutorial", options.finishTutorial,
                 "Screenshot run: play as if the tutorial were finished");
    app.add_flag("--tap-drones", options.tapDrones,
                 "Screenshot run: the player taps every recon drone in view (the tutorial counts "
                 "as finished, so drones come)");
    app.add_flag("--shoot-down", options.shootDown,
                 "Screenshot run: take the picture as the first missile closes on its drone "
                 "in the middle of the view "
                 "(within --seconds; implies --tap-drones)");
    app.add_option("--away", options.away,
                   "Screenshot run: leave the game for this many seconds and come back "
                   "(offline earnings; their panel shows once the tutorial is finished)")
        ->check(checks::Seconds(0.0, checks::kLongestTime));
    app.add_option("--away-at", options.awayAt,
                   "Screenshot run: when to leave, in simulated seconds (default: at the end "
                   "of --seconds, so the picture shows the return)")
        ->check(checks::Seconds(0.0, checks::kLongestTime));
    app.add_flag("--collect", options.collect,
                 "Screenshot run: on coming back, tap the welcome-back panel's Collect button");
    app.add_option("--tap", options.taps,
                   "Screenshot run: at the end, tap these buttons (object names, such as "
                   "\"Research Button\") one second apart");
    app.add_flag("--capture-mode", options.captureMode,
                 "A capture build: the capture cameras' buttons, and the template snapshots "
                 "(Snapshots/ in the data folder, or beside the screenshot)");
    app.add_option("--step", options.step,
                   "Seconds per frame of a screenshot run, from 0.0001 to 1")
        ->check(checks::Seconds(checks::kShortestStep, checks::kLongestStep));
    app.add_option("--width", options.width, "Window or picture width in pixels")
        ->check(CLI::Range(64, 8192));
    app.add_option("--height", options.height, "Window or picture height in pixels")
        ->check(CLI::Range(64, 8192));
    app.add_option("--assets", assets, "Folder of the game's assets (default: next to the program)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--seed", seed, "Seed of the random source (default: from the clock)")
        ->check(checks::Seed());
    app.add_option("--data-dir", dataDir,
                   "Folder of the player's saved game (default: MW_DATA_DIR, else the XDG data "
                   "folder)")
        ->check(checks::NotEmpty());
    bool restoreLastGood = false;
    bool forceRestore = false;
    app.add_flag(std::string(engine::PlayerStore::kRestoreOption), restoreLastGood,
                 "Replace a damaged saved game with its last good copy (kept from the last start "
                 "that read it) before starting; the damaged file is kept beside it");
    // The option named in needs must already be registered, so this stays below the one above.
    // Given alone, this flag is a parse error.
    app.add_flag(std::string(engine::PlayerStore::kForceRestoreOption), forceRestore,
                 "With --restore-last-good: go back to the last good copy even though the "
                 "saved game opens; the replaced file is kept beside it")
        ->needs(std::string(engine::PlayerStore::kRestoreOption));
    // Returns from main on a parse error and also after --help, so nothing below runs in those
    // cases.
    CLI11_PARSE(app, argc, argv);

    // The picture is written at the end of the run: a place it cannot go is found now.
    if (!options.screenshot.empty()) {
        // An empty string means no problem; otherwise the run ends with exit code 2 before
        // anything is simulated.
        if (const std::string problem = checks::CheckOutputFile(options.screenshot);
            !problem.empty()) {
            std::fprintf(stderr, "munition-works: --screenshot: %s\n", problem.c_str());
            return 2;
        }
    }
    // A shutdown, Ctrl+C or a closed terminal quits as closing the window does: saved.
    engine::StopSignals::Install();
    if (!assets.empty()) {
        // Must precede the table loading and both runs, which derive the shipped mesh folder from
        // this root.
        engine::TextAssets::SetRoot(assets);
    }
    try {
        // The tables first: faulty ones stop the game before a store, a navigation mesh or
        // the services' files are made.
        game::GameDataTables::Load(game::MainScene::Options{}.factoryCount);
        if (!options.screenshot.empty()) {
            // The fixed fallback gives repeated runs the same random sequence.
            engine::Random::InitState(seed != 0 ? seed : 1);
            // Leaves before the data folder and restore steps, so those options have no effect on
            // a screenshot.
            return RunScreenshot(options);
        }
        engine::Random::InitState(
            seed != 0 ? seed : static_cast<unsigned>(engine::Time::TimeSinceEpoch()));
        // Set before the restore and before RunWindow opens the store, so both work on the same
        // folder.
        engine::SetDataFolderOverride(dataDir);
        if (restoreLastGood) {
            // Runs while the store is still closed, so RunWindow opens whatever file this leaves.
            app::RestoreLastGood(kApplicationName, forceRestore);
        }
        // Kept so that the stop message is printed only once RunWindow has closed the store.
        const int result = RunWindow(options);
        if (engine::StopSignals::requested()) {
            std::printf("Stopped by %s: saved and closed.\n", engine::StopSignals::receivedName());
        }
        return result;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "munition-works: %s\n", error.what());
        // The runs' locals are already destroyed when control gets here. It can also be reached
        // with no store opened yet, as when the tables fail to load, so Close has to accept that.
        engine::PlayerStore::Close();
        return 1;
    }
}
