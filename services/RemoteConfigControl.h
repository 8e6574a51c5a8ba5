#pragma once
// The advertising settings that the hosted service can change without a release. They are kept in
// the preference store, so the values last received apply from the start of the next run; on a
// fresh install they are the defaults below. (Fetching from the service arrives with analytics.)
#include <functional>
#include <string>

#include "engine/scene/Component.h"

class RemoteConfigControl : public engine::Component {
public:
    static RemoteConfigControl* Instance();

    static constexpr bool kDefaultOpenAdOnOff = true;
    static constexpr int kDefaultCappingTime = 30;  // seconds
    static constexpr int kDefaultLoopTime = 30;     // seconds

    std::function<void()> OnFetchDone;
    bool open_ad_on_off = kDefaultOpenAdOnOff;
    int inter_ad_capping_time = kDefaultCappingTime;
    int open_ad_capping_time = kDefaultCappingTime;
    // Unit identifiers of the second advertising SDK; they come with a build that has that SDK, so a
    // desktop build has none.
    std::string OPEN_AD_UNIT_ID;
    std::string NATIVE_AD_UNIT_ID;
    int inter_ad_loop_time = kDefaultLoopTime;

    void LoadData();
    void SaveData();

protected:
    void Awake() override;
};
