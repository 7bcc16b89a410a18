#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "audio/sound_types.h"
#include "core/data/effect_types.h"
#include "engine/audio/audio_clip.h"

class Item;

namespace Audio {

using ClipRef = const engine::AudioClip*;

// The five clip libraries. Each is a plain set of clips named as in its content file
// (data/audio/libraries.json names each slot's clip); a slot without a clip is null.
// kSlots lists the slots in declaration order with their file keys, for the loader.

class ObstacleSoundLibrary {
  public:
    ClipRef potBreakSound = nullptr, wallHitSound = nullptr, wallBreakSound = nullptr,
            boxBreakSound = nullptr, skeletonBreakSound = nullptr;
    ClipRef PotBreakSound() const { return potBreakSound; }
    ClipRef WallHitSound() const { return wallHitSound; }
    ClipRef WallBreakSound() const { return wallBreakSound; }
    ClipRef BoxBreakSound() const { return boxBreakSound; }
    ClipRef SkeletonBreakSound() const { return skeletonBreakSound; }

    // The type lower-cased: "pot", "wall" (break or hit), "box", "skeleton" or "skull".
    ClipRef GetObstacleSound(std::string_view obstacleType, bool isBreak) const;

    static constexpr std::array kSlots = {
        std::pair{"potBreakSound", &ObstacleSoundLibrary::potBreakSound},
        std::pair{"wallHitSound", &ObstacleSoundLibrary::wallHitSound},
        std::pair{"wallBreakSound", &ObstacleSoundLibrary::wallBreakSound},
        std::pair{"boxBreakSound", &ObstacleSoundLibrary::boxBreakSound},
        std::pair{"skeletonBreakSound", &ObstacleSoundLibrary::skeletonBreakSound}};
};

class ItemSoundLibrary {
  public:
    ClipRef coinDropSound = nullptr, coinPickupSound = nullptr, keyDropSound = nullptr,
            keyPickupSound = nullptr, pickaxeDropSound = nullptr, pickaxePickupSound = nullptr,
            bandageDropSound = nullptr, bandagePickupSound = nullptr, potionDropSound = nullptr,
            potionPickupSound = nullptr, itemDropSound = nullptr, itemPickupSound = nullptr;

    // By the item: coins (gold and silver), keys, pickaxes; consumables named with
    // "Bandage"/"밴드" or else "Potion"/"포션"; everything else (and no item) the generic pair.
    ClipRef GetItemDropSound(const Item* item) const;
    ClipRef GetItemPickupSound(const Item* item) const;

    static constexpr std::array kSlots = {
        std::pair{"coinDropSound", &ItemSoundLibrary::coinDropSound},
        std::pair{"coinPickupSound", &ItemSoundLibrary::coinPickupSound},
        std::pair{"keyDropSound", &ItemSoundLibrary::keyDropSound},
        std::pair{"keyPickupSound", &ItemSoundLibrary::keyPickupSound},
        std::pair{"pickaxeDropSound", &ItemSoundLibrary::pickaxeDropSound},
        std::pair{"pickaxePickupSound", &ItemSoundLibrary::pickaxePickupSound},
        std::pair{"bandageDropSound", &ItemSoundLibrary::bandageDropSound},
        std::pair{"bandagePickupSound", &ItemSoundLibrary::bandagePickupSound},
        std::pair{"potionDropSound", &ItemSoundLibrary::potionDropSound},
        std::pair{"potionPickupSound", &ItemSoundLibrary::potionPickupSound},
        std::pair{"itemDropSound", &ItemSoundLibrary::itemDropSound},
        std::pair{"itemPickupSound", &ItemSoundLibrary::itemPickupSound}};

  private:
    enum class Pair { Coin, Key, Pickaxe, Bandage, Potion, Generic };
    static Pair PairOf(const Item* item);
};

class UISoundLibrary {
  public:
    // One clip per UIActionType, in the enumeration's order.
    std::array<ClipRef, 22> sounds{};

    ClipRef GetUISound(UIActionType type) const;

    // The slot names of the file, in the enumeration's order ("clickSound", ...).
    static constexpr std::array<const char*, 22> kSlotNames = {
        "clickSound",        "hoverSound",          "selectSound",         "confirmSound",
        "cancelSound",       "menuOpenSound",       "menuCloseSound",      "tabSwitchSound",
        "notificationSound", "warningSound",        "errorSound",          "levelUpSound",
        "achievementSound",  "questCompleteSound",  "popupUISmallSound",   "popupUISmallCloseSound",
        "toggleUISound",     "bingoSlotHoverSound", "bingoSlotPlaceSound", "bingoInfoPopupSound",
        "bingoConfirmSound", "bingoPanelOpenSound"};
};

class BlessingMechanismSoundLibrary {
  public:
    ClipRef blessingSpawnSound = nullptr, blessingActivateSound = nullptr,
            blessingTriggerSound = nullptr, blessingAcquireSound = nullptr,
            blessingFloatAwaySound = nullptr;

    ClipRef GetBlessingMechanismSound(BlessingMechanismType type) const;

    static constexpr std::array kSlots = {
        std::pair{"blessingSpawnSound", &BlessingMechanismSoundLibrary::blessingSpawnSound},
        std::pair{"blessingActivateSound", &BlessingMechanismSoundLibrary::blessingActivateSound},
        std::pair{"blessingTriggerSound", &BlessingMechanismSoundLibrary::blessingTriggerSound},
        std::pair{"blessingAcquireSound", &BlessingMechanismSoundLibrary::blessingAcquireSound},
        std::pair{"blessingFloatAwaySound",
                  &BlessingMechanismSoundLibrary::blessingFloatAwaySound}};
};

class BlessingEffectSoundLibrary {
  public:
    ClipRef novaEffectSound = nullptr, iceNovaEffectSound = nullptr, handaxeEffectSound = nullptr,
            javelinEffectSound = nullptr, javelinExplodeEffectSound = nullptr,
            explosiveMushroomSpawnSound = nullptr, explosiveMushroomExplodeSound = nullptr,
            thunderboltEffectSound = nullptr, ghostSwordEffectSound = nullptr,
            ghostSwordHitEffectSound = nullptr;

    // SuperNova and BlueSuperNova have their clips; ExplosiveMushroom gives its explosion,
    // BoundHeart (which has no clip of its own) and anything else nothing.
    ClipRef GetBlessingEffectSound(BlessEffectType type) const;
    // The name lower-cased (not trimmed) against the fixed names ("ice nova", "icenova", ...).
    ClipRef GetBlessingSoundByName(std::string_view name) const;

    static constexpr std::array kSlots = {
        std::pair{"novaEffectSound", &BlessingEffectSoundLibrary::novaEffectSound},
        std::pair{"iceNovaEffectSound", &BlessingEffectSoundLibrary::iceNovaEffectSound},
        std::pair{"handaxeEffectSound", &BlessingEffectSoundLibrary::handaxeEffectSound},
        std::pair{"javelinEffectSound", &BlessingEffectSoundLibrary::javelinEffectSound},
        std::pair{"javelinExplodeEffectSound",
                  &BlessingEffectSoundLibrary::javelinExplodeEffectSound},
        std::pair{"explosiveMushroomSpawnSound",
                  &BlessingEffectSoundLibrary::explosiveMushroomSpawnSound},
        std::pair{"explosiveMushroomExplodeSound",
                  &BlessingEffectSoundLibrary::explosiveMushroomExplodeSound},
        std::pair{"thunderboltEffectSound", &BlessingEffectSoundLibrary::thunderboltEffectSound},
        std::pair{"ghostSwordEffectSound", &BlessingEffectSoundLibrary::ghostSwordEffectSound},
        std::pair{"ghostSwordHitEffectSound",
                  &BlessingEffectSoundLibrary::ghostSwordHitEffectSound}};
};

}  // namespace Audio
