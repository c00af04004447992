#include "services/GameManager.h"

namespace game {

GameManager::~GameManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GameManager::Awake() {
    _instance = this;
}

void GameManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

}  // namespace game
