/*
 * Connects a component to the systems that act for it: enabling goes to the current World,
 * routines go to the current RoutineScheduler with this component as their owner, and the
 * transform and name come from the owning object. What it handles here itself is a table of named
 * message handlers and a process-wide count of existing components.
 */
#include "engine/scene/Component.h"

#include <atomic>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
std::atomic<int> g_liveComponents{0};
}

Component::Component() { g_liveComponents.fetch_add(1, std::memory_order_relaxed); }
Component::~Component() { g_liveComponents.fetch_sub(1, std::memory_order_relaxed); }

int Component::LiveCount() { return g_liveComponents.load(std::memory_order_relaxed); }

// Needs owner_, which GameObject::Attach sets: neither this nor name() may be called from a
// constructor.
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

void Component::SetEnabled(bool enabled) { World::Current().SetComponentEnabled(this, enabled); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsAlive() || !owner_ || !owner_->activeInHierarchy()) {
        // An inactive object cannot run routines: they would end at once with its deactivation.
        Log::Warning("Routine couldn't be started because the game object '" + (owner_ ? owner_->name() : std::string("?")) +
                     "' is inactive.");
        return {};
    }
    return RoutineScheduler::Current().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // The owner test keeps a component from stopping another's routine. Nodes are recycled, so the
    // scheduler also compares generations, and a handle to a finished run stops nothing.
    if (handle.node() && handle.node()->owner == this) RoutineScheduler::Current().Stop(handle);
}

void Component::StopAllRoutines() { RoutineScheduler::Current().StopAll(this); }

void Component::RegisterMessage(std::string name, MessageHandler handler) {
    // Names stay unique: registering "hit" twice leaves one entry with the second handler, so
    // ReceiveMessage can stop at its first match.
    for (auto& [n, h] : messages_)
        if (n == name) {
            h = std::move(handler);
            return;
        }
    messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::ReceiveMessage(std::string_view name, const MessageArg& arg) {
    for (auto& [n, h] : messages_)
        if (n == name) {
            h(arg);
            return true;
        }
    return false;
}

} // namespace engine
