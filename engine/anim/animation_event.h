#pragma once

#include <optional>
#include <string_view>

namespace engine {

// One animation event as it is delivered. The views point into the controller, which
// the animator keeps alive for the whole delivery; copy them to keep them longer.
struct AnimationEvent {
    std::string_view name;  // the handler it calls, e.g. "OnAttackTiming"
    std::optional<float> argument;
    std::string_view text;   // empty when the event carries none
    std::string_view state;  // the state whose clip raised it
    float time = 0;          // where it sits in the clip, normalized 0..1
};

// Implemented by components that react to animation events by name. C++ cannot call a
// method by its name, so each receiver switches on the names it knows:
//
//   class AnimationFlagReceiver : public Component, public AnimationEventReceiver {
//       bool OnAnimationEvent(const AnimationEvent& e) override {
//           if (e.name == "OnAttackTiming") { character_->OnAttackTiming(); return true; }
//           return false;
//       }
//   };
//
// The animator offers each event to the receivers on its own object and on that object's
// parent (a character keeps its animator on a "Sprite" child and its logic on the root).
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    // True when this receiver knows the event; an event nobody knows is reported once.
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
