/*
 * Looks up states and parameters by name and turns the enums into words for messages. The lookups
 * are linear scans that give the first match's index or -1, and FindState builds on StateIndex.
 * FirstTime alone writes, into a mutable set, so it works on the const controller that animators
 * share.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

std::string_view ToString(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Bool:
            return "bool";
        case AnimatorParameterKind::Int:
            return "int";
        case AnimatorParameterKind::Float:
            return "float";
        case AnimatorParameterKind::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enum, since each listed case returns above.
    return "?";
}

std::string_view ToStringWithArticle(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Bool:
            return "a bool";
        case AnimatorParameterKind::Int:
            return "an int";
        case AnimatorParameterKind::Float:
            return "a float";
        case AnimatorParameterKind::Trigger:
            return "a trigger";
    }
    return "?";
}

std::string_view ToString(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::True:
            return "true";
        case AnimatorConditionMode::False:
            return "false";
        case AnimatorConditionMode::Trigger:
            return "trigger";
        case AnimatorConditionMode::Greater:
            return "greater";
        case AnimatorConditionMode::Less:
            return "less";
        case AnimatorConditionMode::Equals:
            return "equals";
        case AnimatorConditionMode::NotEqual:
            return "notEqual";
    }
    return "?";
}

int AnimatorController::StateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return int(i);
    return -1;
}

// The pointer goes into `states`, so it holds only while that vector is left unchanged.
const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    int index = StateIndex(stateName);
    return index < 0 ? nullptr : &states[size_t(index)];
}

bool AnimatorController::FirstTime(std::string_view key) const {
    // The set's transparent comparator takes the string_view as it is, so a std::string is built
    // only for a new key.
    if (warned_.contains(key)) return false;
    warned_.emplace(key);
    return true;
}

}  // namespace engine
