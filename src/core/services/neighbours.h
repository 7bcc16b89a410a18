#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/chapter_type.h"
#include "engine/math/vec.h"

struct Room;
class Player;

// What the game flow needs of the layers above the core, one interface per manager. Each
// manager implements its interface and provides it through GameServices.

// ---- blessings and items

class IItemManager {
  public:
    virtual ~IItemManager() = default;
    // Raises the gold, keys and pickaxe events with the live run's counts.
    virtual void FireAllChangedEvents() = 0;
};

class IBlessManager {
  public:
    virtual ~IBlessManager() = default;
    virtual void Initialize(Player& player) = 0;
    virtual void LoadFromRuntime(Player& player) = 0;
    virtual void CleanUpRunData() = 0;
    // The player's held blessings are cleared (PlayerBlesses::ClearAllArtifacts(true)).
    virtual void ClearAllArtifacts(Player& player) = 0;
};

class IBingoManager {
  public:
    virtual ~IBingoManager() = default;
    virtual void Initialize(Player& player) = 0;
    virtual void LoadFromRuntime(Player& player) = 0;
    virtual void CleanUp() = 0;
};

// ---- karma

class IKarmaManager {
  public:
    virtual ~IKarmaManager() = default;
    // No override catalog here: the shop's own catalog is used.
    virtual void Initialize(bool normalizeKarma, bool rebuildHandlers) = 0;
    virtual void ConsumePendingGrantsAtRunStart() = 0;
};

// ---- audio

class ISoundManager {
  public:
    virtual ~ISoundManager() = default;
    virtual void PlayDefaultBGM() = 0;
    // Room music by kind; the default track is the fighting music too.
    virtual void PlayBlessingBGM() = 0;
    virtual void PlayShopBGM() = 0;
    virtual void PlayPotRoomBGM() = 0;
    virtual void PlaySFX(const std::string& clip, float volumeScale) = 0;
};

// ---- presentation

enum class TransitionType : int { None = 0, Circle = 1, Scroll = 2, Fade = 3 };

class ITransitionCanvasManager {
  public:
    virtual ~ITransitionCanvasManager() = default;
    // Covers, runs midAction, holds holdSeconds of unscaled time, uncovers.
    virtual void TransitionOnly(std::function<void()> midAction, float holdSeconds,
                                TransitionType type, bool flip) = 0;
    virtual void Uncover(TransitionType type, bool flip, std::function<void()> onUncovered) = 0;
};

class IPopupCanvasManager {
  public:
    virtual ~IPopupCanvasManager() = default;
    // False when the prompt cannot open.
    virtual bool OpenContinuePrompt(std::function<void()> onContinue,
                                    std::function<void()> onNewRun) = 0;
};

// Floating numbers over characters: damage, heals and shield changes. A request with value 0
// and neither a sign, a shield icon nor ForceShow shows nothing.
enum class DamageNumberStyle : int {
    Normal = 0,
    Critical = 1,
    Pink = 2,
    Cyan = 3,
    Lime = 4,
    Purple = 5,
    Yellow = 6,
    PlayerDamage = 7,
    Heal = 8,
    Shield = 9,
};

enum class DamageNumberSymbol : int { None = 0, Plus = 1, Minus = 2 };

struct DamageNumberRequest {
    engine::Vec3 WorldPosition;
    int Value = 0;  // the digits show its absolute value
    DamageNumberStyle Style = DamageNumberStyle::Normal;
    DamageNumberSymbol Symbol = DamageNumberSymbol::None;
    bool AppendShieldIcon = false;
    bool ForceShow = false;
    // Raises the number along the up axis, on top of the manager's own default height.
    float AdditionalYOffset = 0;
};

class IDamageNumbers {
  public:
    virtual ~IDamageNumbers() = default;
    virtual void ShowNumber(const DamageNumberRequest& request) = 0;
};

class ICameraController {
  public:
    virtual ~ICameraController() = default;
    // Starts following player 0.
    virtual void FallowStart() = 0;
};

// The camera's shake, kept apart from following so the combat layer needs only this.
class ICameraShake {
  public:
    virtual ~ICameraShake() = default;
    // Stops a running shake and starts one of `duration` seconds of game time whose offset,
    // `magnitude` world units at first, fades to zero by the end.
    virtual void ShakeCamera(float duration, float magnitude) = 0;
};

// ---- online services

class INoticeSystemManager {
  public:
    virtual ~INoticeSystemManager() = default;
    virtual void CheckAndShowNotices() = 0;
};

class IAnalyticsEventManager {
  public:
    virtual ~IAnalyticsEventManager() = default;
    virtual std::optional<double> GetTimeTitleToLobbySeconds() = 0;
    virtual std::optional<double> GetFirebaseInitMilliseconds() = 0;
    virtual std::optional<double> GetCloudsaveSyncMilliseconds() = 0;
    virtual void LogLobbyEnter(bool isTutorialCompleted, std::optional<double> timeTitleToLobbySec,
                               std::optional<double> firebaseInitMs,
                               std::optional<double> cloudsaveSyncMs) = 0;
};

// ---- world: chapter, stage and rooms

class IRoomController {
  public:
    virtual ~IRoomController() = default;
    virtual void ActivateRoom() = 0;
    virtual void DeactivateRoom() = 0;
};

class ILinearChapterManager {
  public:
    virtual ~ILinearChapterManager() = default;
    // A new seed, the chapter's stages, progress at stage 0 floor 0, the first stage built.
    virtual void BeginChapter(ChapterType chapter) = 0;
    // The chapter regenerated from the saved seed and the saved stage built.
    virtual void BuildFromSave() = 0;
    // Reads the stage and floor back from the progress record after the flow moved them.
    virtual void SyncFromProgress() = 0;
};

class IStageGenerator {
  public:
    virtual ~IStageGenerator() = default;
    virtual void Clear() = 0;
    // The controller of the built room of floor `index`, null when missing.
    virtual IRoomController* GetRoomController(int index) = 0;
    virtual const Room* GetRoom(int index) = 0;
};

// ---- characters: spawning and placing the player

class IPlayerPlacement {
  public:
    virtual ~IPlayerPlacement() = default;
    virtual void DespawnAllPlayers() = 0;
    // Takes the player from the pools and stands it on the first room's spawn point.
    virtual void SpawnPlayerAtBootLobby() = 0;
    // Activates the saved room and places the player there.
    virtual void StartSavedRoom() = 0;
    // Moves player 0, when there is one, onto the room's player spawn point 0.
    virtual void RelocatePlayerInto(IRoomController& room) = 0;
};
