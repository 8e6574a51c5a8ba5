#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/time/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-5; // absorbs float steps that sum to a hair under the target
} // namespace

RoutineScheduler::RoutineScheduler() { g_current = this; }

RoutineScheduler::~RoutineScheduler() {
    for (RoutineNode* node : active_)
        if (node && node->root) node->root.destroy();
    if (g_current == this) g_current = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    assert(g_current && "no routine scheduler: create an engine::Engine first");
    return *g_current;
}

RoutineNode* RoutineScheduler::Acquire() {
    if (free_.empty()) Grow();
    RoutineNode* node = free_.back();
    free_.pop_back();
    return node;
}

void RoutineScheduler::Grow() {
    // As many nodes again as there are, in one block, and room for all of them in the lists that
    // hold nodes (the run list also holds the holes of runs ended during a phase): a new high of
    // runs at once costs the heap a few times in a battle, not once a run.
    const std::size_t count = std::max(kFirstNodes, nodeCount_);
    blocks_.push_back(std::make_unique<RoutineNode[]>(count));
    nodeCount_ += count;
    free_.reserve(nodeCount_);
    active_.reserve(2 * nodeCount_);
    RoutineNode* block = blocks_.back().get();
    for (std::size_t i = count; i-- > 0;) free_.push_back(&block[i]);
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineNode* node = Acquire();
    std::uint32_t generation = node->generation;
    *node = RoutineNode{};
    node->generation = generation;
    node->inUse = true;
    node->owner = owner;
    node->root = h;
    node->leaf = h;
    node->slot = active_.size();
    h.promise().node = node;
    active_.push_back(node);
    Resume(node);
    return RoutineHandle(node, generation);
}

void RoutineScheduler::Resume(RoutineNode* node) {
    node->wait.kind = WaitKind::None; // until it suspends again; End reads this as "inside its run"
    node->leaf.resume();
    if (node->over) Retire(node);
}

void RoutineScheduler::End(RoutineNode* node) {
    if (!node->inUse) return;
    if (node->wait.kind == WaitKind::None) {
        // Stopped from inside its own run: the frame is still executing, end it when it suspends.
        node->over = true;
        return;
    }
    Retire(node);
}

void RoutineScheduler::Retire(RoutineNode* node) {
    std::coroutine_handle<> root = node->root;
    node->root = {};
    node->leaf = {};
    node->inUse = false;
    node->over = true;
    node->wait = {};
    ++node->generation;
    if (node->slot < active_.size() && active_[node->slot] == node) active_[node->slot] = nullptr;
    needsCompact_ = true;
    free_.push_back(node);
    if (root) root.destroy(); // locals' destructors may call back into the scheduler: state is settled
    if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    RoutineNode* node = handle.node();
    if (!node || !node->inUse || node->generation != handle.generation()) return;
    End(node);
}

void RoutineScheduler::StopAll(const Component* owner) {
    ++phaseDepth_;
    for (size_t i = 0; i < active_.size(); ++i)
        if (active_[i] && active_[i]->owner == owner) End(active_[i]);
    --phaseDepth_;
    if (phaseDepth_ == 0) Compact();
}

void RoutineScheduler::BeginWait(RoutineNode* node, WaitKind kind, double seconds) {
    node->wait.kind = kind;
    node->wait.frame = Time::frameCount();
    if (node->wait.condition) node->wait.condition.Reset(); // the last wait's, if it had one
    if (kind == WaitKind::Seconds) node->wait.target = Time::time() + seconds;
    if (kind == WaitKind::Realtime) node->wait.target = Time::unscaledTime() + seconds;
}

bool RoutineScheduler::Due(RoutineNode& node, const Now& now) {
    RoutineWait& w = node.wait;
    if (now.frame <= w.frame) return false;
    switch (w.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return now.time + kTimeEpsilon >= w.target;
    case WaitKind::Realtime: return now.unscaledTime + kTimeEpsilon >= w.target;
    case WaitKind::Until:
    case WaitKind::While:
        if (w.condition && w.condition() != (w.kind == WaitKind::Until)) return false;
        w.condition.Reset(); // over: what it holds goes now, not at the run's next condition wait
        return true;
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
    }
    return false;
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready&& ready) {
    ++phaseDepth_;
    // Routines started during the phase wait for the next one. A run inside resume() has no wait
    // (WaitKind::None) until it suspends, so no phase resumes it twice.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineNode* node = active_[i];
        if (node && ready(*node)) Resume(node);
    }
    --phaseDepth_;
    Compact();
}

void RoutineScheduler::RunRoutinePhase() {
    // The clock stands still during the phase: read it once.
    const Now now{Time::frameCount(), Time::time(), Time::unscaledTime()};
    ResumeWhere([&now](RoutineNode& node) { return Due(node, now); });
}

void RoutineScheduler::RunEndOfFramePhase() {
    ResumeWhere([](const RoutineNode& node) { return node.wait.kind == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    if (!needsCompact_ || phaseDepth_ > 0) return;
    std::erase(active_, nullptr);
    for (size_t i = 0; i < active_.size(); ++i) active_[i]->slot = i;
    needsCompact_ = false;
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](RoutineNode* n) { return n != nullptr; }));
}

int RoutineScheduler::RunningCount(const Component* owner) const {
    return static_cast<int>(
        std::count_if(active_.begin(), active_.end(), [owner](RoutineNode* n) { return n && n->owner == owner; }));
}

} // namespace engine
