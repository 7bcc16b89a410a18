#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/data/enum_names.h"
#include "engine/util/json_record.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_types.h"

namespace engine {
class SpriteRenderer;
}
class GridAttachment;

// A fixed object holding one cell of a room as its main occupant: walls, pots, chests,
// altars, the camp fire. How it meets movers and hits is its break type; the breaking
// and opening kinds extend it.
class GridFeature : public GridEntity {
  public:
    BreakType breakType = BreakType::UnBreakable;
    SortingOrder sortOder = SortingOrder::Feature;
    int maxDurability = 1;
    int currentDurability = 1;
    std::function<void(int current, int max)> OnDurabilityChanged;
    std::vector<GridAttachment*> attachments;
    bool isHittable = true;
    bool isBeingDestroyed = false;

    TESSERA_FIELDS(breakType, maxDurability)

    virtual BreakType featureBreakType() const { return breakType; }
    std::optional<BreakType> FeatureBreakType() const final { return featureBreakType(); }

    bool Initialize(Grid* newGrid) override;
    bool BlocksMovement(MovementType moveType) const override;

    virtual void SetSortOrder() { sortOder = SortingOrder::Feature; }
    virtual void UpdateSortingOrder();

    void RegisterAttachment(GridAttachment* attachment);
    void UnregisterAttachment(GridAttachment* attachment);

    engine::SpriteRenderer* thisRenderer() const { return thisRenderer_; }

  protected:
    void Awake() override;

  private:
    engine::SpriteRenderer* thisRenderer_ = nullptr;
};

// The breakable kinds answer AttackBreakable whatever their template says.
class Wall : public GridFeature {
  public:
    float regenerationTime = 5;
    TESSERA_FIELDS(maxDurability, regenerationTime)
    BreakType featureBreakType() const override { return BreakType::AttackBreakable; }
};

class Pot : public GridFeature {
  public:
    TESSERA_FIELDS(maxDurability)
    BreakType featureBreakType() const override { return BreakType::AttackBreakable; }
};

class Skull : public GridFeature {
  public:
    TESSERA_FIELDS(maxDurability)
    BreakType featureBreakType() const override { return BreakType::AttackBreakable; }
};

enum class ChestType : int { Normal = 0, Gold = 1 };

template <>
struct EnumNames<ChestType> {
    static constexpr std::string_view typeName = "ChestType";
    static constexpr std::array entries = {
        std::pair{ChestType::Normal, std::string_view("Normal")},
        std::pair{ChestType::Gold, std::string_view("Gold")},
    };
};

class Chest : public GridFeature {
  public:
    ChestType chestType = ChestType::Normal;
    TESSERA_FIELDS(breakType, chestType)

    // The chance that a chest tile places its chest when a room is built.
    float SpawnChance() const;
};

// Features the player talks to; their behaviour comes with the rooms that use them.
class CampFire : public GridFeature {
  public:
    CampFire() { breakType = BreakType::Interact; }
};

class Alter : public GridFeature {
  public:
    Alter() { breakType = BreakType::Interact; }
};
