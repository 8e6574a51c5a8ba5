#pragma once
// The engine's log: three levels, printed to stderr with a level tag ("[info]", "[warning]",
// "[error]"), and a capture that tests read. Game code reports bad data here and carries on.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Printing can be silenced (tests, the simulator); the capture keeps recording regardless.
    static void SetEcho(bool echo);
    static bool Echo();

    static const char* Tag(LogLevel level);
};

// Keeps the entries written on the thread that made it, while it lives, instead of writing them:
// the captures and the echo are the main thread's, so a worker's entries reach them when the main
// thread writes what it took (Log::Write of each, in order).
class LogHold {
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;

    std::vector<LogEntry> Take() { return std::exchange(entries_, {}); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogHold* outer_;
};

// Records every entry written while it lives. Captures nest: each sees entries from its own start.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // True when an entry of that level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    // How many entries of that level contain the text.
    int Count(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

} // namespace engine
