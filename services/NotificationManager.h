#pragma once
// Schedules the reminder notifications for the next 30 days at every start: two a day from Monday
// to Friday, four a day at weekends, each with its record's title and one of its texts at random.
// Everything pending is cancelled first, so the set is rebuilt rather than stacked.
#include <optional>
#include <string>

#include "engine/platform/NotificationCenter.h"
#include "engine/scene/Component.h"
#include "services/NotificationConfig.h"

class NotificationManager : public engine::Component {
public:
    static constexpr int kDaysAhead = 30;

    static NotificationManager* Instance();

    NotificationConfig data;
    bool isInited = false;
    std::string channelId = "default_channel"; // group of notifications whose record names none
    int currentDay = 0;
    int currentMonth = 0;
    int currentYear = 0;
    engine::LocalDateTime dateValue;

    // Cancels everything pending and schedules the next 30 days from the device's clock.
    void ScheduleNotification();
    // The same from a given local time (the clock reading ScheduleNotification uses).
    void ScheduleFrom(const engine::LocalDateTime& now);

    void SendNotification(NotiType notiType, const engine::LocalDateTime& fireTime);
    void SendNotification(const std::string& title, const std::string& body, const engine::LocalDateTime& deliveryTime,
                          std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                          const std::string& smallIcon, const std::string& largeIcon);
    // The day being scheduled (`dateValue`) at the given hour, on the hour.
    engine::LocalDateTime FireTime(int hourTarget) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RegisterChannels();
};
