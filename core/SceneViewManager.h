#pragma once
// Which view the 3D scene shows: Loading until the application manager's first frame, RoomTesting
// behind the menus and the shop preview, GamePlay while a battle runs. Many components choose
// their battle or preview behaviour by it; they read and write `sceneView` directly.
#include "core/Enums.h"
#include "core/Singleton.h"

class SceneViewManager : public Corvane::Core::Runtime::Singleton::Singleton<SceneViewManager> {
public:
    static Corvane::Core::Runtime::Singleton::SingletonAttribute GetSingletonAttribute() {
        return {"SceneViewManager", true};
    }

    SceneViewType sceneView = SceneViewType::Loading;

    void Init() override {}
    void SetSceneView(SceneViewType view) { sceneView = view; }
    SceneViewType GetSceneView() const { return sceneView; }
};
