#pragma once
namespace Corvane::Core::Runtime::TickManager {

// Something the TickManager calls once per frame, grouped by GetId().
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual int GetId() = 0;
    virtual void OnTickableEnabled() = 0;
    virtual void OnTickableDisabled() = 0;
    virtual void OnTickableUpdated(float dt) = 0;
    virtual void SetListIndex(int index) = 0;
    virtual int GetListIndex() = 0;
};

} // namespace Corvane::Core::Runtime::TickManager
