/*
 * Keeps the channels and scheduled notifications in one process-wide state and turns the scheduled
 * set into a JSON file and back. Schedule and CancelAllScheduled change memory alone; the file
 * changes when Commit writes the whole set, and ReadSchedule returns a file's entries without
 * touching that state. ToJson and FromJson must agree on key names and on the date and time text.
 * The date arithmetic goes through a day count, so month ends and leap years need no special
 * cases.
 */
#include "engine/platform/NotificationCenter.h"

#include <chrono>

#include "engine/platform/WallClock.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct CenterState {
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
};

// Built on first use, so a call made during another file's static initialisation still finds it
// constructed.
CenterState& State() {
    static CenterState state;
    return state;
}

// Pads to two digits, 7 becoming "07"; the buffer has room for the longest int, sign included.
std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

nlohmann::json ToJson(const LocalNotification& n) {
    nlohmann::json j = {{"date", n.deliveryTime.DateText()}, {"time", n.deliveryTime.TimeText()},
                        {"title", n.title},  {"text", n.body},
                        {"group", n.group},  {"smallIcon", n.smallIcon},
                        {"largeIcon", n.largeIcon}};
    // The key is left out when no badge is set, so an absent badge and a badge of 0 stay distinct
    // when read back.
    if (n.badgeNumber) j["badge"] = *n.badgeNumber;
    return j;
}

bool ParseDateTime(const std::string& date, const std::string& time, LocalDateTime& out) {
    char tail = 0;
    // The extra %c catches trailing text: "2026-12-24x" converts four items instead of three and
    // is refused.
    if (std::sscanf(date.c_str(), "%d-%d-%d%c", &out.year, &out.month, &out.day, &tail) != 3) return false;
    if (std::sscanf(time.c_str(), "%d:%d:%d%c", &out.hour, &out.minute, &out.second, &tail) != 3) return false;
    // A second of 60 is let through because the C library's local time may report a leap second.
    return out.month >= 1 && out.month <= 12 && out.day >= 1 && out.day <= 31 && out.hour >= 0 && out.hour < 24 &&
           out.minute >= 0 && out.minute < 60 && out.second >= 0 && out.second < 61;
}

std::optional<LocalNotification> FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    LocalNotification n;
    try {
        // A missing key or a value of the wrong type throws inside this block, and the catch turns
        // it into nullopt. The title and text are required; the group and icons fall back to
        // empty.
        if (!ParseDateTime(j.at("date").get<std::string>(), j.at("time").get<std::string>(), n.deliveryTime))
            return std::nullopt;
        n.title = j.at("title").get<std::string>();
        n.body = j.at("text").get<std::string>();
        n.group = j.value("group", std::string());
        n.smallIcon = j.value("smallIcon", std::string());
        n.largeIcon = j.value("largeIcon", std::string());
        if (j.contains("badge")) n.badgeNumber = j.at("badge").get<int>();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return n;
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms).
long DaysFromCivil(int y, int m, int d) {
    // The year is counted from March, which puts the leap day at its end; January and February
    // belong to the year before.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // Days since 1 March: months run from March as 0 to February as 11, and (153 * month + 2) / 5
    // gives the days before each, 31 for April.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4, the year in it 369 and the day of that year 306, so 584388 +
    // 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Taking out the leap days first lets the division by 365 land on the right year: day 135080
    // of an era gives 369.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

} // namespace

LocalDateTime LocalDateTime::Now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    // The C structure counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

LocalDateTime LocalDateTime::AddDays(int days) const {
    LocalDateTime result = *this;
    // The day count carries over month and year ends: 2026-12-30 plus 3 days is 2027-01-02.
    CivilFromDays(DaysFromCivil(year, month, day) + days, result.year, result.month, result.day);
    return result;
}

int LocalDateTime::DayOfWeek() const {
    const long z = DaysFromCivil(year, month, day);
    // The second branch keeps the remainder from going negative: day -4 is Sunday, 0, and day -5
    // is Saturday, 6.
    return static_cast<int>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6); // 1970-01-01 was a Thursday
}

std::string LocalDateTime::DateText() const {
    return std::to_string(year) + "-" + TwoDigits(month) + "-" + TwoDigits(day);
}

std::string LocalDateTime::TimeText() const { return TwoDigits(hour) + ":" + TwoDigits(minute) + ":" + TwoDigits(second); }

void NotificationCenter::Initialize(std::vector<NotificationChannel> channels) { State().channels = std::move(channels); }
const std::vector<NotificationChannel>& NotificationCenter::channels() { return State().channels; }

void NotificationCenter::Schedule(LocalNotification notification) { State().scheduled.push_back(std::move(notification)); }
void NotificationCenter::CancelAllScheduled() { State().scheduled.clear(); }
// A reference to the live list: a later Schedule or CancelAllScheduled changes it and can
// invalidate iterators into it.
const std::vector<LocalNotification>& NotificationCenter::scheduled() { return State().scheduled; }

bool NotificationCenter::Commit(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    if (folder.empty()) {
        error = "no data folder for the notification schedule";
        return false;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const LocalNotification& n : State().scheduled) list.push_back(ToJson(n));
    const fs::path target = fs::path(folder) / kScheduleFile;
    // In the same folder as the target, because a rename cannot cross file systems.
    const fs::path temporary = fs::path(folder) / (std::string(kScheduleFile) + ".tmp");
    {
        // A missing folder is not created; the stream then fails to open and the test below
        // reports it. Leaving the block closes the file before it is renamed.
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"scheduled", list}}.dump(2) << "\n";
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, target, ec); // readers never see half a schedule
    if (ec) {
        error = "cannot replace " + target.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::optional<std::vector<LocalNotification>> NotificationCenter::ReadSchedule(const std::string& folder, std::string& error) {
    const std::filesystem::path path = std::filesystem::path(folder) / kScheduleFile;
    std::ifstream in(path);
    if (!in) {
        error = "no notification schedule in " + folder + " (the game writes it at every start)";
        return std::nullopt;
    }
    // With exceptions turned off, malformed text yields a discarded value, which the next test
    // catches along with a wrong shape.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("scheduled") || !root["scheduled"].is_array()) {
        error = path.string() + " is not a notification schedule";
        return std::nullopt;
    }
    std::vector<LocalNotification> list;
    for (const nlohmann::json& entry : root["scheduled"]) {
        std::optional<LocalNotification> n = FromJson(entry);
        if (!n) {
            error = path.string() + " holds an unreadable entry: " + entry.dump();
            // One bad entry refuses the whole file, so a caller never takes a partial list for the
            // full schedule. An empty array is valid and gives an empty list.
            return std::nullopt;
        }
        list.push_back(std::move(*n));
    }
    return list;
}

bool NotificationCenter::openedFromNotification() { return false; }
void NotificationCenter::CancelAllDisplayed() {}

void NotificationCenter::Reset() { State() = CenterState{}; }

} // namespace engine
