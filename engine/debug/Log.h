#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log. Lines go to the installed sink (standard error by default); tests install
// a capturing sink to read them or to keep expected errors out of the output.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& line) { Write(LogLevel::Info, line); }
    static void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
    static void Error(const std::string& line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, const std::string& line);

    // Installs a sink and returns the previous one; an empty sink restores the default.
    static Sink SetSink(Sink sink);
};

// Captures every log line while it exists, then puts the previous sink back.
class ScopedLogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<Line>& lines() const { return _lines; }
    // True when some captured line starts with the given text.
    bool Contains(const std::string& prefix) const;

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

}  // namespace engine
