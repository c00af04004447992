/*
 * Runs a pool of rising texts, pairing each slot's age and start point with the text at the same
 * index. Show claims the first idle slot that has a text, Update ages and moves it, and a slot
 * that reaches its full time is handed back by making its age negative. The colour captured on
 * waking is the base of each fade.
 */
#include "world/EarningsPopUps.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

EarningsPopUps::~EarningsPopUps() {
    // Another instance may have taken the pointer over since, so it is cleared only while it still
    // points here.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void EarningsPopUps::Awake() {
    _instance = this;
    for (const auto& text : texts) {
        if (text) {
            _colour = text->colour();
            text->setText("");
        }
    }
}

void EarningsPopUps::Start() {
    scene().SkipIfNeverDrawn(*this);
}

void EarningsPopUps::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool EarningsPopUps::Show(glm::vec3 foot, std::string text) {
    const glm::vec3 start = foot + glm::vec3(0.0f, StartHeight, 0.0f);
    for (const Slot& slot : _slots) {
        // The slot keeps its start while its text rises, so an exact match still recognises the
        // same foot.
        if (slot.age >= 0.0f && slot.age < Spacing && slot.start == start) {
            return false;
        }
    }
    for (std::size_t i = 0; i < Capacity; ++i) {
        if (_slots[i].age < 0.0f && texts[i]) {
            _slots[i] = {0.0f, start};
            texts[i]->transform().setPosition(_slots[i].start);
            texts[i]->setColour(_colour);
            texts[i]->setText(std::move(text));
            return true;
        }
    }
    return false;
}

std::size_t EarningsPopUps::showing() const {
    return static_cast<std::size_t>(
        std::count_if(_slots.begin(), _slots.end(), [](const Slot& s) { return s.age >= 0.0f; }));
}

void EarningsPopUps::Update() {
    const float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < Capacity; ++i) {
        Slot& slot = _slots[i];
        engine::WorldText* text = texts[i].get();
        if (slot.age < 0.0f || !text) {
            continue;
        }
        slot.age += dt;
        if (slot.age >= Seconds) {
            slot.age = -1.0f;
            text->setText("");
            continue;
        }
        const float t = slot.age / Seconds;
        // Rises quickly, then slows; fades out over its last half.
        const float rise = 1.0f - (1.0f - t) * (1.0f - t);
        text->transform().setPosition(slot.start + glm::vec3(0.0f, Rise * rise, 0.0f));
        glm::vec4 colour = _colour;
        // At t = 0.75 the factor is 1 - 0.25 * 2 = 0.5, on top of the base colour's own alpha.
        colour.a *= t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
        text->setColour(colour);
    }
}

}  // namespace game
