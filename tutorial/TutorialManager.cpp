#include "tutorial/TutorialManager.h"

namespace game {

TutorialManager::~TutorialManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void TutorialManager::Awake() {
    _instance = this;
}

void TutorialManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

std::string TutorialManager::StepName(Step step) {
    switch (step) {
        case Step::Unstarted:
            return "Unstarted";
        case Step::InitialMessage:
            return "InitialMessage";
        case Step::TapWorkerBar1:
            return "TapWorkerBar1";
        case Step::TapWorkerBar2:
            return "TapWorkerBar2";
        case Step::TapWorkerBar3:
            return "TapWorkerBar3";
        case Step::TapResearch:
            return "TapResearch";
        case Step::ATT:
            return "ATT";
        case Step::Finished:
            return "Finished";
    }
    return std::to_string(static_cast<std::int32_t>(step));
}

}  // namespace game
