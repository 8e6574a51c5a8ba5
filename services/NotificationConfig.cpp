/*
 * Turns the notification file into checked NotiData records. Load reads the file and hands its
 * text to FromJsonText, which passes each list entry to ReadRecord; that uses one small reader per
 * kind of field. The readers throw on the first problem, and FromJsonText turns the exception into
 * an error text, so callers get either a complete configuration or none.
 */
#include "services/NotificationConfig.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <sstream>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Field readers: a field of the wrong kind, or a required one that is missing, stops the reading
// with "PATH: reason", PATH as the other content files name theirs ("dataList[0].title").
[[noreturn]] void Refuse(const std::string& path, const std::string& reason) { throw std::runtime_error(path + ": " + reason); }

// Null means an optional field is absent, and the readers then use their default. A key present
// with a JSON null counts as present and is refused by the type checks. The contains test must
// come first, since reading a missing key from a const json is undefined.
const json* Field(const json& j, const char* key, const std::string& where, bool required) {
    if (j.contains(key)) return &j[key];
    if (required) Refuse(where + "." + key, "is missing");
    return nullptr;
}

// The fallback stands in only for an absent field; an empty text in the file is kept as empty.
std::string Text(const json& j, const char* key, const std::string& where, bool required, std::string fallback = {}) {
    const json* f = Field(j, key, where, required);
    if (!f) return fallback;
    if (!f->is_string()) Refuse(where + "." + key, "must be a text");
    return f->get<std::string>();
}

bool Flag(const json& j, const char* key, const std::string& where) {
    const json* f = Field(j, key, where, false);
    if (!f) return false;
    if (!f->is_boolean()) Refuse(where + "." + key, "must be true or false");
    return f->get<bool>();
}

int WholeNumber(const json& j, const char* key, const std::string& where) {
    const json* f = Field(j, key, where, false);
    if (!f) return 0;
    // The range is tested on the 64-bit value before narrowing, so 3000000000 is refused instead
    // of wrapping. 1.0 is refused too, as the parser stores it as a floating-point number.
    if (!f->is_number_integer() || f->get<long long>() < INT32_MIN || f->get<long long>() > INT32_MAX)
        Refuse(where + "." + key, "must be a whole number");
    return f->get<int>();
}

std::vector<long> Durations(const json& j, const char* key, const std::string& where) {
    const json* f = Field(j, key, where, false);
    if (!f) return {};
    if (!f->is_array()) Refuse(where + "." + key, "must be a list of milliseconds");
    std::vector<long> out;
    for (std::size_t i = 0; i < f->size(); ++i) {
        if (!(*f)[i].is_number_integer()) Refuse(where + "." + key + "[" + std::to_string(i) + "]", "must be a whole number");
        out.push_back((*f)[i].get<long>());
    }
    return out;
}

std::vector<std::string> Texts(const json& j, const char* key, const std::string& where) {
    const json* f = Field(j, key, where, true);
    // At least one text is required because NotificationManager draws one of them for each
    // notification.
    if (!f->is_array() || f->empty()) Refuse(where + "." + key, "must be a list of at least one text");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < f->size(); ++i) {
        if (!(*f)[i].is_string()) Refuse(where + "." + key + "[" + std::to_string(i) + "]", "must be a text");
        out.push_back((*f)[i].get<std::string>());
    }
    return out;
}

NotiData ReadRecord(const json& j, const std::string& where) {
    // Must come before the field readers, which look values up by key.
    if (!j.is_object()) Refuse(where, "must be an object");
    NotiData d;
    d.channelID = Text(j, "channelID", where, true);
    if (d.channelID.empty()) Refuse(where + ".channelID", "must not be empty");
    // Relies on channelID having been read already: a record without a name shows its id instead.
    d.channelName = Text(j, "channelName", where, false, d.channelID);
    d.channelDes = Text(j, "channelDes", where, false);
    d.canShowBadge = Flag(j, "canShowBadge", where);
    d.canBypassDnd = Flag(j, "canBypassDnd", where);
    d.enableLights = Flag(j, "enableLights", where);
    d.enableVibration = Flag(j, "enableVibration", where);
    d.virationPattern = Durations(j, "virationPattern", where);
    d.explicitID = WholeNumber(j, "explicitID", where);
    d.title = Text(j, "title", where, true);
    d.content = Texts(j, "content", where);
    d.group = Text(j, "group", where, false);
    d.smallIconName = Text(j, "smallIconName", where, false);
    d.largeIconName = Text(j, "largeIconName", where, false);
    const std::optional<NotiType> type = ParseEnum<NotiType>(Text(j, "notiType", where, true));
    if (!type) Refuse(where + ".notiType", "must be NONE, Monday_Thursday, Friday or Weekend");
    d.notiType = *type;
    return d;
}

} // namespace

// With several records of one type the first in file order wins. The pointer leads into
// `dataList`, so changing that list can invalidate it.
const NotiData* NotificationConfig::FindByType(NotiType type) const {
    for (const NotiData& d : dataList)
        if (d.notiType == type) return &d;
    return nullptr;
}

std::optional<NotificationConfig> NotificationConfig::FromJsonText(const std::string& text, std::string& error) {
    // The `false` turns parse exceptions off: bad text, an empty one included, gives a discarded
    // value, which is tested below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("dataList") || !root["dataList"].is_array()) {
        error = root.is_discarded() ? "is not valid JSON" : "dataList: must be a list of channels";
        return std::nullopt;
    }
    NotificationConfig config;
    try {
        // One bad record rejects the whole file. If the second record has no title, the error
        // reads "dataList[1].title: is missing", and Load puts the file path in front. An empty
        // list is accepted and gives no records.
        for (std::size_t i = 0; i < root["dataList"].size(); ++i)
            config.dataList.push_back(ReadRecord(root["dataList"][i], "dataList[" + std::to_string(i) + "]"));
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return config;
}

std::optional<NotificationConfig> NotificationConfig::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::optional<NotificationConfig> config = FromJsonText(text.str(), error);
    if (!config) error = path + ": " + error;
    return config;
}
