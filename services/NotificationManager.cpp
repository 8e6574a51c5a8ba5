/*
 * Rebuilds the reminder schedule at each start. Start lets one instance survive, then ScheduleFrom
 * registers the channels if needed, clears what is pending and walks the coming days through
 * `dateValue`. For each slot of a day, FireTime builds the moment and SendNotification picks the
 * record and text and queues them; Commit then saves the queue to the data folder, when there is
 * one.
 */
#include "services/NotificationManager.h"

#include <span>
#include <utility>

#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/random/Random.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace {

engine::Ref<NotificationManager>& InstanceRef() {
    static engine::Ref<NotificationManager> instance;
    return instance;
}

using Slot = std::pair<NotiType, int>; // day type, hour

// Monday to Thursday use the weekend texts, as the game always has; no day uses Monday_Thursday.
std::span<const Slot> SlotsFor(int dayOfWeek) {
    // Static storage is required: the returned span only points at these arrays. Day 0 is Sunday
    // and 6 Saturday.
    static constexpr Slot kWeekday[] = {{NotiType::Weekend, 15}, {NotiType::Weekend, 20}};
    static constexpr Slot kFriday[] = {{NotiType::Friday, 18}, {NotiType::Friday, 22}};
    static constexpr Slot kWeekend[] = {
        {NotiType::Weekend, 11}, {NotiType::Weekend, 15}, {NotiType::Weekend, 19}, {NotiType::Weekend, 22}};
    if (dayOfWeek == 0 || dayOfWeek == 6) return kWeekend;
    if (dayOfWeek == 5) return kFriday;
    return kWeekday;
}

} // namespace

NotificationManager* NotificationManager::Instance() { return InstanceRef().get(); }

void NotificationManager::Awake() {
    const engine::LocalDateTime today = engine::LocalDateTime::Now();
    currentDay = today.day;
    currentMonth = today.month;
    currentYear = today.year;
}

void NotificationManager::Start() {
    // The instance is registered here and not in Awake, so a second copy finds the first one and
    // leaves before it can schedule anything.
    if (Instance() && Instance() != this) {
        engine::Destroy(this); // only this component: it shares its object with the other services
        return;
    }
    InstanceRef() = this;
    engine::DontDestroyOnLoad(gameObject());
    ScheduleNotification();
    if (engine::NotificationCenter::openedFromNotification()) engine::NotificationCenter::CancelAllDisplayed();
}

void NotificationManager::OnDestroy() {
    // A duplicate destroyed by Start must not clear the registration of the surviving instance.
    if (Instance() == this) InstanceRef() = nullptr;
}

void NotificationManager::RegisterChannels() {
    std::vector<engine::NotificationChannel> channels;
    for (const NotiData& d : data.dataList) channels.push_back({d.channelID, d.channelName, d.channelDes});
    engine::NotificationCenter::Initialize(std::move(channels));
    isInited = true;
}

void NotificationManager::ScheduleNotification() { ScheduleFrom(engine::LocalDateTime::Now()); }

void NotificationManager::ScheduleFrom(const engine::LocalDateTime& now) {
    // Channels are registered once; later changes to `data` affect the texts but not the
    // registered channels.
    if (!isInited) RegisterChannels();
    engine::NotificationCenter::CancelAllScheduled();
    // Starts at 1, so today gets nothing. Any 28 days hold 4 x (5 x 2 + 2 x 4) = 72 slots; started
    // on a Friday, days 29 and 30 are Saturday and Sunday and add 8, making 80.
    for (int x = 1; x <= kDaysAhead; ++x) {
        dateValue = now.AddDays(x);
        for (const Slot& slot : SlotsFor(dateValue.DayOfWeek())) SendNotification(slot.first, FireTime(slot.second));
    }
    const std::string& folder = engine::Application::persistentDataPath();
    if (folder.empty()) return; // nowhere to keep the schedule (no data folder in this run)
    std::string error;
    if (!engine::NotificationCenter::Commit(folder, error)) engine::Log::Error("Notifications: " + error);
}

// Taken from `dateValue` itself, so a start late in a month followed by a shorter month still lands
// on the right day.
engine::LocalDateTime NotificationManager::FireTime(int hourTarget) const {
    // The copy carries the time of day of `now`, so all three fields are set: 14:37:20 with hour
    // 18 becomes 18:00:00.
    engine::LocalDateTime t = dateValue;
    t.hour = hourTarget;
    t.minute = 0;
    t.second = 0;
    return t;
}

void NotificationManager::SendNotification(NotiType notiType, const engine::LocalDateTime& fireTime) {
    const NotiData* record = data.FindByType(notiType);
    // A day type without a record or texts leaves its slots empty; the other slots are still
    // scheduled.
    if (!record || record->content.empty()) return;
    // The index is used directly, so it has to stay below the size, the upper bound passed here.
    const int i = engine::Random::Range(0, static_cast<int>(record->content.size()));
    SendNotification(record->title, record->content[i], fireTime, std::nullopt, false, record->channelID,
                     record->smallIconName, record->largeIconName);
}

void NotificationManager::SendNotification(const std::string& title, const std::string& body,
                                           const engine::LocalDateTime& deliveryTime, std::optional<int> badgeNumber,
                                           bool /*reschedule*/, const std::string& group, const std::string& smallIcon,
                                           const std::string& largeIcon) {
    engine::LocalNotification n;
    n.title = title;
    n.body = body;
    // Serves direct callers that pass no group; records read from the file have a non-empty
    // channelID.
    n.group = group.empty() ? channelId : group;
    n.deliveryTime = deliveryTime;
    n.smallIcon = smallIcon;
    n.largeIcon = largeIcon;
    n.badgeNumber = badgeNumber;
    engine::NotificationCenter::Schedule(std::move(n));
}
