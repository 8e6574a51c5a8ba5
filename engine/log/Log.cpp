/*
 * Sends each entry to one place: the calling thread's current hold if it has one, otherwise every
 * live capture and, while the echo is on, stderr. Holds and captures register their own address on
 * construction and withdraw it on destruction, so their lifetime alone decides what they receive.
 * The capture list and the echo flag have no lock.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {
// Captures and the echo belong to the main thread; another thread writes only into its hold.
thread_local LogHold* t_hold = nullptr;

// A function-local static is built on first use, so code running during static initialisation can
// already log.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
bool& EchoFlag() {
    static bool echo = true;
    return echo;
}
} // namespace

const char* Log::Tag(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "[info]";
    case LogLevel::Warning: return "[warning]";
    case LogLevel::Error: return "[error]";
    }
    return "[info]";
}

void Log::Write(LogLevel level, std::string_view text) {
    if (t_hold) {
        t_hold->entries_.push_back({level, std::string(text)});
        return;
    }
    for (LogCapture* capture : Captures()) capture->entries_.push_back({level, std::string(text)});
    if (EchoFlag()) {
        // The precision bounds the print, because a string_view need not end in a null character.
        std::fprintf(stderr, "%s %.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
    }
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetEcho(bool echo) { EchoFlag() = echo; }
bool Log::Echo() { return EchoFlag(); }

// Holds stack per thread: each remembers the one it replaced and its destructor puts that back, so
// they must end in reverse order on the thread that made them.
LogHold::LogHold() : outer_(t_hold) { t_hold = this; }
LogHold::~LogHold() { t_hold = outer_; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& all = Captures();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// Counts entries, not occurrences: an entry containing the text twice adds one.
int LogCapture::Count(LogLevel level, std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    }));
}
int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }

} // namespace engine
