#pragma once

#include "core/data/enum_names.h"
#include "engine/util/json_record.h"
#include "world/grid/grid_cover.h"

enum class PortalType : int {
    ToNextFloor = 0,
    ToNextStage = 1,
    ToSpecificFloor = 2,
    ToChapterSelect = 3,
};

template <>
struct EnumNames<PortalType> {
    static constexpr std::string_view typeName = "PortalType";
    static constexpr std::array entries = {
        std::pair{PortalType::ToNextFloor, std::string_view("ToNextFloor")},
        std::pair{PortalType::ToNextStage, std::string_view("ToNextStage")},
        std::pair{PortalType::ToSpecificFloor, std::string_view("ToSpecificFloor")},
        std::pair{PortalType::ToChapterSelect, std::string_view("ToChapterSelect")},
    };
};

// A walk-over exit of a room. What entering it does is set when the room is built, except
// for exits a template fixes to a side room (ToSpecificFloor).
class Portal : public GridCover {
  public:
    PortalType portalType = PortalType::ToNextFloor;
    int roomNumber = 0;
    TESSERA_FIELDS(portalType, roomNumber)

    Portal() { sortOder = SortingOrder::UnderFeature; }

    void PortalInitialize(PortalType type) {
        if (portalType != PortalType::ToSpecificFloor) portalType = type;
    }

    void OnCharacterEnter(Character*) override {}
    void OnCharacterLeave(Character*) override {}
};

class StairGate : public Portal {};

// The lockable exit of fighting rooms: it blocks its cell while the room's enemies live.
class ElevatorPortal : public Portal {
  public:
    bool lockedByDefault = true;
    TESSERA_FIELDS(portalType, lockedByDefault)

    bool IsLocked() const { return isLocked_; }
    void Open() { SetLockedInternal(false, false); }
    void Close() { SetLockedInternal(true, false); }
    virtual void SetLockedInternal(bool locked, bool immediate);

    bool Initialize(Grid* newGrid) override;
    bool BlocksMovement(MovementType moveType) const override;

  protected:
    bool isLocked_ = false;
    bool isProcessingEnter_ = false;
};
