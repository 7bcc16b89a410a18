#pragma once

#include "engine/core/component.h"
#include "engine/core/template_library.h"

namespace engine::testing {

// The shipped templates carry the audio layer's components (sound profile players); tests
// below that layer register plain ones of the same names so the templates load.
inline void RegisterStandInAudioComponents(ComponentFactory& factory) {
    struct StandIn : Component {};
    for (const char* type :
         {"SoundProfilePlayer", "AnimationSoundEventDispatcher", "ItemDropSoundHelper"})
        if (!factory.Find(type)) factory.Register<StandIn>(type);
}

}  // namespace engine::testing
