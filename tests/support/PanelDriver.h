#pragma once

#include <glm/glm.hpp>

#include "engine/input/PointerInput.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "scene/MainScene.h"
#include "tutorial/TutorialManager.h"

namespace game::testing_support {

// Plays a scene the way a player's finger does: pointer events at the centre of a
// control's resolved screen rectangle, through the frame's input phase.
class PanelDriver {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit PanelDriver(engine::Scene& scene) : _scene(scene) {}

    static glm::vec2 Centre(const engine::Component& control) {
        const auto& rect = static_cast<const engine::RectTransform&>(control.transform());
        const engine::PixelRect area = rect.screenRect();
        return {area.x + area.width / 2.0f, area.y + area.height / 2.0f};
    }
    // Down and up in one frame.
    void Tap(const engine::Component& control) {
        const glm::vec2 at = Centre(control);
        Queue(engine::PointerPhase::Down, at);
        Queue(engine::PointerPhase::Up, at);
        Frame();
    }
    void Press(const engine::Component& control) {
        _held = Centre(control);
        Queue(engine::PointerPhase::Down, _held);
        Frame();
    }
    void Release() {
        Queue(engine::PointerPhase::Up, _held);
        Frame();
    }
    void Frame() { _scene.Tick(kDt); }

    // Leaves a saved game in the open player store of a player who has finished the
    // tutorial, so that the next main scene starts with every HUD button in its place.
    static void SaveAReturningPlayer() {
        engine::Scene scene;
        MainScene world = MainScene::Build(scene);
        scene.Tick(kDt);
        world.tutorial->SetStep(TutorialManager::Step::Finished);
        scene.Tick(kDt);
        world.manager->ForceSave();
    }
    void Run(double seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            Frame();
        }
    }

private:
    void Queue(engine::PointerPhase phase, glm::vec2 at) {
        engine::PointerInput::Of(_scene).Queue({phase, 0, at});
    }

    engine::Scene& _scene;
    glm::vec2 _held{0.0f};
};

}  // namespace game::testing_support
