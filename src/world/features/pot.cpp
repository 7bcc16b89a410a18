/*
 * Gives pots and skulls their own break: a sound, an effect and one loot draw, followed by the
 * shared break in GridFeature. Both classes take the same steps and differ in effect and sound.
 */
#include "world/features/pot.h"

#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/util/log.h"
#include "world/features/feature_drops.h"

// ---- Pot

void Pot::BreakObstacle() {
    // GridFeature::BreakObstacle has the same guard but runs last, so without this one a repeated
    // call during the break would play the sound and drop loot again.
    if (isBeingDestroyed) return;
    engine::Log::Info("[Pot] BreakObstacle called on ", gameObject().name());
    PlayBreakSound();
    feature_drops::ShowEnvironmentEffect(static_cast<int>(EnviormentEffectType::BreakPot),
                                         transform().position());
    // Comes before the base call, which pools or destroys the object: the drop needs its position
    // and its room.
    GetDropItem();
    GridFeature::BreakObstacle();
}

void Pot::PlayBreakSound() {
    engine::Log::Info("[Pot] PlayBreakSound called on ", gameObject().name());
    PlayDirectSound();
}

void Pot::PlayDirectSound() {
    engine::Log::Info("[Pot] PlayDirectSound called");
    ISoundManager* sound = Neighbour<ISoundManager>();
    // Only the sound is lost here; the break goes on with its effect and drop.
    if (!sound) {
        engine::Log::Error("[Pot] SoundManager not found!");
        return;
    }
    const std::string& name = gameObject().name();
    engine::Log::Info("[Pot] SoundManager found, checking object name: ", name);
    // The object's name picks the sound, matched anywhere and by case: "Prison_Box" sounds like a
    // box, "Prison_Pot" like a pot. Renaming a template can therefore change what is heard.
    if (name.find("Box") != std::string::npos) {
        engine::Log::Info("[Pot] Playing Box Break Sound");
        sound->PlayBoxBreakSound(transform().position(), 1);
    } else {
        engine::Log::Info("[Pot] Playing Pot Break Sound");
        sound->PlayPotBreakSound(transform().position(), 1);
    }
}

void Pot::GetDropItem() {
    // OwningRoom may be null; the item then still drops but no room lists it.
    feature_drops::DropOne(dropTableID, OwningRoom(), transform().position());
}

// ---- Skull

void Skull::BreakObstacle() {
    if (isBeingDestroyed) return;
    engine::Log::Info("[Skull] BreakObstacle called on ", gameObject().name());
    PlayBreakSound();
    feature_drops::ShowEnvironmentEffect(static_cast<int>(EnviormentEffectType::BreakSkull),
                                         transform().position());
    GetDropItem();
    // Last, because it sets isBeingDestroyed and gives the object up; nothing here may touch the
    // skull afterwards.
    GridFeature::BreakObstacle();
}

void Skull::PlayBreakSound() {
    engine::Log::Info("[Skull] PlayBreakSound called on ", gameObject().name());
    PlayDirectSound();
}

void Skull::PlayDirectSound() {
    engine::Log::Info("[Skull] PlayDirectSound called");
    ISoundManager* sound = Neighbour<ISoundManager>();
    if (!sound) {
        engine::Log::Error("[Skull] SoundManager not found!");
        return;
    }
    engine::Log::Info("[Skull] SoundManager found, playing Skeleton Break Sound");
    sound->PlaySkeletonBreakSound(transform().position(), 1);
}

void Skull::GetDropItem() {
    // A dropTableID of None finds no table, so the skull breaks without a drop.
    feature_drops::DropOne(dropTableID, OwningRoom(), transform().position());
}
