#pragma once
// The notification channels and texts, read from content/NotificationConfig.json.
#include <optional>
#include <string>
#include <vector>

#include "services/NotiData.h"

class NotificationConfig {
public:
    static constexpr const char* kFileName = "NotificationConfig.json";

    std::vector<NotiData> dataList;

    // The first record serving `type`; null when there is none.
    const NotiData* FindByType(NotiType type) const;

    // Parses the asset; every problem is named in `error` and nothing is returned.
    static std::optional<NotificationConfig> FromJsonText(const std::string& text, std::string& error);
    static std::optional<NotificationConfig> Load(const std::string& path, std::string& error);
};
