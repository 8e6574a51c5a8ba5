#pragma once
// Brings the cloud services up and then starts the remote configuration. On a phone this waits for
// the hosted service's dependency check; the desktop build needs no hosted service (analytics go to
// a local file, the configuration comes from a configured address), so it is ready on its first frame.
#include "engine/scene/Component.h"

class CloudServiceManager : public engine::Component {
public:
    static CloudServiceManager* Instance();

    bool isInitialized = false;

protected:
    void Awake() override;
    void Start() override;
};
