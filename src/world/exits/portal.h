#pragma once

#include <string>

#include "core/data/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/util/json_record.h"
#include "world/grid/grid_cover.h"

namespace engine {
class Animator;
class ObjectTemplate;
class SpriteRenderer;
class Transform;
}  // namespace engine
class ElevatorGridEntity;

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

    // Runs the game flow's move of this exit's kind: the next floor, the end of the stage or
    // a side room (blessing or shop, even odds). Throws std::out_of_range for a kind outside
    // PortalType.
    void ActivatePortal();

    // Only a player takes an exit.
    void OnCharacterEnter(Character* character) override;
    void OnCharacterLeave(Character*) override {}

  protected:
    // ActivatePortal, with a kind outside PortalType logged as an error instead of thrown:
    // an exit is taken inside a character's step or a routine, which must finish.
    void ActivatePortalLogged();
};

class StairGate : public Portal {};

// The lockable exit of fighting rooms. While locked it keeps a blocking feature
// (ElevatorGridEntity) on its cell; opening shows it open at once but lets the player in only
// after kUnlockSeconds. A player stepping in rides it: play stops, the elevator goes up, the
// player fades, and after kRideSeconds the exit's move runs.
//
// Template fields: "lockedByDefault"; "upperSpriteObject", "lockSpriteObject" and
// "blockerParent" name child objects (paths below the elevator, empty for none);
// "blockerPrefab" names the blocker's template.
class ElevatorPortal : public Portal {
  public:
    static constexpr float kUnlockSeconds = 0.5f;
    static constexpr float kRideSeconds = 1.3f;
    static constexpr float kRiderFadeSeconds = 0.3f;
    static constexpr const char* HashOpen = "Open";
    static constexpr const char* HashUp = "Up";

    bool lockedByDefault = true;
    std::string upperSpriteObject;
    std::string lockSpriteObject;
    std::string blockerPrefab;
    std::string blockerParent;

    template <class V>
    void Fields(V& v) {
        v("portalType", portalType);
        v("roomNumber", roomNumber);
        v("lockedByDefault", lockedByDefault);
        v("upperSpriteObject", upperSpriteObject);
        v("lockSpriteObject", lockSpriteObject);
        v("blockerPrefab", blockerPrefab);
        v("blockerParent", blockerParent);
    }

    bool IsLocked() const { return isLocked_; }
    bool isProcessingEnter() const { return isProcessingEnter_; }
    // True between Open() and the moment the player may step in.
    bool isUnlocking() const { return unlockRoutine_.IsRunning(); }
    ElevatorGridEntity* blocker() const { return blocker_.get(); }
    engine::Animator* animator() const { return animator_; }
    engine::SpriteRenderer* upperSprite() const { return upperSprite_; }
    engine::SpriteRenderer* lockSprite() const { return lockSprite_; }

    void Open() { SetLockedInternal(false, false); }
    void Close() { SetLockedInternal(true, false); }
    // `immediate` has no effect: opening always waits kUnlockSeconds.
    virtual void SetLockedInternal(bool locked, bool immediate);
    void UpdateAnimatorForState(bool locked);
    void SpawnBlockerIfNeeded();
    void DespawnBlocker();
    // Ends an interrupted ride: play goes on.
    void ResetProcessingState();

    bool Initialize(Grid* newGrid) override;
    bool BlocksMovement(MovementType moveType) const override;
    void UpdateSortingOrder() override;
    void OnCharacterEnter(Character* character) override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    engine::Routine UnlockRoutine();
    engine::Routine EnterSequence(Character* player);
    const engine::ObjectTemplate* BlockerTemplate();
    engine::SpriteRenderer* FindChildSprite(const std::string& path) const;

    engine::Animator* animator_ = nullptr;
    engine::SpriteRenderer* upperSprite_ = nullptr;
    engine::SpriteRenderer* lockSprite_ = nullptr;
    const engine::ObjectTemplate* blockerTemplate_ = nullptr;
    bool blockerLooked_ = false;
    engine::Ref<ElevatorGridEntity> blocker_;
    engine::RoutineHandle unlockRoutine_;
    bool isLocked_ = false;
    bool isProcessingEnter_ = false;
};
