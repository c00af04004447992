#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace game {

// The first-run tutorial. For now only its step, which the start sequence, the spawners and
// the save read; the tutorial's own state machine and hints come with the tutorial work.
class TutorialManager : public engine::Component {
public:
    enum class Step : std::int32_t {
        Unstarted = 0,
        InitialMessage = 1,
        TapWorkerBar1 = 2,
        TapWorkerBar2 = 3,
        TapWorkerBar3 = 4,
        TapResearch = 5,
        ATT = 6,
        Finished = 7,
    };

    // The tutorial, or nullptr when the scene has none.
    static TutorialManager* instance() { return _instance; }

    Step step() const { return _step; }
    // Stores the step. Its begin actions come with the tutorial work.
    void SetStep(Step step) { _step = step; }
    bool IsFinished() const { return _step == Step::Finished; }

    static std::string StepName(Step step);

    ~TutorialManager() override;
    void Awake() override;
    void OnDestroy() override;

private:
    static inline TutorialManager* _instance = nullptr;
    Step _step = Step::Unstarted;
};

}  // namespace game
