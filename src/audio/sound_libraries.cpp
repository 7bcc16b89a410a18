/*
 * Picks the clip for a game event out of the slots of the clip libraries. Each lookup turns its
 * input, be it a text, an item or an enumeration value, into one slot and returns that slot's
 * pointer. Null can mean an unknown input as well as an empty slot, so callers can't tell the two
 * apart. The lookups change nothing in the libraries.
 */
#include "audio/sound_libraries.h"

#include <cctype>
#include <string>

#include "core/data/item.h"

namespace Audio {

namespace {
// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which a plain char can hold for non-ASCII text.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

ClipRef ObstacleSoundLibrary::GetObstacleSound(std::string_view obstacleType, bool isBreak) const {
    // The whole word must match: "Pot" finds the pot clip, "pots" finds nothing. isBreak matters
    // for "wall" alone.
    const std::string type = Lower(obstacleType);
    if (type == "pot") return potBreakSound;
    if (type == "wall") return isBreak ? wallBreakSound : wallHitSound;
    if (type == "box") return boxBreakSound;
    if (type == "skeleton" || type == "skull") return skeletonBreakSound;
    return nullptr;
}

// Drop and pickup both sort items through this method, so an item can't drop as one kind and be
// picked up as another. Currency is tested first: a key stays a key whatever its name says.
ItemSoundLibrary::Pair ItemSoundLibrary::PairOf(const Item* item) {
    if (!item) return Pair::Generic;
    if (auto currency = item->CurrencyKind()) {
        switch (*currency) {
            case CurrencyType::GoldCoin:
            case CurrencyType::SilverCoin:
                return Pair::Coin;
            case CurrencyType::Key:
                return Pair::Key;
            case CurrencyType::Pickaxe:
                return Pair::Pickaxe;
        }
        // A currency kind without a case above takes the generic pair and never reaches the name
        // tests.
        return Pair::Generic;
    }
    if (item->itemCategory == ItemCategory::Consumable) {
        // The name tests are case-sensitive, and the order decides: a consumable whose name holds
        // both "Bandage" and "Potion" sounds as a bandage.
        if (Contains(item->name, "Bandage") || Contains(item->name, "밴드")) return Pair::Bandage;
        if (Contains(item->name, "Potion") || Contains(item->name, "포션")) return Pair::Potion;
    }
    return Pair::Generic;
}

// An empty slot of a specific kind gives null; it does not fall back to itemDropSound.
ClipRef ItemSoundLibrary::GetItemDropSound(const Item* item) const {
    switch (PairOf(item)) {
        case Pair::Coin:
            return coinDropSound;
        case Pair::Key:
            return keyDropSound;
        case Pair::Pickaxe:
            return pickaxeDropSound;
        case Pair::Bandage:
            return bandageDropSound;
        case Pair::Potion:
            return potionDropSound;
        case Pair::Generic:
            break;
    }
    return itemDropSound;
}

ClipRef ItemSoundLibrary::GetItemPickupSound(const Item* item) const {
    switch (PairOf(item)) {
        case Pair::Coin:
            return coinPickupSound;
        case Pair::Key:
            return keyPickupSound;
        case Pair::Pickaxe:
            return pickaxePickupSound;
        case Pair::Bandage:
            return bandagePickupSound;
        case Pair::Potion:
            return potionPickupSound;
        case Pair::Generic:
            break;
    }
    return itemPickupSound;
}

ClipRef UISoundLibrary::GetUISound(UIActionType type) const {
    const int index = static_cast<int>(type);
    // Guards the array against values outside the enumeration: with 22 slots, index 21 is the last
    // one read and 22 gives null.
    if (index < 0 || index >= int(sounds.size())) return nullptr;
    return sounds[size_t(index)];
}

ClipRef BlessingMechanismSoundLibrary::GetBlessingMechanismSound(BlessingMechanismType type) const {
    switch (type) {
        case BlessingMechanismType::Spawn:
            return blessingSpawnSound;
        case BlessingMechanismType::Activate:
            return blessingActivateSound;
        case BlessingMechanismType::Trigger:
            return blessingTriggerSound;
        case BlessingMechanismType::Acquire:
            return blessingAcquireSound;
        case BlessingMechanismType::FloatAway:
            return blessingFloatAwaySound;
    }
    // Reached only by a value that matches no case.
    return nullptr;
}

ClipRef BlessingEffectSoundLibrary::GetBlessingEffectSound(BlessEffectType type) const {
    switch (type) {
        case BlessEffectType::SuperNova:
            return novaEffectSound;
        case BlessEffectType::BlueSuperNova:
            return iceNovaEffectSound;
        case BlessEffectType::ExplosiveMushroom:
            return explosiveMushroomExplodeSound;
        case BlessEffectType::BoundHeart:
        case BlessEffectType::Total:
            break;
    }
    return nullptr;
}

ClipRef BlessingEffectSoundLibrary::GetBlessingSoundByName(std::string_view name) const {
    const std::string n = Lower(name);
    // Compares whole names, so the order of the tests below doesn't matter. "Ice Nova" becomes
    // "ice nova" and matches; with two spaces between the words it would give null.
    auto is = [&](std::initializer_list<std::string_view> names) {
        for (std::string_view candidate : names)
            if (n == candidate) return true;
        return false;
    };
    if (is({"nova"})) return novaEffectSound;
    if (is({"ice nova", "icenova"})) return iceNovaEffectSound;
    if (is({"handaxe"})) return handaxeEffectSound;
    if (is({"javelin"})) return javelinEffectSound;
    if (is({"javelin explode", "javelinexplode"})) return javelinExplodeEffectSound;
    if (is({"explosive mushroom spawn", "explosivemushroomspawn"}))
        return explosiveMushroomSpawnSound;
    if (is({"explosive mushroom explode", "explosivemushroomexplode"}))
        return explosiveMushroomExplodeSound;
    if (is({"thunderbolt", "lightning"})) return thunderboltEffectSound;
    if (is({"ghostsword", "ghost sword", "phantomsword", "phantom sword"}))
        return ghostSwordEffectSound;
    if (is({"ghostswordhit", "ghost sword hit", "phantomswordhit", "phantom sword hit"}))
        return ghostSwordHitEffectSound;
    return nullptr;
}

}  // namespace Audio
