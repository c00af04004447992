#pragma once

#include <string>

#include "core/IdleNumber.h"

namespace game {

// One munition: its row index in the munitions table is the munition level that makes it.
class MunitionItem {
public:
    std::string title;
    std::string description;
    // What one worker earns per 30 seconds: twice the number in the file.
    double value = 0.0;
    // Kept with the record; nothing reads it yet.
    IdleNumber discover = IdleNumber(0);
    // Valuation required to upgrade to this munition.
    IdleNumber upgrade = IdleNumber(0);
};

}  // namespace game
