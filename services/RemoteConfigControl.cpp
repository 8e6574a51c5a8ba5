/*
 * Keeps the advertising settings in three layers: built-in defaults, values stored on the device,
 * and values fetched from `configUrl`. LoadData fills the fields at Awake; Init starts a fetch,
 * Update polls it, and FetchComplete sorts the answer into success, throttling or failure. On
 * success RefrectProperties takes over each valid value and saves the set for the next start.
 * Stored and fetched values go through the same readers, and a bad value costs only its own field.
 * `status_`, `failureReason_` and `throttledUntil_` carry the outcome between fetches.
 */
#include "services/RemoteConfigControl.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/WallClock.h"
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
    // Only 0 and 1 count as flags; a 2, or a text such as "True", is refused rather than guessed.
    if (v.is_number_integer() && (v.get<long long>() == 0 || v.get<long long>() == 1)) return v.get<long long>() == 1;
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return std::nullopt;
}

// Accepts a number or a text that is a number from start to end, drops the fraction and then
// checks the range. "15" gives 15, while "15s" gives nothing because strtod stops at the "s".
std::optional<int> ReadSeconds(const nlohmann::json& v, int min, int max) {
    double number = 0;
    if (v.is_number()) {
        number = v.get<double>();
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        char* end = nullptr;
        number = std::strtod(s.c_str(), &end);
        // The empty text needs its own test: strtod converts nothing there, yet `end` already
        // points at the terminator.
        if (s.empty() || *end != '\0') return std::nullopt;
    } else {
        return std::nullopt;
    }
    // strtod also accepts "inf" and "nan", which are stopped here.
    if (!std::isfinite(number)) return std::nullopt;
    const double whole = std::trunc(number); // 12.9 s means 12 s
    // Checked while still a double, because converting a value outside int's range is undefined.
    if (whole < min || whole > max) return std::nullopt;
    return static_cast<int>(whole);
}

// The second SDK's unit form: its prefix, a 16-digit publisher number, a slash, a 10-digit unit.
std::optional<std::string> ReadUnitId(const nlohmann::json& v) {
    static const std::regex kForm("ca-app-pub-[0-9]{16}/[0-9]{10}");
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    // The length is fixed: 11 characters of prefix, 16 digits, a slash and 10 digits make 38.
    if (s.size() != 38 || !std::regex_match(s, kForm)) return std::nullopt; // size first: no regex over a megabyte
    return s;
}

std::string LocalTimeText() { return engine::WallClock::LocalText(engine::WallClock::Now()); }

// Appends at most `budget` characters of `v`; nesting deeper than a few levels is shown as "...".
void AppendExcerpt(const nlohmann::json& v, std::string& out, std::size_t budget, int depth) {
    constexpr int kMaxDepth = 8;
    // The budget is tested before an append, not during it, so the text can end somewhat over;
    // Excerpt does the exact cut. The point is to stop early on a huge value instead of writing it
    // all out.
    if (out.size() >= budget) return;
    if (depth > kMaxDepth) {
        out += "...";
        return;
    }
    if (v.is_object() || v.is_array()) {
        const bool object = v.is_object();
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() < budget; ++it) {
            if (!first) out += ',';
            first = false;
            // key() is valid for object members only. Passing the key through json quotes and
            // escapes it, so a line break in it cannot split the log line.
            if (object) out += nlohmann::json(it.key().substr(0, budget)).dump() + ':';
            AppendExcerpt(*it, out, budget, depth + 1);
        }
        out += object ? '}' : ']';
    } else if (v.is_string()) {
        out += nlohmann::json(v.get_ref<const std::string&>().substr(0, budget)).dump();
    } else {
        out += v.dump(); // a number, boolean or null: short
    }
}

} // namespace

// Both are defined here, where HttpRequest is a complete type, which destroying `pending_` needs.
RemoteConfigControl::RemoteConfigControl() = default;
RemoteConfigControl::~RemoteConfigControl() = default;

RemoteConfigControl* RemoteConfigControl::Instance() { return InstanceRef().get(); }

// The cut mark comes on top of the limit, so a shortened excerpt is nine characters longer than
// kLoggedValueChars.
std::string RemoteConfigControl::Excerpt(const nlohmann::json& value) {
    std::string out;
    AppendExcerpt(value, out, kLoggedValueChars, 0);
    if (out.size() <= kLoggedValueChars) return out;
    out.resize(kLoggedValueChars);
    return out + "... (cut)";
}

void RemoteConfigControl::Awake() { LoadData(); }
// Dropping the request means Update has nothing left to poll, so a late answer changes no setting
// and OnFetchDone does not run for it.
void RemoteConfigControl::OnApplicationQuit() { pending_.reset(); }
void RemoteConfigControl::OnDestroy() { pending_.reset(); }

// The stored values pass the checks of fetched ones: a bad one (a store edited or damaged) is
// logged and replaced by the default.
void RemoteConfigControl::LoadData() {
    InstanceRef() = this;
    using engine::Preferences;
    // Runs a stored value through the reader given for its key and falls back with a warning when
    // the reader refuses it.
    auto stored = [](const char* key, auto read, auto fallback, nlohmann::json value) {
        if (auto good = read(value)) return *good;
        engine::Log::Warning(std::string("RemoteConfig: the stored ") + key + " = " + Excerpt(value) +
                             " is not a valid value; using the default");
        return fallback;
    };
    const auto seconds = [](int min) { return [min](const nlohmann::json& v) { return ReadSeconds(v, min, kMaxSeconds); }; };
    // Any stored number other than 1 reads as off, without a warning.
    open_ad_on_off = Preferences::GetInt("open_ad_on_off", kDefaultOpenAdOnOff ? 1 : 0) == 1;
    inter_ad_capping_time = stored("inter_ad_capping_time", seconds(0), kDefaultCappingTime,
                                   Preferences::GetInt("inter_ad_capping_time", kDefaultCappingTime));
    open_ad_capping_time = stored("open_ad_capping_time", seconds(0), kDefaultCappingTime,
                                  Preferences::GetInt("open_ad_capping_time", kDefaultCappingTime));
    inter_ad_loop_time = stored("inter_ad_loop_time", seconds(kMinLoopTime), kDefaultLoopTime,
                                Preferences::GetInt("inter_ad_loop_time", kDefaultLoopTime));
    OPEN_AD_UNIT_ID = defaultOpenAdUnitId;
    NATIVE_AD_UNIT_ID = defaultNativeAdUnitId;
    // Without a stored key the default set above stays as it is, unchecked and with no warning.
    if (Preferences::HasKey("OPEN_AD_UNIT_ID"))
        OPEN_AD_UNIT_ID = stored("OPEN_AD_UNIT_ID", ReadUnitId, defaultOpenAdUnitId, Preferences::GetString("OPEN_AD_UNIT_ID"));
    if (Preferences::HasKey("NATIVE_AD_UNIT_ID"))
        NATIVE_AD_UNIT_ID = stored("NATIVE_AD_UNIT_ID", ReadUnitId, defaultNativeAdUnitId, Preferences::GetString("NATIVE_AD_UNIT_ID"));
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

// Throttling is not a status of its own but a failure with that reason. The reason of an earlier
// failure may still be set during a new fetch, so the status decides first.
std::string RemoteConfigControl::lastFetchStatus() const {
    switch (status_) {
    case LastFetchStatus::Success: return "success";
    case LastFetchStatus::Failure: return failureReason_ == FetchFailureReason::Throttled ? "throttled" : "failure";
    case LastFetchStatus::Pending: return "pending";
    case LastFetchStatus::None: break;
    }
    return "none";
}

// Returns at once; the answer arrives through Update. OnFetchDone does not run when no address is
// set, and a call made during a running fetch gets no callback of its own.
void RemoteConfigControl::FetchDataAsync() {
    if (configUrl.empty()) {
        engine::Log::Info("RemoteConfig: no address is set; the stored values stay");
        return;
    }
    if (pending_) { // one fetch at a time; the running one answers for both
        engine::Log::Info("Latest Fetch call still pending.");
        return;
    }
    if (failureReason_ == FetchFailureReason::Throttled && engine::WallClock::Now() < throttledUntil_) {
        // The server asked us to wait: answer from here, as the service does, without asking it.
        engine::Log::Warning("Fetch encountered an error.");
        // Leaves `throttledUntil_` alone, so repeated calls do not lengthen the wait. Once that
        // time has passed, the next call sends a real request.
        Fail(FetchFailureReason::Throttled, "");
        if (OnFetchDone) OnFetchDone();
        return;
    }
    engine::Log::Info("Fetching data...");
    status_ = LastFetchStatus::Pending;
    pending_ = std::make_unique<engine::HttpRequest>(configUrl, fetchTimeout);
}

void RemoteConfigControl::Update() {
    if (!pending_) return;
    std::optional<engine::HttpResponse> response = pending_->Poll();
    if (!response) return;
    // Cleared before the answer is handled, so an OnFetchDone callback that fetches again is not
    // turned away as still pending.
    pending_.reset();
    FetchComplete(*response);
}

// For throttling, `throttledUntil_` must be set before this call, since the log line prints it;
// `why` is used for the other reasons only.
void RemoteConfigControl::Fail(FetchFailureReason reason, const std::string& why) {
    status_ = LastFetchStatus::Failure;
    failureReason_ = reason;
    if (reason == FetchFailureReason::Throttled)
        engine::Log::Warning("Fetch throttled until " + engine::WallClock::LocalText(throttledUntil_));
    else
        engine::Log::Warning("Fetch failed for unknown reason: " + why);
}

void RemoteConfigControl::FetchComplete(const engine::HttpResponse& response) {
    nlohmann::json values;
    // Parses without exceptions. Bad text gives a discarded value, which fails the is_object test
    // below just like a list or a plain number.
    if (response.ok) values = nlohmann::json::parse(response.body, nullptr, false);
    // Tested first, so a cancelled request is reported as such whatever else the response holds.
    if (response.cancelled) {
        engine::Log::Warning("Fetch canceled.");
        Fail(FetchFailureReason::Error, response.error);
    } else if (!response.ok && response.status == kTooManyRequests) {
        engine::Log::Warning("Fetch encountered an error.");
        const double wait = engine::HttpClient::RetryAfterSeconds(response.retryAfter, std::chrono::system_clock::now())
                                .value_or(kDefaultThrottleSeconds);
        // A wait read as 120 sets the deadline 120 seconds from now; with no readable wait
        // kDefaultThrottleSeconds applies. The cast is needed because fractional seconds do not
        // convert implicitly to the clock's own tick.
        throttledUntil_ = engine::WallClock::Now() +
                          std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(wait));
        Fail(FetchFailureReason::Throttled, "");
    } else if (!response.ok) {
        engine::Log::Warning("Fetch encountered an error.");
        Fail(FetchFailureReason::Error, response.error);
    } else if (!values.is_object()) {
        engine::Log::Warning("Fetch encountered an error.");
        Fail(FetchFailureReason::Error, "the answer is not a JSON object");
    } else {
        engine::Log::Info("Fetch completed successfully!");
        status_ = LastFetchStatus::Success;
        failureReason_ = FetchFailureReason::None;
        engine::Log::Info("Remote data loaded and ready (last fetch time " + LocalTimeText() + ").");
        RefrectProperties(values);
    }
    // Runs last on every path, so the callback sees the final status and the updated fields.
    if (OnFetchDone) OnFetchDone();
}

// Each key is judged alone. With "open_ad_on_off" as "1" and "inter_ad_capping_time" as "abc", the
// first becomes true, the second keeps its value and `rejectedValues_` ends at 1.
void RemoteConfigControl::RefrectProperties(const nlohmann::json& values) {
    rejectedValues_ = 0;
    auto take = [&](const char* key, auto read, auto& field) {
        const auto it = values.find(key);
        if (it == values.end()) return; // not sent: the current value stays
        auto value = read(*it);
        if (!value) {
            ++rejectedValues_;
            engine::Log::Warning(std::string("RemoteConfig: ignoring ") + key + " = " + Excerpt(*it) +
                                 " (not a valid value); keeping the previous one");
            return;
        }
        field = *value;
    };
    const auto seconds = [](int min) { return [min](const nlohmann::json& v) { return ReadSeconds(v, min, kMaxSeconds); }; };
    take("open_ad_on_off", ReadBool, open_ad_on_off);
    take("inter_ad_capping_time", seconds(0), inter_ad_capping_time);
    take("open_ad_capping_time", seconds(0), open_ad_capping_time);
    // The server's key differs from the stored one: LoadData and SaveData use
    // "inter_ad_loop_time".
    take("ads_inters_loop", seconds(kMinLoopTime), inter_ad_loop_time);
    take("OPEN_AD_UNIT_ID", ReadUnitId, OPEN_AD_UNIT_ID);
    take("NATIVE_AD_UNIT_ID", ReadUnitId, NATIVE_AD_UNIT_ID);
    // Writes all six fields, including those not sent or refused, so the store matches what is in
    // use now.
    SaveData();
}
