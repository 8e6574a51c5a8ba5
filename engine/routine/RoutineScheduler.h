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

    // Called by awaiters when a run suspends.
    void BeginWait(RoutineNode* node, WaitKind kind, double seconds);

private:
    RoutineNode* Acquire();
    void Resume(RoutineNode* node);
    void End(RoutineNode* node);    // at once, or at the run's next suspension if it is running
    void Retire(RoutineNode* node); // frees the run's frames and its node
    struct Now {
        std::int64_t frame;
        double time, unscaledTime;
    };
    // Whether the run's wait is over; an Until or While wait that is over lets its condition go.
    static bool Due(RoutineNode& node, const Now& now);
    template <class Ready>
    void ResumeWhere(Ready&& ready);
    void Compact();

    void Grow(); // a new block of free nodes

    static constexpr std::size_t kFirstNodes = 64;
    std::vector<std::unique_ptr<RoutineNode[]>> blocks_; // own every node; nodes are recycled
    std::size_t nodeCount_ = 0;
    std::vector<RoutineNode*> free_;
    std::vector<RoutineNode*> active_;                // start order; null where a run ended
    bool needsCompact_ = false;
    int phaseDepth_ = 0;
};

} // namespace engine
