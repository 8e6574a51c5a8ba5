#pragma once
// Runs every started routine. Resumption order within a phase is start order; routines started
// while a phase runs are first checked in the next phase that handles their wait.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current();

    // Runs the routine at once up to its first wait. An owner is required: the routine ends with it.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* owner);

    // Frame phases: time, frame and condition waits after Update; end-of-frame waits after rendering.
    void RunRoutinePhase();
    void RunEndOfFramePhase();

    int RunningCount() const;
    int RunningCount(const Component* owner) const;

    // Called by awaiters: a run suspends on a wait of seconds or a condition; a nested routine
    // starts or returns to its caller (the run's innermost frame changes); a run ends inside resume()
    // (its body returned or failed): it is retired once it is back in the scheduler.
    void BeginWait(RoutineNode* node, WaitKind kind, double seconds);
    void SetLeaf(RoutineNode* node, Routine::promise_type& leaf) { leaves_[node->slot] = &leaf; }
    void EndWhileRunning(RoutineNode* node);

private:
    RoutineNode* Acquire();
    void Resume(RoutineNode* node);
    void End(RoutineNode* node);    // at once, or once control is back in the scheduler
    void Retire(RoutineNode* node); // frees the run's frames and its node
    void RetireEnded();             // the runs that End or a run's own ending put off
    struct Now {
        std::int64_t frame;
        double time, unscaledTime;
    };
    // Whether a wait of seconds or a condition is over; a condition wait that is over lets its
    // condition go.
    static bool Due(RoutineNode& node, std::uint64_t word, const Now& now);
    // The routine phase's check of a word that is not a next-frame wait of an earlier frame; kept out
    // of line, away from the phase's loop.
    [[gnu::noinline]] bool DueLater(std::uint64_t word, std::size_t i, const Now& now) const;
    template <bool kUsuallyDue, class Ready>
    void ResumeWhere(Ready&& ready);
    void Compact();

    void Grow(); // a new block of free nodes

    static constexpr std::size_t kFirstNodes = 64;
    std::vector<std::unique_ptr<RoutineNode[]>> blocks_; // own every node; nodes are recycled
    std::size_t nodeCount_ = 0;
    std::vector<RoutineNode*> free_;
    // The runs in start order, and beside each its innermost frame's promise, which holds the wait
    // the phases check: walking leaves_ reads nothing but the frames about to be resumed. Where a run
    // ended, active_ holds null and leaves_ the promise of no frame, whose word is never due; leaves_
    // has kLookAhead more of those at its end, so a phase may read that far past the last run.
    static constexpr std::size_t kLookAhead = 16;
    Routine::promise_type noLeaf_;
    std::vector<RoutineNode*> active_;
    std::vector<Routine::promise_type*> leaves_;
    std::vector<RoutineNode*> endedRuns_; // ended while a routine ran; retired when control is back
    // Where the running phase's walk in leaves_ stops; cut (null) when a run is put off or started.
    Routine::promise_type* const* walkEnd_ = nullptr;
    int resumeDepth_ = 0; // frames being resumed, counting a phase's walk as one
    bool needsCompact_ = false;
    int phaseDepth_ = 0;
};

} // namespace engine
