#pragma once
// Timed routines as C++20 coroutines.
//
//   engine::Routine IeSpawn() {
//       co_await engine::Wait{3.0f};      // three seconds of game time (frozen at time scale 0)
//       co_await engine::NextFrame{};     // the next frame's routine phase
//       co_await engine::EndOfFrame{};    // the end of this frame, after rendering
//       co_await engine::Until{[&] { return ready; }}; // checked once per frame
//       co_await IeOther();               // runs another routine to its end (nested)
//   }
//   handle = component->StartRoutine(IeSpawn());
//
// Contract:
// - A routine does nothing until started; StartRoutine runs it at once up to its first wait.
// - Waits of seconds, next frame and conditions resume in the routine phase of a later frame (after
//   Update); end-of-frame waits resume after rendering of the frame they were made in.
// - A routine ends when its body returns, when it is stopped by handle or by StopAllRoutines, and
//   when its owner is deactivated or destroyed. Stopping destroys the coroutine frame (and any nested
//   routine it is waiting on). A stop made while a routine runs (a routine stopping itself or another)
//   turns the handle "not running" at once and destroys the frame once control is back in the
//   scheduler, before it resumes anything else.
// - Frames come from FrameAllocator, so steady play recycles them instead of using the heap.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/time/Time.h"

namespace engine {

class Component;
struct RoutineNode;
class RoutineHandle;

// Wait descriptors: plain values, so shared waits can be constants and waiting allocates nothing.
struct Wait {
    float seconds = 0; // game time
};
struct WaitRealtime {
    float seconds = 0; // unscaled time
};
struct NextFrame {};
struct EndOfFrame {};
// A wait's condition as the scheduler keeps it: the callable's own bytes when it is trivially
// copyable and small (what a co_await line makes: a lambda capturing pointers and plain values),
// else a copy on the heap. Checking it is one indirect call; holding it allocates nothing in the
// usual case.
class RoutineCondition {
public:
    static constexpr std::size_t kInlineSize = 4 * sizeof(void*);

    // Plain storage, trivially destructible, so that a WaitCondition can carry it (see below).
    struct Parts {
        bool (*call)(void* storage) = nullptr;
        void (*destroy)(void* storage) = nullptr; // set for a heap copy only
        alignas(std::max_align_t) unsigned char storage[kInlineSize];
    };

    RoutineCondition() = default;
    explicit RoutineCondition(const Parts& parts) : parts_(parts) {}
    RoutineCondition(RoutineCondition&& other) noexcept : parts_(std::exchange(other.parts_, Parts{})) {}
    RoutineCondition& operator=(RoutineCondition&& other) noexcept {
        if (this != &other) {
            Reset();
            parts_ = std::exchange(other.parts_, Parts{});
        }
        return *this;
    }
    RoutineCondition(const RoutineCondition&) = delete;
    RoutineCondition& operator=(const RoutineCondition&) = delete;
    ~RoutineCondition() { Reset(); }

    explicit operator bool() const { return parts_.call != nullptr; }
    bool operator()() const { return parts_.call(parts_.storage); }
    void Reset() {
        if (parts_.destroy) parts_.destroy(parts_.storage);
        parts_ = Parts{};
    }

    template <class F>
    static Parts Make(F&& condition) {
        using C = std::decay_t<F>;
        Parts p;
        if constexpr (std::is_trivially_copyable_v<C> && sizeof(C) <= kInlineSize &&
                      alignof(C) <= alignof(std::max_align_t)) {
            ::new (static_cast<void*>(p.storage)) C(std::forward<F>(condition));
            p.call = [](void* s) { return static_cast<bool>((*std::launder(reinterpret_cast<C*>(s)))()); };
        } else {
            C* copy = new C(std::forward<F>(condition));
            std::memcpy(p.storage, &copy, sizeof copy);
            p.call = [](void* s) { return static_cast<bool>((*Heap<C>(s))()); };
            p.destroy = [](void* s) { delete Heap<C>(s); };
        }
        return p;
    }

private:
    template <class C>
    static C* Heap(void* storage) {
        C* c;
        std::memcpy(&c, storage, sizeof c);
        return c;
    }
    mutable Parts parts_; // a callable may change its own state when checked (a mutable lambda)
};

// The condition of an Until or While wait. GCC 12 destroys the temporaries of a co_await expression
// twice, so everything made inside the co_await line must survive a second destruction: this holder is
// trivially destructible and hands its condition over exactly once, to the routine that awaits it, and
// a callable made in that line must be trivially destructible too (capture pointers and plain values).
// A callable that owns something (a shared pointer, a string) is refused at compile time: name it
// first and pass it by name, so that the co_await line only copies it.
class WaitCondition {
public:
    template <class F>
        requires std::is_invocable_r_v<bool, F&> &&
                 (std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>)
    WaitCondition(F&& condition) : parts_(RoutineCondition::Make(std::forward<F>(condition))) {}
    WaitCondition(WaitCondition&& other) noexcept : parts_(std::exchange(other.parts_, RoutineCondition::Parts{})) {}
    WaitCondition(const WaitCondition&) = delete;
    WaitCondition& operator=(const WaitCondition&) = delete;
    WaitCondition& operator=(WaitCondition&&) = delete;
    // No destructor on purpose (see above): a holder that is never awaited leaks a heap condition.

    // Gives the condition away; later calls return an empty one.
    RoutineCondition Take() { return RoutineCondition(std::exchange(parts_, RoutineCondition::Parts{})); }

private:
    RoutineCondition::Parts parts_;
};
static_assert(std::is_trivially_destructible_v<WaitCondition>);

struct Until {
    WaitCondition condition;
};
struct While {
    WaitCondition condition; // waits as long as the condition holds
};

// NextFrame is 0 and None is the top value on purpose: see WaitWord below.
enum class WaitKind : std::uint8_t { NextFrame = 0, Seconds, Realtime, Until, While, EndOfFrame, None = 0xFF };

// What a suspended frame waits for, as the phases read it: one word in the frame's promise, the wait's
// kind in the top byte and the frame it began in below. A next-frame wait is the bare frame number, so
// the routine phase tells that it is due with one comparison against the current frame and without
// touching anything but the frame it is about to resume. Whoever resumes a frame first sets its word
// to a next-frame wait of the current frame, which no phase of this frame takes for due: a next-frame
// wait then needs no store at all, and every other wait sets its own word.
namespace wait_word {
constexpr int kKindShift = 56;
constexpr std::uint64_t kFrameMask = (std::uint64_t{1} << kKindShift) - 1;
constexpr std::uint64_t kNone = ~std::uint64_t{0}; // kind None: a frame not started, or no frame
// Frames count up from 0 and stay far below 2^56 (a billion years at 60 frames a second).
constexpr std::uint64_t Make(WaitKind kind, std::int64_t frame) {
    return (std::uint64_t{static_cast<std::uint8_t>(kind)} << kKindShift) | static_cast<std::uint64_t>(frame);
}
constexpr WaitKind KindOf(std::uint64_t word) { return static_cast<WaitKind>(word >> kKindShift); }
constexpr std::int64_t FrameOf(std::uint64_t word) { return static_cast<std::int64_t>(word & kFrameMask); }
} // namespace wait_word

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    template <class W>
    struct WaitAwaiter {
        W wait;
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct NestedAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        // Set by whoever resumes the frame and by the awaiter of any wait but a next-frame one (see
        // above). Read by the phases only while this frame is its run's innermost one (the leaf).
        std::uint64_t wait = wait_word::kNone;
        RoutineNode* node = nullptr;           // the top-level run this frame belongs to
        Handle continuation;                   // the routine awaiting this one, if nested
        // Nothing more: with these three words a frame of a small routine (its owner and a counter)
        // is 64 bytes, one cache line and one block of the smallest class, which is what the routine
        // phase touches per resumption. The frame's size is kept by the Routine instead.

        static void* operator new(std::size_t size);
        static void operator delete(void* block, std::size_t size);

        // Made right after the frame is allocated (only its parameters are copied in between), so it
        // takes the size operator new noted.
        Routine get_return_object() noexcept;
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        WaitAwaiter<Wait> await_transform(Wait w) noexcept { return {w}; }
        WaitAwaiter<WaitRealtime> await_transform(WaitRealtime w) noexcept { return {w}; }
        WaitAwaiter<NextFrame> await_transform(NextFrame w) noexcept { return {w}; }
        WaitAwaiter<EndOfFrame> await_transform(EndOfFrame w) noexcept { return {w}; }
        WaitAwaiter<Until> await_transform(Until w) noexcept { return {std::move(w)}; }
        WaitAwaiter<While> await_transform(While w) noexcept { return {std::move(w)}; }
        NestedAwaiter await_transform(Routine&& nested) noexcept { return {nested.handle_}; }
        NestedAwaiter await_transform(Routine& nested) noexcept { return {nested.handle_}; }
        // Waits for a routine started elsewhere to end.
        WaitAwaiter<Until> await_transform(const RoutineHandle& started) noexcept;
    };

    Routine() = default;
    Routine(Routine&& other) noexcept
        : handle_(std::exchange(other.handle_, {})), frameBytes_(std::exchange(other.frameBytes_, 0)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // The size of the coroutine's frame, 0 when empty: what FrameAllocator::AddBlocks takes for
    // frames like this one.
    std::size_t frameBytes() const { return handle_ ? frameBytes_ : 0; }
    // Hands the coroutine frame over (to the scheduler); this object is empty afterwards.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Routine(Handle h, std::size_t frameBytes) : handle_(h), frameBytes_(frameBytes) {}
    Handle handle_;
    std::size_t frameBytes_ = 0; // the frame's size, as operator new was asked for it
};

// Names one started routine. It turns "not running" once the routine ends or is stopped, even when
// the scheduler reuses its slot.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineNode* node, std::uint32_t generation) : node_(node), generation_(generation) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    RoutineNode* node() const { return node_; }
    std::uint32_t generation() const { return generation_; }

private:
    RoutineNode* node_ = nullptr;
    std::uint32_t generation_ = 0;
};

// What a wait needs beyond its word (kind and frame live in the leaf frame's promise). Lives in the
// scheduler's node for the run and is read only for waits of seconds and conditions. A plain wait
// leaves the condition slot as it is: the scheduler empties it when an Until or While wait is over.
struct RoutineWait {
    double target = 0;              // time to resume at (Seconds, Realtime)
    RoutineCondition condition;     // Until and While
};

// One started run. The phases do not read it for a next-frame or end-of-frame wait: the scheduler
// keeps the run's innermost frame in a list of its own, and the wait's word is in that frame.
struct RoutineNode {
    std::uint32_t generation = 1;
    bool inUse = false;
    bool over = false;       // body returned or failed, or a stop was asked while it ran
    RoutineWait wait;
    Component* owner = nullptr;
    std::coroutine_handle<> root;       // the top-level frame, destroyed when the run ends
    std::size_t slot = 0;               // index in the scheduler's lists of runs while in use
};
inline Routine::WaitAwaiter<Until> Routine::promise_type::await_transform(const RoutineHandle& started) noexcept {
    return {Until{[started] { return !started.IsRunning(); }}};
}

namespace detail {
void SetWait(Routine::promise_type& leaf, WaitKind kind, double seconds);
void SetWait(Routine::promise_type& leaf, WaitKind kind, RoutineCondition condition);
} // namespace detail

template <class W>
void Routine::WaitAwaiter<W>::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    // The most frequent suspension costs nothing here: the word already says "next frame" (see above).
    if constexpr (std::is_same_v<W, NextFrame>) (void)p;
    else if constexpr (std::is_same_v<W, EndOfFrame>) p.wait = wait_word::Make(WaitKind::EndOfFrame, Time::frameCount());
    else if constexpr (std::is_same_v<W, Wait>) detail::SetWait(p, WaitKind::Seconds, wait.seconds);
    else if constexpr (std::is_same_v<W, WaitRealtime>) detail::SetWait(p, WaitKind::Realtime, wait.seconds);
    else if constexpr (std::is_same_v<W, Until>) detail::SetWait(p, WaitKind::Until, wait.condition.Take());
    else detail::SetWait(p, WaitKind::While, wait.condition.Take());
}

} // namespace engine
