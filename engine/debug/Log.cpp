/*
 * Routes every log line through one process-wide sink, which a scoped capture replaces for its
 * lifetime. Write looks the sink up on each call, so a swap takes effect from the next line.
 */
#include "engine/debug/Log.h"

#include <cstdio>

namespace engine {

namespace {
void WriteToStandardError(LogLevel level, const std::string& line) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

// Built on first use, so logging during another file's static initialisation still finds a sink.
Log::Sink& InstalledSink() {
    static Log::Sink sink = WriteToStandardError;
    return sink;
}
}  // namespace

void Log::Write(LogLevel level, const std::string& line) {
    InstalledSink()(level, line);
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(InstalledSink());
    // Calling an empty std::function throws, so the default takes its place.
    InstalledSink() = sink ? std::move(sink) : Sink(WriteToStandardError);
    return previous;
}

ScopedLogCapture::ScopedLogCapture() {
    // The sink holds this object's address, so nested captures must end in reverse order of
    // creation.
    _previous = Log::SetSink([this](LogLevel level, const std::string& text) {
        _lines.push_back(Line{level, text});
    });
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::SetSink(std::move(_previous));
}

bool ScopedLogCapture::Contains(const std::string& prefix) const {
    for (const auto& line : _lines) {
        // Searching back from position 0 can match only at the start; an empty prefix matches any
        // captured line.
        if (line.text.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
