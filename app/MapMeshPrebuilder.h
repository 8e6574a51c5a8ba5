#pragma once
// The loading scene's head start on the first battle: the walkable mesh of the map that battle
// will be played on (the `--level` asked for, else the profile's stored level) is built on a
// worker while the loading scene waits, from a copy of the map placed where the battle places it.
// The battle's scan then finds the mesh built instead of building it in its set-up frame; other
// maps build when first placed, as before. The last loading frame, the one that asks for the
// main scene, waits for the worker if it is still running (it is not after the loading scene's
// wait of a second; a headless run, whose frames take no time, waits there instead of in the
// battle's first frame).
#include <memory>
#include <optional>

#include "engine/scene/Component.h"

struct ContentAssets;
class ObjectPool;

namespace app {

class MapMeshPrebuilder : public engine::Component {
    friend engine::HookAccess;

public:
    std::shared_ptr<const ContentAssets> content;
    const ObjectPool* catalogue = nullptr;
    std::optional<int> level; // counted from 1

protected:
    void Start() override;
    void LateUpdate() override;

private:
    int NextLevelIndex() const;
    bool requested_ = false;
};

} // namespace app
