#pragma once

#include <array>
#include <memory>
#include <typeindex>
#include <vector>

#include "combat/ai/ai_types.h"
#include "combat/character/character.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

class AIBlackboard;
class StateSO;
struct AiGraph;

// Runs one enemy's state graph. Off (no current state) until the enemy initializes and
// enables it; then each frame either waits (an action of the AI still running, or the wait
// timer) or tries the current state's transitions and runs its acts.
//
// The enemy drives it: Initialize(*this) and OnEnableAI() when it enters play,
// UpdateMachine() every frame after its character step, OnDisableAI() at death.
//
// Switching and locking are counted: as many enables as disables turn it back on, and
// enabling clears the transition lock whatever the lock count holds.
//
// Template files name its graph, a file of combat/ai:
//
//   { "type": "StateMachine", "graph": "Ghoul" }
class StateMachine : public engine::Component {
  public:
    // ---- the graph (set by UseGraph from content, or directly by code)
    AiStats aiStats;
    const StateSO* initialState = nullptr;
    // The stay marker: choosing it keeps the current state. Never entered.
    const StateSO* remainState = nullptr;

    // Takes the graph's tuning, initial state and stay marker, and keeps the graph alive.
    void UseGraph(std::shared_ptr<const AiGraph> graph);
    const AiGraph* graph() const { return graph_.get(); }

    // ---- life
    // Binds the machine to its enemy for a new life: the blackboard (on the same object)
    // refreshed, counts and timers reset, a full chase burst. The current state, the lock
    // and the on flag are kept until OnEnableAI.
    void Initialize(Character& character);
    void OnEnableAI();
    void OnDisableAI();
    // Off at once, on again after `time` seconds of game time; the routine runs on this
    // object and ends with it.
    void OnDisableAiTime(float time);
    // One tick; the enemy calls it once per frame.
    void UpdateMachine();

    // Refused while off, while locked, for no state and for the stay marker. The same
    // state is left and entered again.
    void TransitionToState(const StateSO* nextState);
    void LockTransition();
    void UnLockTransition();

    void SetActionInProgress(bool status);
    void SetWaitTimer(float time);

    // ---- state
    const StateSO* currentState() const { return currentState_; }
    AIBlackboard* blackBoard() const { return blackBoard_.get(); }
    void SetBlackBoard(AIBlackboard* blackBoard);
    Character* machineOwner() const { return machineOwner_.get(); }
    bool isLockTransition() const { return isLockTransition_; }
    bool isActiveAI() const { return isActiveAI_; }
    int aiDisableRequestCount() const { return aiDisableRequestCount_; }
    int lockRequestCount() const { return lockRequestCount_; }
    float aiTimer(ActionTimer timer) const { return aiTimer_[static_cast<size_t>(timer)]; }
    void SetAiTimer(ActionTimer timer, float seconds) {
        aiTimer_[static_cast<size_t>(timer)] = seconds;
    }

    // ---- the owner's parts, looked up once per life
    // The owner's component (or interface) T; the first answer is kept, none included.
    template <class T>
    T* GetCachedComponent();
    // Caches the owner's T when it has one; false when it has none or T is cached already.
    template <class T>
    bool AddComponentToCache();

  private:
    struct CachedPart {
        std::type_index type;
        engine::Ref<engine::Component> life;  // empty when the owner had none
        void* part = nullptr;
    };

    template <class T>
    static CachedPart MakeEntry(T* found);
    const CachedPart* FindCached(std::type_index type) const;
    engine::Routine DisableForSeconds(float time);

    std::shared_ptr<const AiGraph> graph_;
    const StateSO* currentState_ = nullptr;
    engine::Ref<AIBlackboard> blackBoard_;
    std::vector<CachedPart> componentCache_;
    bool isLockTransition_ = false;
    bool isActiveAI_ = false;
    int aiDisableRequestCount_ = 0;
    int lockRequestCount_ = 0;
    engine::Ref<Character> machineOwner_;
    std::array<float, static_cast<size_t>(ActionTimer::Total)> aiTimer_{};
};

template <class T>
StateMachine::CachedPart StateMachine::MakeEntry(T* found) {
    engine::Component* component = nullptr;
    if constexpr (std::is_base_of_v<engine::Component, T>)
        component = found;
    else
        component = dynamic_cast<engine::Component*>(found);
    return CachedPart{std::type_index(typeid(T)), engine::Ref<engine::Component>(component),
                      component ? static_cast<void*>(found) : nullptr};
}

template <class T>
T* StateMachine::GetCachedComponent() {
    if (const CachedPart* cached = FindCached(std::type_index(typeid(T))))
        return cached->life ? static_cast<T*>(cached->part) : nullptr;
    Character* owner = machineOwner();
    T* found = owner ? owner->gameObject().GetComponent<T>() : nullptr;
    componentCache_.push_back(MakeEntry(found));
    return componentCache_.back().life ? found : nullptr;
}

template <class T>
bool StateMachine::AddComponentToCache() {
    if (FindCached(std::type_index(typeid(T)))) return false;
    Character* owner = machineOwner();
    T* found = owner ? owner->gameObject().GetComponent<T>() : nullptr;
    if (!found) return false;
    componentCache_.push_back(MakeEntry(found));
    return true;
}
