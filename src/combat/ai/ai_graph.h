#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/ai/ai_assets.h"
#include "combat/ai/ai_types.h"

// One enemy kind's state graph as its content file describes it: the tuning, the states
// and the action and decision assets they use, the state entered first, and the stay
// marker that transitions name to keep the current state. The graph owns its assets; the
// machines that run it hold the graph, so the assets live as long as any of them.
struct AiGraph {
    std::string name;
    AiStats stats;
    std::vector<std::unique_ptr<const ActionSO>> actions;
    std::vector<std::unique_ptr<const DecisionSO>> decisions;
    std::vector<std::unique_ptr<StateSO>> states;
    // Never entered: a transition naming it leaves the machine where it is.
    StateSO remainState;
    const StateSO* initialState = nullptr;

    const StateSO* FindState(std::string_view stateName) const {
        for (const auto& state : states)
            if (state->name == stateName) return state.get();
        return nullptr;
    }
};
