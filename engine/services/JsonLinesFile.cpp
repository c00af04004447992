/*
 * Stamps and serialises records as they are appended, so a flush only has to write finished lines
 * to the end of the file.
 */
#include "engine/services/JsonLinesFile.h"

#include <fstream>
#include <system_error>

#include "engine/debug/Log.h"
#include "engine/time/Time.h"

namespace engine {

JsonLinesFile::~JsonLinesFile() {
    Flush();
}

void JsonLinesFile::Append(nlohmann::json record) {
    record["time"] = Time::TimeSinceEpoch();
    if (_file.empty()) {
        _recorded.push_back(std::move(record));
    } else {
        _unflushed.push_back(record.dump());
    }
}

bool JsonLinesFile::Flush() {
    if (_unflushed.empty()) {
        return true;
    }
    std::error_code ignored;
    // A failure here shows up in the stream check below.
    std::filesystem::create_directories(_file.parent_path(), ignored);
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    for (const std::string& line : _unflushed) {
        out << line << '\n';
    }
    // Pushes buffered text out first, so the check also sees late write errors.
    out.flush();
    if (!out) {
        Log::Warning("Could not append to " + _file.string() + "; trying again at the next flush");
        return false;
    }
    _unflushed.clear();
    return true;
}

}  // namespace engine
