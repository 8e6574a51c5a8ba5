#pragma once
// A plain object that drives one life of one zombie through a state machine. The machine is updated
// only while the behaviour is calculating; stopping keeps its state, disposing ends it.
#include <cstdint>
#include <memory>

#include "core/Enums.h"
#include "framework/fsm/FSM.h"

class EnemyBase;

class AIBehaviour {
public:
    explicit AIBehaviour(EnemyBase* aiController) : aiController(aiController) {}
    virtual ~AIBehaviour() { EndLife(); }
    AIBehaviour(const AIBehaviour&) = delete;
    AIBehaviour& operator=(const AIBehaviour&) = delete;

    void Init() { InitFSM(); }
    void Update(float dt);
    // Asks the cache for link `link` of what Update reads past this behaviour: its machine's
    // (FSM::AskAhead); each link reads only the ones before it.
    void AskAhead(int link) const {
        if (fsm) fsm->AskAhead(link);
    }
    // The machine's current state id; Idle while the machine has no state.
    AiState GetCurrentState() const;
    bool IsCalculating() const { return isCalculating; }

    virtual void InitFSM() = 0;
    virtual void ChangeState(AiState newState) = 0;
    virtual void StartCalculating() { isCalculating = true; }
    virtual void Stop() { isCalculating = false; }
    // Runs the destroy step of the current state's actions and drops the machine.
    virtual void Dispose();
    // Makes this behaviour new for another life of `controller`, as if just built; false when it
    // cannot (build a new one then). A pooled zombie keeps one behaviour over all its lives.
    virtual bool Revive(EnemyBase*) { return false; }

    // The number of the current life, moved on whenever a life ends (disposed, made new, deleted):
    // work that outlives a life, such as a routine on the zombie, holds it to see it is stale.
    const std::shared_ptr<std::uint32_t>& LifeTicket() const { return lifeTicket; }
    void EndLife() { ++*lifeTicket; }

protected:
    EnemyBase* aiController;
    std::unique_ptr<Corvane::Core::Runtime::FSM::FSM> fsm;
    bool isCalculating = false;
    std::shared_ptr<std::uint32_t> lifeTicket = std::make_shared<std::uint32_t>(0);
};
