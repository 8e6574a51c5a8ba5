#pragma once
// The platform's centre for local notifications: channels, and notifications scheduled for a local
// date and time. A desktop has no such centre, so the scheduled set is kept as a schedule file
// (JSON) in the data folder, written by Commit(); `precinct notifications` lists it. Main thread only.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

// A local wall-clock time, as the player reads it on the device.
struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    static LocalDateTime Now(); // the device's local clock

    // Calendar arithmetic on the date alone (the time of day is kept).
    LocalDateTime AddDays(int days) const;
    int DayOfWeek() const;         // 0 Sunday .. 6 Saturday
    std::string DateText() const;  // "2026-12-24"
    std::string TimeText() const;  // "18:00:00"
    auto operator<=>(const LocalDateTime&) const = default;
};

struct LocalNotification {
    std::string title;
    std::string body;
    std::string group;
    LocalDateTime deliveryTime;
    std::string smallIcon;
    std::string largeIcon;
    std::optional<int> badgeNumber;
};

class NotificationCenter {
public:
    static constexpr const char* kScheduleFile = "notifications.json";

    static void Initialize(std::vector<NotificationChannel> channels);
    static const std::vector<NotificationChannel>& channels();

    static void Schedule(LocalNotification notification);
    static void CancelAllScheduled();
    static const std::vector<LocalNotification>& scheduled();

    // Writes the scheduled set to <folder>/notifications.json (replacing it atomically).
    static bool Commit(const std::string& folder, std::string& error);
    // Reads a schedule file written by Commit.
    static std::optional<std::vector<LocalNotification>> ReadSchedule(const std::string& folder, std::string& error);

    // Whether the application was opened by tapping a notification (never on a desktop).
    static bool openedFromNotification();
    static void CancelAllDisplayed();

    static void Reset(); // tests
};

} // namespace engine
