/*
 * Records analytics as JSON lines, in the log and in a file under the persistent data folder. The
 * Log methods build a name and parameters and end in Write, which stamps the local time and hands
 * the line to AppendLine. Awake reads the stored first-pause time and notes the start, and
 * OnApplicationPause uses both to report the length of the first session once. All times come from
 * one replaceable clock.
 */
#include "services/AnalyticsManager.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Ref.h"
#include "services/AnalyticsEvent.h"

namespace {

engine::Ref<AnalyticsManager>& InstanceRef() {
    static engine::Ref<AnalyticsManager> instance;
    return instance;
}

// Shared by the time stamps and the session length. As a function-local static it exists before
// its first use, whatever the order of static initialisation.
std::function<AnalyticsManager::Clock::time_point()>& ClockRef() {
    static std::function<AnalyticsManager::Clock::time_point()> clock = [] { return engine::WallClock::Now(); };
    return clock;
}

engine::LocalDateTime ToLocal(AnalyticsManager::Clock::time_point t) {
    const std::time_t seconds = AnalyticsManager::Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes
    // January 2024.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

// This text is also what gets stored under FIRSTTIME, so its format must stay readable by Parse.
std::string Text(const engine::LocalDateTime& t) { return t.DateText() + " " + t.TimeText(); }

// Reads "year-month-day hour:minute:second" and leaves `out` untouched on failure.
bool Parse(const std::string& text, engine::LocalDateTime& out) {
    engine::LocalDateTime t;
    char tail = 0;
    // The extra %c catches trailing text: a clean time fills six fields, while one followed by "x"
    // fills seven and is refused.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &tail) != 6)
        return false;
    // Second 60 is accepted because std::tm allows it for a leap second.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 60)
        return false;
    out = t;
    return true;
}

} // namespace

AnalyticsManager* AnalyticsManager::Instance() { return InstanceRef().get(); }

// An empty function restores the wall clock. Set a clock before Awake, or the session length is
// the difference between two unrelated clocks.
void AnalyticsManager::SetClock(std::function<Clock::time_point()> clock) {
    ClockRef() = clock ? std::move(clock) : [] { return engine::WallClock::Now(); };
}

void AnalyticsManager::Awake() {
    InstanceRef() = this;
    if (engine::Preferences::HasKey(FIRSTTIME)) {
        const std::string stored = engine::Preferences::GetString(FIRSTTIME);
        if (!Parse(stored, firstTimeOnTheGame))
            engine::Log::Error("Analytics: the stored first-pause time \"" + stored + "\" cannot be read");
    }
    timeStart = ClockRef()();
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    // A year above kLastYearNeverRecorded means the first pause is already recorded, in this run
    // or an earlier one. Resuming is ignored.
    if (!paused || firstTimeOnTheGame.year > kLastYearNeverRecorded) return;
    const Clock::time_point now = ClockRef()();
    // The time played is that of the first pause ever, also when its event could only be written
    // at a later pause of this run.
    if (!firstPauseSeconds_)
        firstPauseSeconds_ = std::chrono::duration_cast<std::chrono::seconds>(now - timeStart).count();
    // Marked as sent only once the event is written: a failed write is tried again at the next pause.
    if (!Write("event", AnalyticsEvent::TIMES_PER_FIRST_SECTION, {{"timeplayed", std::to_string(*firstPauseSeconds_)}}))
        return;
    // Setting the member stops further reports in this run, and the stored text stops them in
    // later runs.
    firstTimeOnTheGame = ToLocal(now);
    engine::Preferences::SetString(FIRSTTIME, Text(firstTimeOnTheGame));
    // Saved at once, since a paused application may be ended without running again.
    engine::Preferences::Save();
}

// One line, appended by a single write to a file opened for appending: a crash leaves the line
// whole or absent. A short write is cut off again, so no torn line stays behind for the next one.
static bool AppendLine(const std::filesystem::path& file, const std::string& line) {
    // O_APPEND makes the system place each write at the current end of the file, and O_CREAT makes
    // the file on first use.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat before {};
    // The size before the write is the length to cut back to. If it cannot be read, nothing is
    // cut.
    const bool sized = ::fstat(fd, &before) == 0;
    const ssize_t written = ::write(fd, line.data(), line.size());
    bool ok = written == static_cast<ssize_t>(line.size());
    // With 500 bytes in the file and only 30 of an 80-byte line written, the file is cut back to
    // 500 and the call still fails.
    if (!ok && written > 0 && sized && ::ftruncate(fd, before.st_size) != 0) ok = false;
    // The line counts as written only once its data has been flushed to storage.
    if (ok) ok = ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

// Returns true when the line is in the file, or when there is no data folder. For level "5",
// LogLevelStartEvent gives a time, then "event":"level_start", then "params":{"level":"5"}. The
// ordered JSON type keeps that key order.
bool AnalyticsManager::Write(const std::string& kind, const std::string& name, const Parameters& parameters) {
    try {
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        // Each value is stored with the type its variant holds, so a number stays a JSON number.
        // The key is copied into the capture because C++17 lambdas cannot capture a structured
        // binding.
        for (const auto& [key, value] : parameters)
            std::visit([&, k = key](const auto& v) { params[k] = v; }, value);
        nlohmann::ordered_json line = {{"time", Text(ToLocal(ClockRef()()))}, {kind, name}};
        // An event carries "params" even when empty, as {}. Other kinds omit it when there are
        // none.
        if (!parameters.empty() || kind == "event") line["params"] = params;
        // dump() without indentation escapes line breaks inside strings, so a record always fills
        // exactly one line. It throws on text that is not valid UTF-8, which the catch below turns
        // into a logged error and false.
        const std::string text = line.dump();
        engine::Log::Info("Analytics: " + text);
        const std::string& folder = engine::Application::persistentDataPath();
        if (folder.empty()) return true; // no data folder in this run: the log is the record
        const std::filesystem::path file = std::filesystem::path(folder) / kEventFile;
        if (AppendLine(file, text + "\n")) return true;
        engine::Log::Error("Analytics: cannot append to " + file.string() + ": " + std::strerror(errno));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Analytics: ") + e.what()); // analytics never reach the caller
    }
    return false;
}

// The result of Write is dropped, so callers are not told of a failure; it appears only in the
// log.
void AnalyticsManager::LogEvent(const std::string& eventName) { Write("event", eventName, {}); }
void AnalyticsManager::LogEvent(const std::string& eventName, const Parameters& parameters) {
    Write("event", eventName, parameters);
}

void AnalyticsManager::LogLevelStartEvent(const std::string& level) { LogEvent(AnalyticsEvent::LEVEL_START, {{"level", level}}); }
void AnalyticsManager::LogLevelStartNoParamEvent() { LogEvent(AnalyticsEvent::LEVEL_START); }
void AnalyticsManager::LogLevelCompleteEvent(const std::string& level) {
    LogEvent(AnalyticsEvent::LEVEL_COMPLETE, {{"level", level}});
}
void AnalyticsManager::LogLevelCompleteNoParamEvent() { LogEvent(AnalyticsEvent::LEVEL_COMPLETE); }
void AnalyticsManager::LogLevelFailEvent(const std::string& level, const std::string& failCount) {
    LogEvent(AnalyticsEvent::LEVEL_FAIL, {{"level", level}, {"failcount", failCount}});
}
void AnalyticsManager::LogLevelFailNoParamEvent() { LogEvent(AnalyticsEvent::LEVEL_FAIL); }

// The amount is passed as text, so it is recorded as "50" in quotes, not as a number.
void AnalyticsManager::LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                                   const std::string& source) {
    LogEvent(AnalyticsEvent::EARN_VIRTUAL_CURRENCY,
             {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"source", source}});
}

void AnalyticsManager::LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                                    const std::string& item_name) {
    LogEvent(AnalyticsEvent::SPEND_VIRTUAL_CURRENCY,
             {{"virtualCurrencyName", virtualCurrencyName}, {"value", value}, {"item_name", item_name}});
}

void AnalyticsManager::LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error) {
    if (!placement.empty()) {
        LogEvent(eventName, {{"placement", placement}, {"error", error}});
    } else if (error.empty()) {
        LogEvent(eventName, {{"placement", std::string()}});
    } else {
        LogEvent(eventName);
    }
}

// Writes the same event as the first pause but neither checks nor sets the recorded time, so every
// call adds a record.
void AnalyticsManager::LogEventTimesInFirstSection(long seconds) {
    LogEvent(AnalyticsEvent::TIMES_PER_FIRST_SECTION, {{"timeplayed", std::to_string(seconds)}});
}

// The table is joined to the name without a separator, so each table becomes its own event with no
// parameters.
void AnalyticsManager::LogEventCheckPoint(const std::string& table) {
    LogEvent(std::string(AnalyticsEvent::LEVEL_CHECKPOINT) + table);
}

// Goes through Write directly because its kind differs: the record has "userProperty":"level"
// where events have "event".
void AnalyticsManager::SetUserproperties(const std::string& level) { Write("userProperty", "level", {{"value", level}}); }
