#pragma once
// The loading scene's one component: on its first frame it waits 1 s, or 6 s and then asks for the
// app-open advertisement when one may be shown, and then loads the main scene (scene 1).
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

class LoadingController : public engine::Component {
public:
    static constexpr int kMainScene = 1;
    static constexpr float kPlainWait = 1.0f;     // seconds of game time
    static constexpr float kAppOpenWait = 6.0f;   // long enough for the app-open ad to have loaded

protected:
    void Start() override;

private:
    engine::Routine IeLoadScene();
};
