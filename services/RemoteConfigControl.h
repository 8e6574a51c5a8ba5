#pragma once
// The advertising settings that can be changed without a release. They are kept in the preference
// store, so the values last received apply from the start of the next run; on a fresh install they
// are the defaults below.
//
// New values are fetched from `configUrl` (a JSON object of the remote keys) on a worker thread once
// the cloud services are up; the answer is picked up on the main thread in Update. Every value is
// checked (type, range, unit-identifier form) before it replaces the current one: a bad value is
// logged and the previous one kept, so a broken server answer cannot switch ads off for good or set
// an interval of -5 s. With no URL set nothing is fetched.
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
public:
    static RemoteConfigControl* Instance();

    static constexpr bool kDefaultOpenAdOnOff = true;
    static constexpr int kDefaultCappingTime = 30;  // seconds
    static constexpr int kDefaultLoopTime = 30;     // seconds
    static constexpr int kMaxSeconds = 24 * 3600;   // longer intervals are taken for server faults
    static constexpr int kMinLoopTime = 4;          // the loop warns 3 s before it shows

    std::function<void()> OnFetchDone;
    bool open_ad_on_off = kDefaultOpenAdOnOff;
    int inter_ad_capping_time = kDefaultCappingTime;
    int open_ad_capping_time = kDefaultCappingTime;
    // Unit identifiers of the second advertising SDK; they come with a build that has that SDK, so a
    // desktop build has none unless the remote configuration sends them.
    std::string OPEN_AD_UNIT_ID;
    std::string NATIVE_AD_UNIT_ID;
    int inter_ad_loop_time = kDefaultLoopTime;

    // Setting (AppSettings.remoteConfigUrl); empty: no fetch.
    std::string configUrl;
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
    // "none", "pending", "success" or "failure", for the state dump.
    const std::string& lastFetchStatus() const { return lastFetchStatus_; }
    int rejectedValues() const { return rejectedValues_; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<engine::HttpRequest> pending_;
    std::string lastFetchStatus_ = "none";
    int rejectedValues_ = 0;
};
