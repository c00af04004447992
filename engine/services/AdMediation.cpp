/*
 * Checks the shape of an SDK key: the exact length first, which also turns down an empty key, then
 * ASCII characters one by one.
 */
#include "engine/services/AdMediation.h"

namespace engine {

bool AdMediation::IsWellFormedSdkKey(std::string_view key) {
    if (key.size() != kSdkKeyLength) {
        return false;
    }
    for (const char c : key) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

}  // namespace engine
