#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterKind : uint8_t { Bool, Int, Float, Trigger };

// "bool", "int", "float", "trigger": the words the controller files use.
std::string_view ToString(AnimatorParameterKind kind);
// "a bool", "an int", "a float", "a trigger", for messages.
std::string_view ToStringWithArticle(AnimatorParameterKind kind);

// One named value the game sets and the transitions read. Bools and triggers share the
// bool default; a trigger is a bool that a transition clears when it fires.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Bool;
    bool defaultBool = false;
    int defaultInt = 0;
    float defaultFloat = 0;
};

// A call the clip makes at one point of its timeline: `handler` names what the owner
// should do (e.g. "OnAttackTiming"), with an optional number and text to go with it.
struct AnimationEventKey {
    float time = 0;  // normalized, 0..1 of the clip
    std::string handler;
    std::optional<float> argument;
    std::string text;
};

// A sprite clip seen only through its timing: how long it lasts, whether it wraps and
// where its events sit. The drawing side looks the frames up by the state's name.
struct AnimatorState {
    std::string name;
    float length = 0;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
    // A float parameter that multiplies `speed` (-1: none), so the game can stretch a
    // clip to fit an action's length without a second clip.
    int speedParameter = -1;
    std::vector<AnimationEventKey> events;  // ascending time, file order on ties
    std::vector<size_t> transitions;        // indices into the controller's, file order
};

enum class AnimatorConditionMode : uint8_t {
    True,
    False,
    Trigger,
    Greater,
    Less,
    Equals,
    NotEqual
};

// "true", "false", "trigger", "greater", "less", "equals", "notEqual".
std::string_view ToString(AnimatorConditionMode mode);

struct AnimatorCondition {
    size_t parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float threshold = 0;  // for the comparisons
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;

    int from = kAnyState;  // a state index, or kAnyState
    size_t to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalized; see Animator for how looping states read it
    // Any-state transitions only: whether it may fire while its target is current,
    // restarting it. Off for one-shot states such as a death that must play once.
    bool canTransitionToSelf = true;
};

// The state machine of one kind of object (one file per character kind), shared by
// every Animator that plays it. Built by the loader, which resolves every name to an
// index, so a controller in hand is always consistent.
class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<size_t> anyStateTransitions;  // indices into `transitions`, file order
    size_t defaultState = 0;

    // -1 when absent.
    int StateIndex(std::string_view stateName) const;
    int ParameterIndex(std::string_view parameterName) const;
    const AnimatorState* FindState(std::string_view stateName) const;

    // True the first time it is asked with `key`: animators use it to warn once per
    // controller about a missing parameter or an event nobody handles, however many
    // objects share the controller and however often the game repeats the mistake.
    bool FirstTime(std::string_view key) const;

  private:
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
