#include "services/RemoteConfigControl.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Ref.h"

namespace {
engine::Ref<RemoteConfigControl>& InstanceRef() {
    static engine::Ref<RemoteConfigControl> instance;
    return instance;
}
} // namespace

RemoteConfigControl* RemoteConfigControl::Instance() { return InstanceRef().get(); }

void RemoteConfigControl::Awake() { LoadData(); }

void RemoteConfigControl::LoadData() {
    InstanceRef() = this;
    using engine::Preferences;
    open_ad_on_off = Preferences::GetInt("open_ad_on_off", kDefaultOpenAdOnOff ? 1 : 0) == 1;
    inter_ad_capping_time = Preferences::GetInt("inter_ad_capping_time", kDefaultCappingTime);
    open_ad_capping_time = Preferences::GetInt("open_ad_capping_time", kDefaultCappingTime);
    inter_ad_loop_time = Preferences::GetInt("inter_ad_loop_time", kDefaultLoopTime);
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
