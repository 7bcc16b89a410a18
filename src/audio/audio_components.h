#pragma once

#include "engine/core/template_library.h"

// The audio layer's component kinds for scene and template files: SoundManager,
// SoundProfilePlayer ("profile" and "outputOverride" by name), AnimationSoundEventDispatcher
// and ItemDropSoundHelper.
void RegisterAudioComponents(engine::ComponentFactory& factory);
