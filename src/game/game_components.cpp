/*
 * Passes one component factory through the registration function of each of the eight subsystems,
 * core first, so that a single call makes all their components known to it.
 */
#include "game/game_components.h"

#include "audio/audio_components.h"
#include "blessings/blessings_components.h"
#include "combat/combat_components.h"
#include "core/core_components.h"
#include "meta/meta_components.h"
#include "online/online_components.h"
#include "presentation/presentation_components.h"
#include "world/world_components.h"

void RegisterGameComponents(engine::ComponentFactory& factory) {
    RegisterCoreComponents(factory);
    RegisterWorldComponents(factory);
    RegisterCombatComponents(factory);
    RegisterBlessingsComponents(factory);
    RegisterAudioComponents(factory);
    RegisterMetaComponents(factory);
    RegisterPresentationComponents(factory);
    RegisterOnlineComponents(factory);
}
