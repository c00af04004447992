#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace game {

// A store of gold that fills a little with every purchase and drone kill, up to its limit,
// and is emptied into the player's gold when cracked open.
class GoldVault : public engine::Component {
public:
    enum class PlayerAction : std::int32_t {
        Research = 0,
        Boost = 1,
        Factory = 2,
        DroneKill = 3,
    };

    static constexpr std::int32_t Limit = 20000;

    // The vault, or nullptr when the scene has none.
    static GoldVault* instance() { return _instance; }

    std::int32_t gold() const { return _gold; }
    void setGold(std::int32_t gold) { _gold = gold; }
    std::int32_t limit() const { return _limit; }

    // The gold an action puts into the vault; 0 for a value outside the enumeration.
    static std::int32_t GoldFor(PlayerAction action);
    // Adds the action's gold; the vault then holds at most its limit.
    void ApplyPlayerAction(PlayerAction action);
    // Sets the gold as it is (a restored vault may hold more than the limit).
    void SetGold(std::int32_t value) { _gold = value; }
    // Pays everything inside into the player's gold and saves.
    void CrackOpen();
    std::int32_t MaxGold() const { return _limit; }
    bool IsFull() const { return _gold >= _limit; }

    ~GoldVault() override;
    void Awake() override;
    void OnDestroy() override;

private:
    static inline GoldVault* _instance = nullptr;
    std::int32_t _gold = 0;
    std::int32_t _limit = Limit;
};

}  // namespace game
