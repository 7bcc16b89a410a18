#pragma once

#include "engine/anim/animation_event.h"
#include "engine/core/component.h"
#include "engine/core/template_library.h"

namespace engine::testing {

// The shipped templates carry the audio layer's components (sound profile players); tests
// below that layer register plain ones of the same names so the templates load.
// The dispatcher's stand-in takes the animation events the real one answers.
inline void RegisterStandInAudioComponents(ComponentFactory& factory) {
    struct StandIn : Component {};
    struct DispatcherStandIn : Component, AnimationEventReceiver {
        bool OnAnimationEvent(const AnimationEvent& event) override {
            for (const char* name :
                 {"PlaySound", "PlaySoundById", "PlayClip", "PlayAttack", "PlayHit", "PlayDeath"})
                if (event.name == name) return true;
            return false;
        }
    };
    for (const char* type : {"SoundProfilePlayer", "ItemDropSoundHelper"})
        if (!factory.Find(type)) factory.Register<StandIn>(type);
    if (!factory.Find("AnimationSoundEventDispatcher"))
        factory.Register<DispatcherStandIn>("AnimationSoundEventDispatcher");
}

}  // namespace engine::testing
