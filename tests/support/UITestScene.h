#pragma once

#include <string>

#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

// A scene with a 1080 x 1920 canvas (matching width), an event system and helpers to
// place rectangles and to send pointers through the frame's input phase.
struct UITestScene {
    engine::Scene scene;
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* events = nullptr;

    explicit UITestScene(int screenWidth = 1080, int screenHeight = 1920) {
        engine::Screen::SetSize(screenWidth, screenHeight);
        auto& root = scene.CreateGameObject<engine::RectTransform>("Canvas");
        canvas = &root.AddComponent<engine::Canvas>();
        events = &scene.CreateGameObject("EventSystem").AddComponent<engine::EventSystem>();
    }
    ~UITestScene() { engine::Screen::Reset(); }

    engine::RectTransform& root() const { return canvas->rectTransform(); }

    // A rectangle with both anchors at `anchor`, the given pivot, position and size.
    engine::RectTransform& Rect(const std::string& name, engine::RectTransform* parent,
                                glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
                                glm::vec2 size) {
        auto& object = scene.CreateGameObject<engine::RectTransform>(
            name, parent ? static_cast<engine::Transform*>(parent) : &root());
        auto& rect = static_cast<engine::RectTransform&>(object.transform());
        rect.setAnchors(anchor, anchor);
        rect.setPivot(pivot);
        rect.setAnchoredPosition(position);
        rect.setSizeDelta(size);
        return rect;
    }
    // Centred on its parent.
    engine::RectTransform& Rect(const std::string& name, glm::vec2 position, glm::vec2 size,
                                engine::RectTransform* parent = nullptr) {
        return Rect(name, parent, glm::vec2(0.5f), glm::vec2(0.5f), position, size);
    }

    template <class T>
    T& Add(engine::RectTransform& rect) {
        return rect.gameObject().AddComponent<T>();
    }

    // Queues pointer events; they are delivered in the next frame.
    void Pointer(engine::PointerPhase phase, glm::vec2 position, int id = 0) {
        engine::PointerInput::Of(scene).Queue({phase, id, position});
    }
    void Frame(float dt = 1.0f / 60.0f) { scene.Tick(dt); }
    void Tap(glm::vec2 position, int id = 0) {
        Pointer(engine::PointerPhase::Down, position, id);
        Pointer(engine::PointerPhase::Up, position, id);
        Frame();
    }
};
