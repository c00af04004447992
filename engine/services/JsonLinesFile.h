#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Appends records to a JSON-lines file (one JSON object per line), buffered: lines are
// kept in memory until Flush, which appends them all and empties the buffer. An empty path
// keeps every record in memory instead (recorded(), for tests). A flush that cannot write logs
// a warning naming the file and keeps the lines for the next flush. The destructor
// flushes.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file = {}) : _file(std::move(file)) {}
    ~JsonLinesFile();
    JsonLinesFile(const JsonLinesFile&) = delete;
    JsonLinesFile& operator=(const JsonLinesFile&) = delete;

    // Adds "time" (seconds since 1970 UTC, from Time::TimeSinceEpoch) to the record.
    void Append(nlohmann::json record);
    // Returns false when the lines could not be written.
    bool Flush();

    const std::filesystem::path& file() const { return _file; }
    // Without a file: every record appended so far. With one: nothing (the file has them).
    const std::vector<nlohmann::json>& recorded() const { return _recorded; }
    std::size_t unflushedCount() const { return _unflushed.size(); }

private:
    std::filesystem::path _file;
    std::vector<std::string> _unflushed;
    std::vector<nlohmann::json> _recorded;
};

}  // namespace engine
