/*
 * Moves control between coroutine frames and the scheduler. A nested routine takes over its
 * parent's node and becomes the leaf, the one frame whose wait word counts; when it finishes, its
 * caller becomes the leaf again, while a top-level routine ends the run. Waits write the leaf's
 * word first, then register their time or condition with the node.
 */
#include "engine/routine/Routine.h"

#include "engine/log/Log.h"
#include "engine/routine/FrameAllocator.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::size_t g_lastFrameBytes = 0; // main thread only, like every routine
} // namespace

Routine Routine::promise_type::get_return_object() noexcept { return Routine(Handle::from_promise(*this), g_lastFrameBytes); }

void* Routine::promise_type::operator new(std::size_t size) {
    g_lastFrameBytes = size;
    return FrameAllocator::Allocate(size);
}
void Routine::promise_type::operator delete(void* block, std::size_t size) { FrameAllocator::Release(block, size); }

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("A timed routine ended with an exception; the routine is stopped.");
    if (node) RoutineScheduler::Current().EndWhileRunning(node); // the whole run ends, nested callers included
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // A run already over was stopped (or failed) inside a nested routine: the callers end with it.
    bool runEnds = !p.continuation || (p.node && p.node->over);
    if (runEnds) {
        if (p.node) RoutineScheduler::Current().EndWhileRunning(p.node);
        // Returns control to whoever resumed this run, leaving the callers suspended so that they
        // are not resumed in a run that is over.
        return std::noop_coroutine();
    }
    // Nested: hand control back to the caller, which destroys this frame with its Routine temporary.
    p.continuation.promise().wait = wait_word::Make(WaitKind::NextFrame, Time::frameCount());
    if (p.node) RoutineScheduler::Current().SetLeaf(p.node, p.continuation.promise());
    return p.continuation;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    c.node = parent.promise().node;
    c.continuation = parent;
    // The child starts at once, and a plain next-frame wait writes no word of its own. Stamped
    // with frame 100, such a wait is not due before frame 101.
    c.wait = wait_word::Make(WaitKind::NextFrame, Time::frameCount());
    if (c.node) RoutineScheduler::Current().SetLeaf(c.node, c);
    return child;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
        frameBytes_ = std::exchange(other.frameBytes_, 0);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    // Nodes are reused, so the generation must match as well: a handle holding generation 3 reads
    // false once its node carries 4.
    return node_ && node_->inUse && node_->generation == generation_ && !node_->over;
}

namespace detail {
void SetWait(Routine::promise_type& leaf, WaitKind kind, double seconds) {
    leaf.wait = wait_word::Make(kind, Time::frameCount());
    if (leaf.node) RoutineScheduler::Current().BeginWait(leaf.node, kind, seconds);
}

void SetWait(Routine::promise_type& leaf, WaitKind kind, RoutineCondition condition) {
    leaf.wait = wait_word::Make(kind, Time::frameCount());
    // Without a node no scheduler slot can hold the condition, so it is destroyed on return.
    if (!leaf.node) return;
    RoutineScheduler::Current().BeginWait(leaf.node, kind, 0);
    leaf.node->wait.condition = std::move(condition);
}
} // namespace detail

} // namespace engine
