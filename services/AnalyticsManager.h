#pragma once
// Reports usage events: the time played before the application's first pause ever, and level,
// currency and advertising events for callers. A desktop has no hosted analytics service, so every
// event is appended as one JSON line to analytics.jsonl in the data folder and logged at info.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/NotificationCenter.h"
#include "engine/scene/Component.h"

class AnalyticsManager : public engine::Component {
public:
    using Clock = std::chrono::system_clock;
    using Value = std::variant<std::string, double>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    static constexpr const char* FIRSTTIME = "FIRSTTIME";
    static constexpr const char* kEventFile = "analytics.jsonl";
    static constexpr int kLastYearNeverRecorded = 2020; // a stored date up to this year counts as none

    static AnalyticsManager* Instance();
    // Tests replace the clock; the game uses the system's.
    static void SetClock(std::function<Clock::time_point()> clock);

    engine::LocalDateTime firstTimeOnTheGame; // year 1 until known
    Clock::time_point timeStart;

    void LogLevelStartEvent(const std::string& level);
    void LogLevelStartNoParamEvent();
    void LogLevelCompleteEvent(const std::string& level);
    void LogLevelCompleteNoParamEvent();
    void LogLevelFailEvent(const std::string& level, const std::string& failCount);
    void LogLevelFailNoParamEvent();
    void LogEarnVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                     const std::string& source);
    void LogSpendVirtualCurrencyEvent(const std::string& virtualCurrencyName, const std::string& value,
                                      const std::string& item_name);
    void LogAdsEvent(const std::string& eventName, const std::string& placement, const std::string& error);
    void LogEventTimesInFirstSection(long seconds);
    void LogEventCheckPoint(const std::string& table);
    void SetUserproperties(const std::string& level);
    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const Parameters& parameters);

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    // True once the event is in the events file (or there is no file to write in this run).
    bool Write(const std::string& kind, const std::string& name, const Parameters& parameters);

    std::optional<long> firstPauseSeconds_;
};
