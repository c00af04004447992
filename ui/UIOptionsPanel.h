#pragma once

#include "core/IdleNumber.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Toggle.h"
#include "ui/UIPanel.h"

namespace game {

// The options: music, sound and haptics switches that show and store the player's
// settings, and a group of developer shortcuts that is hidden from the first frame and never
// shown in play (tests and the headless run call the shortcuts directly).
class UIOptionsPanel : public UIPanel {
public:
    engine::Ref<engine::Toggle> soundToggle;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> hapticToggle;
    // The developer shortcuts' buttons.
    engine::Ref<engine::GameObject> cheats;

    void OnEnable() override;

    // Bound to the switches' changes: each stores its setting at once.
    void ToggleMusic();
    void ToggleSound();
    void ToggleHaptics();

    // Developer shortcuts.
    // A munition upgrade, as the munitions panel's button makes one.
    void CheatPrestige();
    // Credits: ten times the valuation, but at least ten million.
    void CheatAddSoft();
    // 100 gold.
    void CheatAddHard();

    // What CheatAddSoft awards at a valuation.
    static IdleNumber SoftCheatAmount(const IdleNumber& valuation);

protected:
    void Start() override;
};

}  // namespace game
