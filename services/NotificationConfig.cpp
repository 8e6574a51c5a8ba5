#include "services/NotificationConfig.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

NotiData ReadRecord(const nlohmann::json& j, const std::string& where) {
    NotiData d;
    d.channelID = j.at("channelID").get<std::string>();
    d.channelName = j.value("channelName", d.channelID);
    d.channelDes = j.value("channelDes", std::string());
    d.canShowBadge = j.value("canShowBadge", false);
    d.canBypassDnd = j.value("canBypassDnd", false);
    d.enableLights = j.value("enableLights", false);
    d.enableVibration = j.value("enableVibration", false);
    d.virationPattern = j.value("virationPattern", std::vector<long>{});
    d.explicitID = j.value("explicitID", 0);
    d.title = j.at("title").get<std::string>();
    d.content = j.at("content").get<std::vector<std::string>>();
    d.group = j.value("group", std::string());
    d.smallIconName = j.value("smallIconName", std::string());
    d.largeIconName = j.value("largeIconName", std::string());
    const std::optional<NotiType> type = ParseEnum<NotiType>(j.at("notiType").get<std::string>());
    if (type) d.notiType = *type;
    else throw std::runtime_error(where + ".notiType must be NONE, Monday_Thursday, Friday or Weekend");
    if (d.channelID.empty()) throw std::runtime_error(where + ".channelID must not be empty");
    if (d.content.empty()) throw std::runtime_error(where + ".content must hold at least one text");
    return d;
}

} // namespace

const NotiData* NotificationConfig::FindByType(NotiType type) const {
    for (const NotiData& d : dataList)
        if (d.notiType == type) return &d;
    return nullptr;
}

std::optional<NotificationConfig> NotificationConfig::FromJsonText(const std::string& text, std::string& error) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("dataList") || !root["dataList"].is_array()) {
        error = "expected an object with a \"dataList\" array";
        return std::nullopt;
    }
    NotificationConfig config;
    try {
        for (std::size_t i = 0; i < root["dataList"].size(); ++i)
            config.dataList.push_back(ReadRecord(root["dataList"][i], "dataList[" + std::to_string(i) + "]"));
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return config;
}

std::optional<NotificationConfig> NotificationConfig::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    std::ifstream in(path);
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<NotificationConfig> config = FromJsonText(text.str(), error);
    if (!config) error = path + ": " + error;
    return config;
}
