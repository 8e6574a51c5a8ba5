#pragma once
// A component ticked by the TickManager instead of by the engine: it registers when enabled and
// leaves when disabled. Override OnTickableUpdated for the per-frame work; override GetId to form
// a group of its own (by default every TickableBehaviour shares one group).
#include "engine/scene/Component.h"
#include "framework/tick/ITickable.h"

namespace Corvane::Core::Runtime::TickManager {

class TickableBehaviour : public engine::Component, public ITickable {
public:
    void SetListIndex(int index) override { listIndex = index; }
    int GetListIndex() override { return listIndex; }
    void OnTickableDisabled() override;
    void OnTickableEnabled() override;
    void OnTickableUpdated(float dt) override {}
    int GetId() override;

protected:
    void OnEnable() override { OnTickableEnabled(); }
    void OnDisable() override { OnTickableDisabled(); }

    bool isAdded = false;
    int listIndex = -1;
};

} // namespace Corvane::Core::Runtime::TickManager
