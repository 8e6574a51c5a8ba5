#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/time/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-5; // absorbs float steps that sum to a hair under the target
} // namespace

RoutineScheduler::RoutineScheduler() : leaves_(kLookAhead, &noLeaf_) { g_current = this; }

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
    node->slot = active_.size();
    h.promise().node = node;
    active_.push_back(node);
    leaves_[node->slot] = &h.promise(); // was the first of the look-ahead tail
    leaves_.push_back(&noLeaf_);
    walkEnd_ = nullptr; // the list may have moved: a phase under way takes its place in it again
    Resume(node);
    return RoutineHandle(node, generation);
}

void RoutineScheduler::Resume(RoutineNode* node) {
    Routine::promise_type* leaf = leaves_[node->slot];
    leaf->wait = wait_word::Make(WaitKind::NextFrame, Time::frameCount());
    ++resumeDepth_;
    Routine::Handle::from_promise(*leaf).resume();
    --resumeDepth_;
    if (resumeDepth_ == 0) RetireEnded();
}

void RoutineScheduler::End(RoutineNode* node) {
    if (!node->inUse || node->over) return;
    // While any routine runs (or a phase checks a condition), the run might be the one executing:
    // end it once control is back in the scheduler.
    if (resumeDepth_ > 0) EndWhileRunning(node);
    else Retire(node);
}

void RoutineScheduler::EndWhileRunning(RoutineNode* node) {
    if (node->over) return;
    node->over = true;
    endedRuns_.push_back(node);
    walkEnd_ = nullptr; // a phase's loop stops after the step under way and retires the run
}

void RoutineScheduler::RetireEnded() {
    // In the order the runs ended, as a stop made outside any routine would have retired them.
    // Retiring runs frames' destructors, which may stop or start routines: counted as a resumption,
    // so that what they end joins the list and is retired by this loop.
    ++resumeDepth_;
    for (size_t k = 0; k < endedRuns_.size(); ++k)
        if (endedRuns_[k]->inUse) Retire(endedRuns_[k]);
    endedRuns_.clear();
    --resumeDepth_;
}

void RoutineScheduler::Retire(RoutineNode* node) {
    std::coroutine_handle<> root = node->root;
    node->root = {};
    node->inUse = false;
    node->over = true;
    node->wait = {};
    ++node->generation;
    if (node->slot < active_.size() && active_[node->slot] == node) {
        active_[node->slot] = nullptr;
        leaves_[node->slot] = &noLeaf_;
    }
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
    if (node->wait.condition) node->wait.condition.Reset(); // the last wait's, if it had one
    if (kind == WaitKind::Seconds) node->wait.target = Time::time() + seconds;
    if (kind == WaitKind::Realtime) node->wait.target = Time::unscaledTime() + seconds;
}

bool RoutineScheduler::Due(RoutineNode& node, std::uint64_t word, const Now& now) {
    if (now.frame <= wait_word::FrameOf(word)) return false;
    RoutineWait& w = node.wait;
    const WaitKind kind = wait_word::KindOf(word);
    switch (kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Seconds: return now.time + kTimeEpsilon >= w.target;
    case WaitKind::Realtime: return now.unscaledTime + kTimeEpsilon >= w.target;
    case WaitKind::Until:
    case WaitKind::While:
        if (w.condition && w.condition() != (kind == WaitKind::Until)) return false;
        w.condition.Reset(); // over: what it holds goes now, not at the run's next condition wait
        return true;
    case WaitKind::EndOfFrame:
    case WaitKind::None: return false;
    }
    return false;
}

template <bool kUsuallyDue, class Ready>
void RoutineScheduler::ResumeWhere(Ready&& ready) {
    ++phaseDepth_;
    ++resumeDepth_;
    // Routines started during the phase wait for the next one. A run inside resume() has a next-frame
    // wait of this frame in its word, which no phase of this frame takes for due, so no phase resumes
    // it twice. No list closes up while a phase runs, so index i stays the same run throughout.
    const std::uint64_t running = wait_word::Make(WaitKind::NextFrame, Time::frameCount());
    const size_t count = active_.size();
    auto step = [&](Routine::promise_type* const* base, Routine::promise_type* const* at) {
        // Frames of runs started apart lie apart: ask for the frame kLookAhead runs on while this
        // one runs, so it is at hand when its turn comes. The tail makes the read safe.
        __builtin_prefetch(at[kLookAhead], 1);
        Routine::promise_type* leaf = *at;
        // The hint lays the usual case out as the straight path (one taken branch fewer a run).
        if (__builtin_expect(!ready(*leaf, static_cast<size_t>(at - base)), !kUsuallyDue)) return;
        leaf->wait = running;
        Routine::Handle::from_promise(*leaf).resume();
    };
    for (size_t i = 0; i < count;) {
        // The walk goes by pointer up to walkEnd_, which a run that ends inside resume() (or is
        // stopped during the phase) and a routine started meanwhile (the list may move) cut: the
        // loop then checks nothing extra after each resumption. It stops, the run is retired
        // below, and the walk goes on after it from its index in the list as it is now (of a list
        // that moved, only the offset is used).
        Routine::promise_type* const* const base = leaves_.data();
        Routine::promise_type* const* at = base + i;
        walkEnd_ = base + count;
        // Two runs a turn: half the loop's taken branches, which a resumption is short enough to
        // feel.
        while (at < walkEnd_) {
            step(base, at++);
            if (at >= walkEnd_) break;
            step(base, at++);
        }
        i = static_cast<size_t>(at - base);
        RetireEnded();
    }
    --resumeDepth_;
    --phaseDepth_;
    Compact();
}

void RoutineScheduler::RunRoutinePhase() {
    // The clock stands still during the phase: read it once.
    const Now now{Time::frameCount(), Time::time(), Time::unscaledTime()};
    const auto nextFrameDue = static_cast<std::uint64_t>(now.frame);
    ResumeWhere<true>([&](const Routine::promise_type& leaf, size_t i) {
        // A next-frame wait from an earlier frame is the word below the current frame: due without
        // looking further.
        return __builtin_expect(leaf.wait < nextFrameDue, 1) || DueLater(leaf.wait, i, now);
    });
}

bool RoutineScheduler::DueLater(std::uint64_t word, size_t i, const Now& now) const {
    // Next-frame waits of this frame (a running frame holds one), end-of-frame waits and ended slots
    // are never due here.
    const WaitKind kind = wait_word::KindOf(word);
    if (kind == WaitKind::None || kind == WaitKind::EndOfFrame || kind == WaitKind::NextFrame) return false;
    RoutineNode& node = *active_[i];
    return Due(node, word, now) && !node.over; // a condition may stop its own run
}

void RoutineScheduler::RunEndOfFramePhase() {
    ResumeWhere<false>([](const Routine::promise_type& leaf, size_t) { return wait_word::KindOf(leaf.wait) == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact() {
    if (!needsCompact_ || phaseDepth_ > 0) return;
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        if (!active_[i]) continue;
        active_[kept] = active_[i];
        leaves_[kept] = leaves_[i];
        active_[kept]->slot = kept;
        ++kept;
    }
    active_.resize(kept);
    leaves_.resize(kept);
    leaves_.resize(kept + kLookAhead, &noLeaf_);
    needsCompact_ = false;
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](RoutineNode* n) { return n && !n->over; }));
}

int RoutineScheduler::RunningCount(const Component* owner) const {
    return static_cast<int>(
        std::count_if(active_.begin(), active_.end(), [owner](RoutineNode* n) { return n && !n->over && n->owner == owner; }));
}

} // namespace engine
