#pragma once
// The advertising settings that can be changed without a release. They are kept in the preference
// store, so the values last received apply from the start of the next run; on a fresh install they
// are the defaults below.
//
// New values are fetched from `configUrl` (a JSON object of the remote keys) on a worker thread once
// the cloud services are up; the answer is picked up on the main thread in Update. Every value is
// checked (type, range, unit-identifier form) before it replaces the current one: a bad value is
// logged and the previous one kept, so a broken server answer cannot switch ads off for good or set
// an interval of -5 s. A rejected value is logged as a short excerpt, never whole. Values read back
// from the store pass the same checks. With no URL set nothing is fetched.
//
// Fetch results map onto the service's statuses: success; failure because of throttling (an HTTP
// 429, ending at its Retry-After, before which no request is sent); failure for another reason;
// pending while a fetch runs. Destroying the component (quitting) cancels a running fetch at once.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"

namespace engine {
class HttpRequest;
struct HttpResponse;
} // namespace engine

class RemoteConfigControl : public engine::Component {
    friend engine::HookAccess;

public:
    static RemoteConfigControl* Instance();

    static constexpr bool kDefaultOpenAdOnOff = true;
    static constexpr int kDefaultCappingTime = 30;  // seconds
    static constexpr int kDefaultLoopTime = 30;     // seconds
    static constexpr int kMaxSeconds = 24 * 3600;   // longer intervals are taken for server faults
    static constexpr int kMinLoopTime = 4;          // the loop warns 3 s before it shows
    static constexpr std::size_t kLoggedValueChars = 200; // a rejected value is logged cut to this
    static constexpr double kDefaultThrottleSeconds = 60; // a 429 without a readable Retry-After
    static constexpr long kTooManyRequests = 429;

    enum class LastFetchStatus { None, Success, Failure, Pending };
    enum class FetchFailureReason { None, Error, Throttled };

    // At most kLoggedValueChars characters of `value` as JSON text, with a mark when cut; safe for
    // any depth of nesting and any size.
    static std::string Excerpt(const nlohmann::json& value);

    std::function<void()> OnFetchDone;
    bool open_ad_on_off = kDefaultOpenAdOnOff;
    int inter_ad_capping_time = kDefaultCappingTime;
    int open_ad_capping_time = kDefaultCappingTime;
    // Unit identifiers of the publisher SDK; the built-in ones are settings of the build.
    std::string OPEN_AD_UNIT_ID;
    std::string NATIVE_AD_UNIT_ID;
    int inter_ad_loop_time = kDefaultLoopTime;

    // Setting (AppSettings.remoteConfigUrl or --remote-config-url); empty: no fetch.
    std::string configUrl;
    // Settings (AppSettings.openAdUnitId, nativeAdUnitId): the values before any fetch.
    std::string defaultOpenAdUnitId;
    std::string defaultNativeAdUnitId;
    std::chrono::milliseconds fetchTimeout{5000};

    RemoteConfigControl();
    ~RemoteConfigControl() override;

    // Called once the cloud services are up: starts a fetch.
    void Init();
    void FetchDataAsync();
    void FetchComplete(const engine::HttpResponse& response);
    // Takes every valid value of a fetched object into its field and stores them.
    void RefrectProperties(const nlohmann::json& values);
    void SaveData();
    void LoadData();

    bool fetchPending() const { return pending_ != nullptr; }
    LastFetchStatus LastStatus() const { return status_; }
    FetchFailureReason LastFailureReason() const { return failureReason_; }
    std::chrono::system_clock::time_point throttledEndTime() const { return throttledUntil_; }
    // "none", "pending", "success" or "failure", for the state dump.
    std::string lastFetchStatus() const;
    int rejectedValues() const { return rejectedValues_; }

protected:
    void Awake() override;
    void Update() override;
    // Quitting never waits for a fetch: the transfer is cancelled at once.
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Fail(FetchFailureReason reason, const std::string& why);

    std::unique_ptr<engine::HttpRequest> pending_;
    LastFetchStatus status_ = LastFetchStatus::None;
    FetchFailureReason failureReason_ = FetchFailureReason::None;
    std::chrono::system_clock::time_point throttledUntil_{};
    int rejectedValues_ = 0;
};
