#pragma once

#include <stdexcept>
#include <string>

namespace game {

// A balancing table of the wrong shape: text that is not JSON, a missing index or key, a
// value of the wrong JSON type. The message is the JSON reader's own text followed by the
// asset and the place in it ("0/2/costs" is key "costs" of entry 2 of entry 0).
class GameDataError : public std::runtime_error {
public:
    GameDataError(const std::string& asset, const std::string& location,
                  const std::string& readerMessage)
        : std::runtime_error(readerMessage + " (in " + asset +
                             (location.empty() ? std::string() : " at " + location) + ")"),
          _asset(asset),
          _location(location) {}

    const std::string& asset() const { return _asset; }
    const std::string& location() const { return _location; }

private:
    std::string _asset;
    std::string _location;
};

}  // namespace game
