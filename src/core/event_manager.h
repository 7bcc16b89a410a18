#pragma once

#include <array>
#include <string>

#include "core/singleton.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"

// Types of the world, combat and blessing layers that the hub only passes along.
struct Room;
class Player;
class Character;
class AttackInstance;
class BlessInstance;

// A 4 x 4 board of held blessings; empty cells are null.
using BlessBoard = std::array<std::array<BlessInstance*, 4>, 4>;

// The global event hub. Raisers invoke the fields directly; handlers run at once, in the
// order they were attached. Components attach when created or enabled and remove the same
// handler when cleaned up or disabled.
class EventManager : public Singleton<EventManager> {
public:
    engine::Delegate<void()> OnMapGenerated;
    engine::Delegate<void(const Room&)> OnRoomExit;
    engine::Delegate<void(const Room*)> OnRoomEnter;  // null when the room entered is missing
    engine::Delegate<void(const Room&)> OnRoomStart;
    engine::Delegate<void(Player&)> OnPlayerSpawned;
    engine::Delegate<void(Player&)> OnPlayerDespawned;
    engine::Delegate<void(const BlessBoard&)> OnBoardUpdated;
    engine::Delegate<void(Character&, AttackInstance&, engine::Vec3)> OnProjectileFired;
    engine::Delegate<void()> OnStatsRecalculated;
    engine::Delegate<void(const std::string& icon)> OnBlessingEffectActivated;
    engine::Delegate<void(int livingEnemies)> OnEnemyCountChanged;
    engine::Delegate<void()> OnEnemyDied;
    engine::Delegate<void(Player&, int slotIndex)> OnCursedSlotCleansed;
    engine::Delegate<void()> OnplayerMove;

    void ProjectileFired(Character& owner, AttackInstance& attack, engine::Vec3 position) {
        OnProjectileFired.Invoke(owner, attack, position);
    }
    // `icon` is the blessing icon's sprite name.
    void BroadcastBlessingEffect(const std::string& icon) { OnBlessingEffectActivated.Invoke(icon); }
    void BroadcastCursedSlotCleansed(Player& cleansingPlayer, int slotIndex) {
        OnCursedSlotCleansed.Invoke(cleansingPlayer, slotIndex);
    }
};
