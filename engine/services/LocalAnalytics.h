#pragma once

#include <filesystem>

#include "engine/services/Analytics.h"
#include "engine/services/JsonLinesFile.h"

namespace engine {

// Analytics kept on this machine: each call is one JSON line with a timestamp,
//   {"event":"start","time":...}   {"event":"design","id":"RV","time":...}
// appended to the file at each Flush (and when the service is replaced or the program
// ends). With no file, the lines stay in memory (records()).
class LocalAnalytics final : public Analytics {
public:
    explicit LocalAnalytics(std::filesystem::path file = {}) : _lines(std::move(file)) {}

    void Start() override { _lines.Append({{"event", "start"}}); }
    void DesignEvent(const std::string& eventId) override {
        _lines.Append({{"event", "design"}, {"id", eventId}});
    }
    void Flush() override { _lines.Flush(); }

    const JsonLinesFile& records() const { return _lines; }

private:
    JsonLinesFile _lines;
};

}  // namespace engine
