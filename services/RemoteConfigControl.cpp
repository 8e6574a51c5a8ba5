#include "services/RemoteConfigControl.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Ref.h"

namespace {
engine::Ref<RemoteConfigControl>& InstanceRef() {
    static engine::Ref<RemoteConfigControl> instance;
    return instance;
}

// Services send booleans and numbers either as JSON values or as texts.
std::optional<bool> ReadBool(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number_integer() && (v.get<long long>() == 0 || v.get<long long>() == 1)) return v.get<long long>() == 1;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return std::nullopt;
}

std::optional<int> ReadSeconds(const nlohmann::json& v, int min, int max) {
    double number = 0;
    if (v.is_number()) {
        number = v.get<double>();
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        char* end = nullptr;
        number = std::strtod(s.c_str(), &end);
        if (s.empty() || *end != '\0') return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(number)) return std::nullopt;
    const double whole = std::trunc(number); // 12.9 s means 12 s
    if (whole < min || whole > max) return std::nullopt;
    return static_cast<int>(whole);
}

// The second SDK's unit form: its prefix, a 16-digit publisher number, a slash, a 10-digit unit.
std::optional<std::string> ReadUnitId(const nlohmann::json& v) {
    static const std::regex kForm("ca-app-pub-[0-9]{16}/[0-9]{10}");
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    if (!std::regex_match(s, kForm)) return std::nullopt;
    return s;
}

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

RemoteConfigControl::RemoteConfigControl() = default;
RemoteConfigControl::~RemoteConfigControl() = default;

RemoteConfigControl* RemoteConfigControl::Instance() { return InstanceRef().get(); }

void RemoteConfigControl::Awake() { LoadData(); }

void RemoteConfigControl::LoadData() {
    InstanceRef() = this;
    using engine::Preferences;
    // Stored values get the checks of fetched ones: a value out of range is logged and not used.
    open_ad_on_off = Preferences::GetInt("open_ad_on_off", kDefaultOpenAdOnOff ? 1 : 0, 0, 1) == 1;
    inter_ad_capping_time = Preferences::GetInt("inter_ad_capping_time", kDefaultCappingTime, 0, kMaxSeconds);
    open_ad_capping_time = Preferences::GetInt("open_ad_capping_time", kDefaultCappingTime, 0, kMaxSeconds);
    inter_ad_loop_time = Preferences::GetInt("inter_ad_loop_time", kDefaultLoopTime, kMinLoopTime, kMaxSeconds);
    OPEN_AD_UNIT_ID = Preferences::GetString("OPEN_AD_UNIT_ID", OPEN_AD_UNIT_ID);
    NATIVE_AD_UNIT_ID = Preferences::GetString("NATIVE_AD_UNIT_ID", NATIVE_AD_UNIT_ID);
}

void RemoteConfigControl::SaveData() {
    using engine::Preferences;
    Preferences::SetInt("open_ad_on_off", open_ad_on_off ? 1 : 0);
    Preferences::SetInt("inter_ad_capping_time", inter_ad_capping_time);
    Preferences::SetInt("open_ad_capping_time", open_ad_capping_time);
    Preferences::SetInt("inter_ad_loop_time", inter_ad_loop_time);
    Preferences::SetString("OPEN_AD_UNIT_ID", OPEN_AD_UNIT_ID);
    Preferences::SetString("NATIVE_AD_UNIT_ID", NATIVE_AD_UNIT_ID);
}

void RemoteConfigControl::Init() {
    engine::Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfigControl::FetchDataAsync() {
    if (configUrl.empty()) {
        engine::Log::Info("RemoteConfig: no address is set; the stored values stay");
        return;
    }
    if (pending_) return; // one fetch at a time; the running one answers for both
    engine::Log::Info("Fetching data...");
    lastFetchStatus_ = "pending";
    pending_ = std::make_unique<engine::HttpRequest>(configUrl, fetchTimeout);
}

void RemoteConfigControl::Update() {
    if (!pending_) return;
    std::optional<engine::HttpResponse> response = pending_->Poll();
    if (!response) return;
    pending_.reset();
    FetchComplete(*response);
}

void RemoteConfigControl::FetchComplete(const engine::HttpResponse& response) {
    nlohmann::json values;
    if (response.ok) values = nlohmann::json::parse(response.body, nullptr, false);
    if (!response.ok) {
        engine::Log::Warning("Fetch encountered an error.");
        engine::Log::Warning("Fetch failed for unknown reason: " + response.error);
        lastFetchStatus_ = "failure";
    } else if (!values.is_object()) {
        engine::Log::Warning("Fetch encountered an error.");
        engine::Log::Warning("Fetch failed for unknown reason: the answer is not a JSON object");
        lastFetchStatus_ = "failure";
    } else {
        engine::Log::Info("Fetch completed successfully!");
        engine::Log::Info("Remote data loaded and ready (last fetch time " + LocalTimeText() + ").");
        lastFetchStatus_ = "success";
        RefrectProperties(values);
    }
    if (OnFetchDone) OnFetchDone();
}

void RemoteConfigControl::RefrectProperties(const nlohmann::json& values) {
    rejectedValues_ = 0;
    auto take = [&](const char* key, auto read, auto& field) {
        if (!values.contains(key)) return; // not sent: the current value stays
        auto value = read(values[key]);
        if (!value) {
            ++rejectedValues_;
            engine::Log::Warning(std::string("RemoteConfig: ignoring ") + key + " = " + values[key].dump() +
                                 " (not a valid value); keeping the previous one");
            return;
        }
        field = *value;
    };
    const auto seconds = [](int min) { return [min](const nlohmann::json& v) { return ReadSeconds(v, min, kMaxSeconds); }; };
    take("open_ad_on_off", ReadBool, open_ad_on_off);
    take("inter_ad_capping_time", seconds(0), inter_ad_capping_time);
    take("open_ad_capping_time", seconds(0), open_ad_capping_time);
    take("ads_inters_loop", seconds(kMinLoopTime), inter_ad_loop_time);
    take("OPEN_AD_UNIT_ID", ReadUnitId, OPEN_AD_UNIT_ID);
    take("NATIVE_AD_UNIT_ID", ReadUnitId, NATIVE_AD_UNIT_ID);
    SaveData();
}
