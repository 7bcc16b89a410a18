/*
 * Carries out a room's exits: a step by a player ends in one call to the game manager, chosen by
 * the portal's kind. The elevator adds a lock and a timed ride around that call. Its lock state
 * lives in isLocked_, the blocker on the cell and the unlock routine, which SetLockedInternal
 * keeps in step. A ride sets isProcessingEnter_ and the game's stop flag together, and both are
 * cleared together, by the ride's end or by OnDisable. Awake must have found the animator and
 * sprites before they can show anything; each may be null.
 */
#include "world/exits/portal.h"

#include <stdexcept>
#include <string>

#include "core/data/prefab_library.h"
#include "core/data/room_type.h"
#include "core/flow/game_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "world/exits/elevator_grid_entity.h"
#include "world/exits/exit_character_hooks.h"
#include "world/grid/grid.h"
#include "world/grid/sorting_order.h"

// ---- Portal

void Portal::ActivatePortal() {
    switch (portalType) {
        case PortalType::ToNextFloor:
            if (GameManager* game = GameManager::Instance()) game->MoveToNextFloor();
            return;
        case PortalType::ToNextStage:
            if (GameManager* game = GameManager::Instance()) game->OnStageClear();
            return;
        case PortalType::ToSpecificFloor: {
            // A roll of 0.3 leads to a blessing room; 0.5 itself already counts as the shop.
            const RoomType kind =
                engine::Random::Range(0.0f, 1.0f) < 0.5f ? RoomType::Blessing : RoomType::Shop;
            if (GameManager* game = GameManager::Instance()) game->EnterSecretRoom(kind);
            return;
        }
        case PortalType::ToChapterSelect:
            return;
    }
    // Each named kind returns above, so only a stray number gets here, such as 7, which the
    // message then shows.
    throw std::out_of_range("portalType " + std::to_string(static_cast<int>(portalType)) +
                            " is not a PortalType");
}

void Portal::ActivatePortalLogged() {
    try {
        ActivatePortal();
    } catch (const std::out_of_range& error) {
        engine::Log::Error("[Portal] '", gameObject().name(), "': ", error.what(),
                           "; the exit does nothing");
    }
}

void Portal::OnCharacterEnter(Character* character) {
    if (ExitCharacterHooks::IsPlayer(character)) ActivatePortalLogged();
}

// ---- ElevatorPortal

void ElevatorPortal::Awake() {
    Portal::Awake();
    animator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
    upperSprite_ = FindChildSprite(upperSpriteObject);
    lockSprite_ = FindChildSprite(lockSpriteObject);
    if (upperSprite_) upperSprite_->SetEnabled(false);
}

engine::SpriteRenderer* ElevatorPortal::FindChildSprite(const std::string& path) const {
    // An empty path means the template wants no such sprite, so it gets no warning. A path that
    // finds nothing warns and also gives null, which the callers check.
    if (path.empty()) return nullptr;
    engine::Transform* child = transform().Find(path);
    engine::SpriteRenderer* sprite =
        child ? child->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite)
        engine::Log::Warning("[ElevatorPortal] '", gameObject().name(), "': no sprite at child '",
                             path, "'");
    return sprite;
}

const engine::ObjectTemplate* ElevatorPortal::BlockerTemplate() {
    // Found on first use: templates load one by one, and the blocker's may load after ours.
    if (!blockerLooked_) {
        // Set before the search, so an unknown name is looked up and warned about once, not at
        // every lock.
        blockerLooked_ = true;
        if (!blockerPrefab.empty()) {
            blockerTemplate_ = PrefabLibrary::Current().Find(blockerPrefab);
            if (!blockerTemplate_)
                engine::Log::Warning("[ElevatorPortal] '", gameObject().name(),
                                     "': blockerPrefab: unknown template '", blockerPrefab,
                                     "'; it locks without a blocker");
        }
    }
    return blockerTemplate_;
}

bool ElevatorPortal::Initialize(Grid* newGrid) {
    // Joining comes before locking because the blocker is placed on thisGrid(), and without a cell
    // none is spawned.
    bool joined = GridCover::Initialize(newGrid);
    SetLockedInternal(lockedByDefault, false);
    return joined;
}

void ElevatorPortal::SetLockedInternal(bool locked, bool) {
    // A close while the opening still waits keeps the elevator shut: without this the
    // pending unlock would open it anyway.
    if (locked && unlockRoutine_.IsRunning()) {
        unlockRoutine_.Stop();
        unlockRoutine_ = {};
    }
    const bool hasBlocker = blocker_.get() != nullptr;
    const bool unlocking = unlockRoutine_.IsRunning();
    // Nothing but the animator needs a change when lock and blocker already agree, or when an
    // opening is under way. A Close 0.2 s into the 0.5 s wait ends here: the stop above left
    // isLocked_ true and the blocker in place. A locked elevator without a blocker does not agree,
    // so another Close tries the spawn again.
    if ((locked == isLocked_ && hasBlocker == locked) || (!locked && unlocking)) {
        UpdateAnimatorForState(locked);
        return;
    }
    isLocked_ = locked;
    UpdateAnimatorForState(locked);
    if (locked) {
        SpawnBlockerIfNeeded();
        return;
    }
    // The wait needs a live object; an elevator out of play opens at once.
    if (gameObject().activeInHierarchy()) {
        unlockRoutine_ = StartRoutine(UnlockRoutine());
    } else {
        isLocked_ = false;
        DespawnBlocker();
    }
}

engine::Routine ElevatorPortal::UnlockRoutine() {
    // SetLockedInternal has just cleared the flag. Raising it again keeps movement and riders out
    // until the wait is over.
    isLocked_ = true;
    co_await engine::WaitForSeconds(kUnlockSeconds);
    isLocked_ = false;
    DespawnBlocker();
}

void ElevatorPortal::UpdateAnimatorForState(bool locked) {
    if (!animator_) return;
    // Follows the requested state, not isLocked_, which is still true during the unlock wait.
    animator_->SetBool(HashOpen, !locked);
    animator_->SetBool(HashUp, false);
}

void ElevatorPortal::SpawnBlockerIfNeeded() {
    if (!isLocked_ || blocker_.get() || !thisGrid()) return;
    const engine::ObjectTemplate* recipe = BlockerTemplate();
    if (!recipe) return;
    engine::GameObject* parent = &gameObject();
    if (!blockerParent.empty()) {
        if (engine::Transform* found = transform().Find(blockerParent))
            parent = &found->gameObject();
        else
            engine::Log::Warning("[ElevatorPortal] '", gameObject().name(),
                                 "': blockerParent: no child '", blockerParent,
                                 "'; the blocker goes under the elevator");
    }
    engine::GameObject& made = engine::Instantiate(*recipe, thisGrid()->vector3Pos(), parent);
    auto* entity = made.GetComponent<ElevatorGridEntity>();
    if (!entity) {
        engine::Log::Warning("[ElevatorPortal] '", gameObject().name(), "': blockerPrefab '",
                             blockerPrefab, "' has no ElevatorGridEntity; it locks without one");
        // Without the component blocker_ could not hold the object and DespawnBlocker would never
        // remove it, so it goes at once.
        engine::Destroy(&made);
        return;
    }
    entity->SetOwner(this);
    // The qualified call runs GridFeature's own Initialize and passes by any override. The owner
    // is set first, so it is known by the time the blocker joins the cell.
    entity->GridFeature::Initialize(thisGrid());
    blocker_ = entity;
}

void ElevatorPortal::DespawnBlocker() {
    if (ElevatorGridEntity* entity = blocker_.get()) entity->DespawnSelf();
    blocker_ = nullptr;
}

void ElevatorPortal::ResetProcessingState() {
    // Only an elevator in the middle of a ride may clear the stop flag; an idle one being disabled
    // would otherwise resume play that something else had stopped.
    if (!isProcessingEnter_) return;
    isProcessingEnter_ = false;
    if (GameManager* game = GameManager::TryGetInstance()) game->onGameStop = false;
}

void ElevatorPortal::OnDisable() {
    ResetProcessingState();
    DespawnBlocker();
}

bool ElevatorPortal::BlocksMovement(MovementType) const {
    // A Close during a ride sets isLocked_, but this answer stays false until the ride is over.
    return isLocked_ && !isProcessingEnter_;
}

void ElevatorPortal::UpdateSortingOrder() {
    GridCover::UpdateSortingOrder();
    if (!thisGrid()) return;
    const int row = thisGrid()->y();
    // The two sprites sit one step either side of the shared order: if that is 40, the upper
    // sprite gets 39 and the lock 41.
    if (upperSprite_) upperSprite_->SetSortingOrder(WorldSortingOrder(sortOder, row) - 1);
    if (lockSprite_) lockSprite_->SetSortingOrder(WorldSortingOrder(sortOder, row) + 1);
}

void ElevatorPortal::OnCharacterEnter(Character* character) {
    if (isLocked_ || isProcessingEnter_ || !character) return;
    if (!ExitCharacterHooks::IsPlayer(character)) return;
    StartRoutine(EnterSequence(character));
}

engine::Routine ElevatorPortal::EnterSequence(Character* player) {
    // Raised before the wait, so a second step in during the ride cannot start another one.
    isProcessingEnter_ = true;
    if (GameManager* game = GameManager::TryGetInstance()) game->onGameStop = true;
    if (animator_) {
        animator_->SetBool(HashUp, true);
        animator_->SetBool(HashOpen, false);
    }
    if (ExitCharacterHooks::Current().fadeOut)
        ExitCharacterHooks::Current().fadeOut(*player, kRiderFadeSeconds);
    co_await engine::WaitForSeconds(kRideSeconds);
    // The rider was a player when it stepped in, and play has stood still since: the move
    // runs without looking at it again (it may be gone by now).
    ActivatePortalLogged();
    if (animator_) animator_->SetBool(HashUp, false);
    // This is the normal end of a ride; when the object is disabled midway, ResetProcessingState
    // clears the same two flags.
    isProcessingEnter_ = false;
    if (GameManager* game = GameManager::TryGetInstance()) game->onGameStop = false;
}
