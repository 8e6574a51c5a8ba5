#pragma once
// One notification channel and its texts for one kind of day (content/NotificationConfig.json).
#include <string>
#include <vector>

#include "core/Enums.h"

struct NotiData {
    std::string channelID;   // also the notification's group
    std::string channelName; // shown in the system settings
    std::string channelDes;
    bool canShowBadge = false;
    bool canBypassDnd = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<long> virationPattern;
    int explicitID = 0;
    std::string title;
    std::vector<std::string> content; // one is drawn at random per notification
    std::string group;
    std::string smallIconName;
    std::string largeIconName;
    NotiType notiType = NotiType::NONE;

    const std::string& ChannelID() const { return channelID; }
    const std::string& ChannelName() const { return channelName; }
    const std::string& ChannelDes() const { return channelDes; }
    const std::string& Title() const { return title; }
    const std::vector<std::string>& Content() const { return content; }
    const std::string& Group() const { return group; }
    const std::string& SmallIconName() const { return smallIconName; }
    const std::string& LargeIconName() const { return largeIconName; }
    NotiType GetNotiType() const { return notiType; }
};
