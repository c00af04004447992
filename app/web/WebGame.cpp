// The game in a browser: the same scene, renderer and save as the desktop's window, on the
// page's canvas, with the browser's frame callback driving it. The page's address can ask
// for two other runs:
//   ?shot&seconds=N&seed=S&width=W&height=H[&finish-tutorial][&step=DT]
//       the desktop's --screenshot moment, drawn once on a canvas of W x H pixels (a fresh
//       game in a store of its own), so the two pictures can be compared;
//   ?walkers=N   a fresh game (not the player's) that keeps N workers walking, for measuring
//       the frame's cost.
// mw_state() tells the page what a player sees (credits, workers, the tutorial's step) and
// what the frames cost, as JSON.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameAudio.h"
#include "app/Shot.h"
#include "core/IdleManager.h"
#include "engine/anim/AudioMixer.h"
#include "engine/anim/AudioSourcePlayer.h"
#include "engine/display/Screen.h"
#include "engine/math/Random.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/platform/AudioDevice.h"
#include "engine/platform/Window.h"
#include "engine/platform/web/SaveSync.h"
#include "engine/render/FrameDrawLists.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TextAssets.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/MainScene.h"
#include "scene/Theme.h"
#include "services/LocalServices.h"
#include "tutorial/TutorialManager.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

namespace {

// Where the page mounts IndexedDB before main runs, and where the build packs the tables.
constexpr const char* kSaveFolder = "/save";
constexpr const char* kAssetsFolder = "/assets";

EM_JS(char*, PageQuery, (), {
    const text = location.search.substring(1);
    const bytes = lengthBytesUTF8(text) + 1;
    const out = _malloc(bytes);
    stringToUTF8(text, out, bytes);
    return out;
});

// The address's options: name=value pairs, a bare name standing for "1".
std::map<std::string, std::string> ReadQuery() {
    char* raw = PageQuery();
    std::string text(raw);
    std::free(raw);
    std::map<std::string, std::string> query;
    std::stringstream stream(text);
    std::string pair;
    while (std::getline(stream, pair, '&')) {
        if (pair.empty()) {
            continue;
        }
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) {
            query[pair] = "1";
        } else {
            query[pair.substr(0, equals)] = pair.substr(equals + 1);
        }
    }
    return query;
}

double Number(const std::map<std::string, std::string>& query, const char* name, double fallback) {
    const auto found = query.find(name);
    if (found == query.end()) {
        return fallback;
    }
    // The C locale's strtod: the page's language never changes a number.
    char* end = nullptr;
    const double value = std::strtod(found->second.c_str(), &end);
    return end != found->second.c_str() ? value : fallback;
}

// Everything the running page needs between frames; it lives as long as the page.
struct Session {
    std::unique_ptr<engine::Window> window;
    engine::gl::SceneRenderer renderer;
    engine::AudioMixer mixer;
    std::unique_ptr<engine::AudioDevice> speakers;
    std::unique_ptr<engine::Scene> scene;
    game::MainScene world;
    engine::FrameDrawLists lists;
    std::unique_ptr<engine::AudioSourcePlayer> sounds;
    int walkers = 0;  // > 0: the measuring run keeps this many walking
    // The C++ side of the frames, milliseconds: the last and a running mean.
    double lastFrameMs = 0.0;
    double meanFrameMs = 0.0;
    double meanTickMs = 0.0;   // of which the scene's Tick
    double meanBuildMs = 0.0;  // and reading the scene into draw lists
    long frames = 0;
};

Session* gSession = nullptr;

std::int64_t Walking(const game::IdleManager& manager) {
    return manager.GetWorkersCountIncludingWalking() - manager.GetWorkersCount();
}

// The measuring run: factories and tent with room for everyone, topped up each frame.
void OpenForWalkers(Session& session) {
    game::IdleManager& manager = *session.world.manager;
    for (auto& row : manager.gameDataFactories->items) {
        row->capacity = 1000000;
    }
    for (const auto& factory : session.world.factories) {
        factory->SetLevel(0);
    }
    session.world.tent->baseCapacity = 1000000;
}

void TopUpWalkers(Session& session) {
    game::IdleManager& manager = *session.world.manager;
    if (Walking(manager) >= session.walkers) {
        return;
    }
    session.world.tent->workers.setCurrent(game::IdleNumber(1000000));
    for (int attempt = 0; Walking(manager) < session.walkers && attempt < 2 * session.walkers;
         ++attempt) {
        manager.DoSpawnWorker();
    }
}

// The sounds are made after the first frame: a browser plays nothing before the player's
// first touch anyway, and making them (the music loop above all) would hold the first frame
// back by a quarter of a second. The sources already playing start then.
void StartSound(Session& session) {
    LoadGameAudio(session.mixer);
    std::string error;
    // SDL resumes the page's audio at the first touch by itself.
    session.speakers = engine::AudioDevice::Open(session.mixer, error);
    if (!session.speakers) {
        std::printf("munition-works: playing without sound (%s)\n", error.c_str());
    }
    session.sounds = std::make_unique<engine::AudioSourcePlayer>(session.mixer);
}

void Frame(void* data) {
    Session& session = *static_cast<Session*>(data);
    const double started = emscripten_get_now();
    session.window->PumpEvents(*session.scene);
    if (session.window->paused()) {
        session.mixer.SetMasterVolume(0.0f);
        session.window->NextFrameStep();
        return;
    }
    session.mixer.SetMasterVolume(1.0f);
    if (!session.sounds && session.frames > 0) {
        StartSound(session);
    }
    if (session.walkers > 0) {
        TopUpWalkers(session);
    }
    const double tickStarted = emscripten_get_now();
    session.scene->Tick(session.window->NextFrameStep());
    const double tickMs = emscripten_get_now() - tickStarted;
    if (session.sounds) {
        session.sounds->Sync(*session.scene);
    }
    const double buildStarted = emscripten_get_now();
    session.lists.Build(*session.scene);
    const double buildMs = emscripten_get_now() - buildStarted;
    session.renderer.Draw(session.lists, session.window->drawableSize());
    engine::SyncSavesIfChanged();
    session.lastFrameMs = emscripten_get_now() - started;
    if (++session.frames == 1) {
        EM_ASM({ Module.firstFrameAt = performance.now(); });
    }
    // Running means over about the last 120 frames.
    const auto weight = static_cast<double>(std::min<long>(session.frames, 120));
    session.meanFrameMs += (session.lastFrameMs - session.meanFrameMs) / weight;
    session.meanTickMs += (tickMs - session.meanTickMs) / weight;
    session.meanBuildMs += (buildMs - session.meanBuildMs) / weight;
}

int RunShot(const std::map<std::string, std::string>& query) {
    ShotOptions options;
    options.seconds = Number(query, "seconds", options.seconds);
    options.step = Number(query, "step", options.step);
    options.width = static_cast<int>(Number(query, "width", options.width));
    options.height = static_cast<int>(Number(query, "height", options.height));
    options.finishTutorial = query.count("finish-tutorial") > 0;
    engine::WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.offscreen = true;
    std::string error;
    static std::unique_ptr<engine::Window> window = engine::Window::Open(settings, error);
    static engine::gl::SceneRenderer renderer;
    if (!window || !renderer.Initialise(error)) {
        std::fprintf(stderr, "munition-works: %s\n", error.c_str());
        return 1;
    }
    renderer.setLighting(game::Theme::Lighting());
    engine::PlayerStore::Open("/tmp");
    game::UseLocalServices("/tmp");
    auto clock = std::make_shared<engine::ManualWallClock>();
    clock->Set(engine::SystemWallClock().SecondsSinceEpoch());
    engine::Time::SetWallClock(clock);
    engine::Screen::SetSize(options.width, options.height);
    PlayEarlierSession(options);
    static engine::Scene scene;
    PlayShot(options, *clock, scene);
    static engine::FrameDrawLists lists;
    lists.Build(scene);
    renderer.Draw(lists, {options.width, options.height});
    EM_ASM({ Module.shotDone = true; });
    return 0;
}

}  // namespace

// What the player sees and what the frames cost, as JSON (the page's tests read it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* mw_state() {
    static std::string json;
    std::ostringstream out;
    out << "{";
    if (gSession && gSession->world.manager) {
        const game::IdleManager& manager = *gSession->world.manager;
        const game::TutorialManager* tutorial = gSession->world.tutorial.get();
        out << "\"credits\":" << static_cast<double>(manager.credits->current())
            << ",\"creditsText\":\""
            << (gSession->world.creditsText ? gSession->world.creditsText->text() : "") << "\""
            << ",\"walking\":" << Walking(manager) << ",\"workers\":" << manager.GetWorkersCount()
            << ",\"tutorialStep\":" << (tutorial ? static_cast<int>(tutorial->step()) : -1)
            << ",\"paused\":" << (gSession->window->paused() ? "true" : "false")
            << ",\"frames\":" << gSession->frames << ",\"lastFrameMs\":" << gSession->lastFrameMs
            << ",\"meanFrameMs\":" << gSession->meanFrameMs
            << ",\"meanTickMs\":" << gSession->meanTickMs
            << ",\"meanBuildMs\":" << gSession->meanBuildMs
            << ",\"screen\":[" << engine::Screen::width() << "," << engine::Screen::height() << "]";
        const engine::PixelRect safe = engine::Screen::GetSafeArea();
        out << ",\"safeArea\":[" << safe.x << "," << safe.y << "," << safe.width << ","
            << safe.height << "]";
    }
    out << "}";
    json = out.str();
    return json.c_str();
}

// Where the named interface object is on the page, in CSS pixels from the top-left corner
// ([x, y, width, height]), or null: the page's tests tap buttons where a finger would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mw_find(const char* name) {
    static std::string json;
    json = "null";
    const engine::GameObject* object = gSession ? gSession->scene->Find(name) : nullptr;
    const auto* rect =
        object ? dynamic_cast<const engine::RectTransform*>(&object->transform()) : nullptr;
    if (rect && object->activeInHierarchy()) {
        const engine::PixelRect box = rect->screenRect();
        const double ratio = emscripten_get_device_pixel_ratio();
        std::ostringstream out;
        out << "[" << box.x / ratio << "," << (engine::Screen::height() - box.y - box.height) / ratio
            << "," << box.width / ratio << "," << box.height / ratio << "]";
        json = out.str();
    }
    return json.c_str();
}

int main() {
    EM_ASM({ Module.marks = Module.marks || {}; Module.marks.main = performance.now(); });
    try {
        engine::TextAssets::SetRoot(kAssetsFolder);
        // The mesh baked at build time is packed with the tables; the save folder keeps one
        // of its own only if the world changed without a new bake.
        engine::NavigationSystem::SetShippedFolder(std::string(kAssetsFolder) + "/" +
                                                   engine::NavigationSystem::kShippedFolderName);
        const std::map<std::string, std::string> query = ReadQuery();
        const double seed = Number(query, "seed", 0.0);
        if (query.count("shot")) {
            engine::Random::InitState(seed > 0 ? static_cast<unsigned>(seed) : 1);
            return RunShot(query);
        }
        engine::Random::InitState(seed > 0 ? static_cast<unsigned>(seed)
                                           : static_cast<unsigned>(engine::Time::TimeSinceEpoch()));
        auto* session = new Session();
        gSession = session;
        session->walkers = static_cast<int>(Number(query, "walkers", 0.0));
        std::string error;
        session->window = engine::Window::Open(engine::WindowSettings{}, error);
        if (!session->window || !session->renderer.Initialise(error)) {
            std::fprintf(stderr, "munition-works: %s\n", error.c_str());
            return 1;
        }
        session->renderer.setLighting(game::Theme::Lighting());
        EM_ASM({ Module.marks.renderer = performance.now(); });
        // The measuring run plays in memory, never in the player's save.
        const char* folder = session->walkers > 0 ? "/tmp" : kSaveFolder;
        engine::PlayerStore::Open(folder);
        // The local services keep their journals beside the save, as on the desktop.
        game::UseLocalServices(folder);
        EM_ASM({ Module.marks.sceneStart = performance.now(); });
        session->scene = std::make_unique<engine::Scene>();
        session->world = game::MainScene::Build(*session->scene);
        EM_ASM({ Module.marks.sceneBuilt = performance.now(); });
        EM_ASM({ Module.firstFrameAt = 0; });
        if (session->walkers > 0) {
            session->scene->Tick(1.0f / 60.0f);  // the start-up
            OpenForWalkers(*session);
        }
        emscripten_set_main_loop_arg(Frame, session, 0, EM_FALSE);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "munition-works: %s\n", error.what());
        engine::PlayerStore::Close();
        return 1;
    }
    return 0;
}
