/*
 * Moves an enemy between the states of its graph and decides on each tick whether it may act.
 * UseGraph belongs before Initialize, which takes the move count from the stats, and Initialize
 * before OnEnableAI, whose entry actions look up the owner and blackboard. Disabling and locking
 * have separate counts but share the one isLockTransition_ flag.
 */
#include "combat/ai/state_machine.h"

#include "combat/ai/ai_assets.h"
#include "combat/ai/ai_blackboard.h"
#include "combat/ai/ai_graph.h"
#include "engine/core/time.h"
#include "engine/util/log.h"

void StateMachine::UseGraph(std::shared_ptr<const AiGraph> graph) {
    graph_ = std::move(graph);
    if (!graph_) {
        initialState = nullptr;
        remainState = nullptr;
        return;
    }
    aiStats = graph_->stats;
    initialState = graph_->initialState;
    // Points into graph_ and is compared by address in TransitionToState, so it is valid only
    // while that graph is held.
    remainState = &graph_->remainState;
}

void StateMachine::Initialize(Character& character) {
    machineOwner_ = character;
    // Misses are cached too, so old entries would hide parts the new owner has.
    componentCache_.clear();
    SetBlackBoard(character.gameObject().GetComponent<AIBlackboard>());
    if (AIBlackboard* board = blackBoard()) {
        board->ReFreshBlackBoard();
        board->remainMoveCount = aiStats.moveCount;
    } else {
        engine::Log::Warning("[AI] ", character.gameObject().name(),
                             ": no AIBlackboard on the object; its AI cannot remember anything");
    }
    aiDisableRequestCount_ = 0;
    lockRequestCount_ = 0;
    aiTimer_.fill(0);
}

void StateMachine::SetBlackBoard(AIBlackboard* blackBoard) {
    blackBoard_ = blackBoard;
}

void StateMachine::OnEnableAI() {
    // Two requests leave one and return; one or none gives 0 and switches on, so the first enable
    // needs no disable before it.
    const int requests = aiDisableRequestCount_;
    aiDisableRequestCount_ = requests - 1 > 0 ? requests - 1 : 0;
    // Another disable request is still outstanding.
    if (requests >= 2) return;
    isLockTransition_ = false;
    isActiveAI_ = true;
    // Comes after the flags, since TransitionToState refuses while off or locked.
    if (!currentState_) TransitionToState(initialState);
}

void StateMachine::OnDisableAI() {
    if (++aiDisableRequestCount_ > 1) return;
    if (const StateSO* leaving = currentState_) leaving->ExitState(*this);
    currentState_ = nullptr;
    isLockTransition_ = true;
    isActiveAI_ = false;
}

void StateMachine::OnDisableAiTime(float time) {
    StartRoutine(DisableForSeconds(time));
}

// Uses the shared count: if another disable is outstanding when the time is up, the AI stays off.
engine::Routine StateMachine::DisableForSeconds(float time) {
    OnDisableAI();
    co_await engine::WaitForSeconds(time);
    OnEnableAI();
}

void StateMachine::UpdateMachine() {
    if (!currentState_ || !isActiveAI_) return;
    if (AIBlackboard* board = blackBoard(); board && board->isActionInProgress) return;
    float& wait = aiTimer_[static_cast<size_t>(ActionTimer::WaitDelay)];
    if (wait > 0) {
        // A wait of 0.5 with frames of 0.2 s goes 0.3, 0.1, -0.1, and the fourth tick acts.
        wait -= engine::Time::deltaTime();
        return;
    }
    currentState_->CheckTransitions(*this);
    // An entry action may have switched the AI off.
    if (const StateSO* state = currentState_) state->UpdateState(*this);
}

void StateMachine::TransitionToState(const StateSO* nextState) {
    if (!isActiveAI_ || isLockTransition_ || !nextState || nextState == remainState) return;
    if (const StateSO* leaving = currentState_) leaving->ExitState(*this);
    // Set before EnterState, so an entry action that switches state or disables the AI leaves the
    // right state.
    currentState_ = nextState;
    nextState->EnterState(*this);
}

void StateMachine::LockTransition() {
    if (++lockRequestCount_ == 1) isLockTransition_ = true;
}

void StateMachine::UnLockTransition() {
    const int requests = lockRequestCount_;
    lockRequestCount_ = requests - 1 > 0 ? requests - 1 : 0;
    if (requests <= 1) isLockTransition_ = false;
}

void StateMachine::SetActionInProgress(bool status) {
    if (AIBlackboard* board = blackBoard()) board->isActionInProgress = status;
}

void StateMachine::SetWaitTimer(float time) {
    aiTimer_[static_cast<size_t>(ActionTimer::WaitDelay)] = time;
}

// Null means not looked up yet; an entry with an empty life means the owner had none.
const StateMachine::CachedPart* StateMachine::FindCached(std::type_index type) const {
    for (const CachedPart& entry : componentCache_)
        if (entry.type == type) return &entry;
    return nullptr;
}
