#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/enum_names.h"
#include "core/data/loot_table_id.h"
#include "world/features/grid_feature.h"
#include "world/features/interactable.h"

namespace engine {
class Animator;
}
class ChestController;
class Item;

enum class ChestType : int { Normal = 0, Gold = 1 };

template <>
struct EnumNames<ChestType> {
    static constexpr std::string_view typeName = "ChestType";
    static constexpr std::array entries = {
        std::pair{ChestType::Normal, std::string_view("Normal")},
        std::pair{ChestType::Gold, std::string_view("Gold")},
    };
};

// A chest standing on its cell; tapping it tries to open it with a key. The opening logic
// is its ChestController.
class Chest : public GridFeature, public IInteractable {
  public:
    ChestType chestType = ChestType::Normal;
    TESSERA_FIELDS(breakType, chestType)

    ChestType Type() const { return chestType; }
    // The chance that a chest tile places its chest when a room is built.
    float SpawnChance() const;

    bool Initialize(Grid* newGrid) override;
    void Interact(Player& player) override;
    void PlayOpenAnimation();

    ChestController* controller() const { return chestController_; }

  private:
    ChestController* chestController_ = nullptr;
};

// Opens a chest for one key and scatters its drops on the free cells around it.
class ChestController : public engine::Component {
  public:
    LootTableID lootTableID = LootTableID::Chest_Wooden_Normal;
    // Not read: the loot table draws the count.
    int minDrops = 1;
    int maxDrops = 3;
    std::string openSoundKey = "ChestOpen";
    TESSERA_FIELDS(lootTableID, minDrops, maxDrops, openSoundKey)

    bool IsOpened() const { return isOpened_; }

    // Resolves the player's cell and facing through the game flow's player list.
    void Interact(Player& player);
    // The opening itself. `playerEntity` (may be null) is where the interacting player
    // stands and looks: the cell behind it is the first fallback for drops. Nothing is
    // spent unless at least one drop cell is free.
    void Interact(Player* player, const GridEntity* playerEntity);
    void DropItems();
    // Cells for up to `count` drops: the eight neighbours shuffled, then the cell behind the
    // player, then rings 2, 3, ... around the chest within its room's floor, each ring in a
    // fixed order; only cells that exist, are walkable and hold no main occupant.
    std::vector<Grid*> FindDropCells(size_t count) const;

    // The chest's sound profile: its hit slot (else "ChestHit") when no key opens it, its
    // death slot (else openSoundKey) when it opens. Silent without a sound manager.
    void PlayHitSound();
    void PlayDeathSound();

  protected:
    void Awake() override;
    // A pooled chest comes back closed for its next room.
    void OnEnable() override { isOpened_ = false; }

  private:
    engine::Ref<Chest> chestView_;
    // The last interacting player's cell and facing; read only while it lives.
    const GridEntity* interactingEntity_ = nullptr;
    engine::Ref<engine::Component> interactingLife_;
    bool isOpened_ = false;
};
