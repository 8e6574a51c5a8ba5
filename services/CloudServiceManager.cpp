/*
 * Registers the component in Awake, then in Start raises `isInitialized` once and starts the
 * remote configuration; without a RemoteConfigControl instance only the flag and the log line
 * result.
 */
#include "services/CloudServiceManager.h"

#include "engine/log/Log.h"
#include "engine/scene/Ref.h"
#include "services/RemoteConfigControl.h"

namespace {
engine::Ref<CloudServiceManager>& InstanceRef() {
    static engine::Ref<CloudServiceManager> instance;
    return instance;
}
} // namespace

CloudServiceManager* CloudServiceManager::Instance() { return InstanceRef().get(); }

void CloudServiceManager::Awake() { InstanceRef() = this; }

void CloudServiceManager::Start() {
    if (isInitialized) return;
    isInitialized = true;
    engine::Log::Info("Cloud services ready");
    if (RemoteConfigControl* config = RemoteConfigControl::Instance()) config->Init();
}
