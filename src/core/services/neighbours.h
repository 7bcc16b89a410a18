#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/chapter_type.h"
#include "core/data/player_type.h"
#include "core/data/room_type.h"
#include "engine/math/color.h"
#include "engine/math/vec.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
struct Room;
struct StageData;
class BlessInstance;
class Item;
class Player;

// What the game flow needs of the layers above the core, one interface per manager. Each
// manager implements its interface and provides it through GameServices.

// ---- blessings and items

class IItemManager {
  public:
    virtual ~IItemManager() = default;
    // Raises the gold, keys and pickaxe events with the live run's counts.
    virtual void FireAllChangedEvents() = 0;
    // The live run's pickaxes; 0 without a run inventory.
    virtual int Pickaxes() const = 0;
    // Spends `amount` keys (pickaxes): false, changing nothing, when fewer are held; true
    // without a change for amount <= 0 or without a run inventory.
    virtual bool UseKey(int amount) = 0;
    virtual bool UsePickaxe(int amount) = 0;
    // The pickups' doors: add (a negative amount takes away at most what there is) and
    // change a stack by item id.
    virtual void AddGold(int /*amount*/) {}
    virtual void AddKeys(int /*amount*/) {}
    virtual void AddPickaxes(int /*amount*/) {}
    virtual void AddItem(int /*itemID*/, int /*amount*/) {}
};

class IBlessManager {
  public:
    virtual ~IBlessManager() = default;
    virtual void Initialize(Player& player) = 0;
    virtual void LoadFromRuntime(Player& player) = 0;
    virtual void CleanUpRunData() = 0;
    // The player's held blessings are cleared (PlayerBlesses::ClearAllArtifacts(true)).
    virtual void ClearAllArtifacts(Player& player) = 0;
    // A unique blessing already acquired in this run; the altar skips it when it draws.
    virtual bool IsBlessingGloballyAcquired(int /*blessingID*/) const { return false; }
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
    // The run mirror's grade recomputed from its points (a loaded run may disagree), then the
    // change event and a checkpoint when asked.
    virtual void NormalizeKarma(bool /*save*/, bool /*emitEvent*/) {}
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
    // The defeat's and the game clear's track, also the karma shop's.
    virtual void PlayGameOverBGM() = 0;
    // The breaking features' one-shot sounds at a world position. Silent unless the audio
    // layer gives them a clip.
    virtual void PlayWallHitSound(engine::Vec3, float /*volumeScale*/) {}
    virtual void PlayWallBreakSound(engine::Vec3, float /*volumeScale*/) {}
    virtual void PlayPotBreakSound(engine::Vec3, float /*volumeScale*/) {}
    virtual void PlayBoxBreakSound(engine::Vec3, float /*volumeScale*/) {}
    virtual void PlaySkeletonBreakSound(engine::Vec3, float /*volumeScale*/) {}
    // A dropped item landing and being picked up, at the item's world position.
    virtual void PlayItemDropSound(const Item&, engine::Vec3) {}
    virtual void PlayItemPickupSound(const Item&, engine::Vec3) {}
    // A blessing placed on the board, at the player's world position.
    virtual void PlayBlessingAcquireSound(engine::Vec3) {}
    // The extra attacks of blessings, at the player's world position. Silent until the audio
    // layer gives them clips.
    virtual void PlayNovaEffectSound(engine::Vec3) {}
    virtual void PlayIceNovaEffectSound(engine::Vec3) {}
    virtual void PlayExplosiveMushroomSpawnSound(engine::Vec3) {}
    virtual void PlayJavelinEffectSound(engine::Vec3) {}
    virtual void PlayThunderboltEffectSound(engine::Vec3) {}
    virtual void PlayHandaxeEffectSound(engine::Vec3) {}
    virtual void PlayGhostSwordEffectSound(engine::Vec3) {}
    // The interface's sounds: a small popup opening and closing, and the named interface
    // actions ("BingoInfoPopup", "BingoHover", "BingoPick", "BingoDrop", ...). Silent unless
    // the audio layer gives them a clip.
    virtual void PlayUIPopupSmall() {}
    virtual void PlayUIPopupSmallClose() {}
    virtual void PlayUISound(const std::string& /*action*/, float /*volumeScale*/) {}
    // The altar's moments: showing its blessing, activating, triggered, gaining focus.
    virtual void PlayBlessingSpawnSound(engine::Vec3) {}
    virtual void PlayBlessingActivateSound(engine::Vec3) {}
    virtual void PlayBlessingTriggerSound(engine::Vec3) {}
    virtual void PlayBlessingFloatAwaySound(engine::Vec3) {}
    // A blessing effect's sound by its name ("nova", "ice nova", "thunderbolt"...).
    virtual void PlayBlessingSoundByName(const std::string& /*name*/, engine::Vec3) {}
    // The hit or death slot of the sound profile player on `object` (or a parent), else the
    // profile's event under `fallbackKey`; false when nothing was played.
    virtual bool PlayObjectHitSound(engine::GameObject& /*object*/,
                                    const std::string& /*fallbackKey*/) {
        return false;
    }
    virtual bool PlayObjectDeathSound(engine::GameObject& /*object*/,
                                      const std::string& /*fallbackKey*/) {
        return false;
    }
};

// ---- presentation

enum class TransitionType : int { Scroll = 0, Circle = 1 };

// The full-screen wipes and the result panel. Every action may be empty. The flow sets and
// clears its own pause flags around these calls; the wipes never touch them.
class ITransitionCanvasManager {
  public:
    virtual ~ITransitionCanvasManager() = default;
    // Covers, runs midAction, holds holdSeconds of unscaled time, uncovers; with
    // holdSeconds <= 0 it uncovers as soon as midAction has run. midAction runs exactly once,
    // also when another wipe is running (this one waits behind it) or the kind has no wipe
    // (then it runs at once).
    virtual void TransitionOnly(std::function<void()> midAction, float holdSeconds,
                                TransitionType type, bool flip) = 0;
    // Plays the wipe from covered to open, then onUncovered.
    virtual void Uncover(TransitionType type, bool flip, std::function<void()> onUncovered) = 0;
    // Covers, holds holdSeconds of unscaled time, runs beforeActivate, loads sceneName behind
    // the cover and runs afterActivate once it is active; then uncovers unless keepCovered
    // (the new scene's own start lifts the cover). Managers without scene loading of their
    // own load the scene at the midpoint of TransitionOnly.
    virtual void TransitionToScene(TransitionType type, const std::string& sceneName,
                                   float holdSeconds, bool flip,
                                   std::function<void()> beforeActivate,
                                   std::function<void()> afterActivate, bool keepCovered);
    // Makes sure the screen is covered (a flipped Circle wipe when it is not), runs preAction,
    // sets onConfirm as the result panel's one-shot confirm handler (empty: the confirm opens
    // the karma shop), fades the panel in and runs postAction. The screen stays covered.
    virtual void ShowResultWithTransition(std::function<void()> preAction,
                                          std::function<void()> postAction,
                                          std::function<void()> onConfirm) = 0;
    // Makes sure the screen is covered, clears the panel's confirm handler, runs midAction,
    // fades the panel out and uncovers with a flipped Circle wipe, then postAction.
    virtual void HideResultWithTransition(std::function<void()> midAction,
                                          std::function<void()> postAction) = 0;
};

// The blessing card at an altar: the offered blessing's name and description sliding in
// while the player stands on the altar's row or column.
class IBlessingCard {
  public:
    virtual ~IBlessingCard() = default;
    virtual void Show(const Item& blessing) = 0;
    virtual void Hide() = 0;
    virtual void HideImmediate() = 0;
};

class IPopupCanvasManager {
  public:
    virtual ~IPopupCanvasManager() = default;
    // A modal prompt with a continue and a new-run button (continue focused); it closes only
    // through one of them and calls that action once. False when the prompt cannot open.
    virtual bool OpenContinuePrompt(std::function<void()> onContinue,
                                    std::function<void()> onNewRun) = 0;
    // Marks the shop's stock to be rolled anew at its next opening; nothing without a shop
    // popup. `room` is the room entered.
    virtual void ResetShopInventory(const Room* room) = 0;
    // The board rearrangement for player 0 (the rearrange altar).
    virtual void OpenBlessRearrange() {}
    // The altars' blessing card; null when the canvas has none.
    virtual IBlessingCard* GetBlessingCard() { return nullptr; }
    // The character select popup (the camp fire); nothing without one.
    virtual void OpenCharacterSelectPopup() {}
    // Whether the character select popup is the stack's current open popup.
    virtual bool IsCharacterSelectOnTop() const { return false; }
    // The shop popup for `player` (the shop keeper). False, opening nothing, without a shop.
    virtual bool OpenShop(Player& /*player*/) { return false; }
};

// Short texts rising over something in the world ("UI_No_Key" over a chest). The key is
// looked up in the string table (the key itself when missing); the colour is advisory.
class IInGameMessageManager {
  public:
    virtual ~IInGameMessageManager() = default;
    virtual void ShowLocalizedMessage(const std::string& entryKey, engine::Transform* anchor,
                                      std::optional<engine::Color> overrideColor,
                                      std::optional<engine::Vec3> overrideOffset) = 0;
    // A text that stays over `anchor`, `yOffset` above it, until hidden. A manager without
    // lasting views shows it once as a floating one.
    virtual void ShowPersistentLocalizedMessage(const std::string& entryKey,
                                                engine::Transform* anchor, engine::Color color,
                                                float yOffset) {
        ShowLocalizedMessage(entryKey, anchor, color, engine::Vec3{0, yOffset, 0});
    }
    virtual void HidePersistentMessage(engine::Transform* /*anchor*/) {}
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

// How a number jumps: world units and seconds. Defined when any field but PopDuration is
// above 0; an undefined motion leaves the choice to the style's or the manager's default.
struct DamageNumberMotion {
    float JumpHeight = 0;
    float JumpDuration = 0;
    float HorizontalRange = 0;
    float PopScale = 0;
    float PopDuration = 0;
    float FadeDuration = 0;

    bool IsDefined() const {
        return JumpDuration > 0 || FadeDuration > 0 || JumpHeight > 0 || HorizontalRange > 0 ||
               PopScale > 0;
    }
    static constexpr DamageNumberMotion Default() {
        return {1.1f, 0.65f, 0.35f, 1.3f, 0.12f, 0.35f};
    }
};

struct DamageNumberRequest {
    engine::Vec3 WorldPosition;
    int Value = 0;  // the digits show its absolute value
    DamageNumberStyle Style = DamageNumberStyle::Normal;
    DamageNumberSymbol Symbol = DamageNumberSymbol::None;
    bool AppendShieldIcon = false;
    bool ForceShow = false;
    // Raises the number along the up axis, on top of the manager's own default height.
    float AdditionalYOffset = 0;
    // Used when defined.
    DamageNumberMotion MotionSettings;
};

class IDamageNumbers {
  public:
    virtual ~IDamageNumbers() = default;
    virtual void ShowNumber(const DamageNumberRequest& request) = 0;
};

// The icon that flies up from a picked-up item. `icon` names the item's sprite.
class IItemPickupIconManager {
  public:
    virtual ~IItemPickupIconManager() = default;
    virtual void ShowItemIcon(const std::string& icon, engine::Vec3 worldPosition) = 0;
};

class ICameraController {
  public:
    virtual ~ICameraController() = default;
    // Starts following player 0.
    virtual void FallowStart() = 0;
    // The lens: the main camera's orthographic size. The resting lens is the size recorded
    // once when the camera woke; zooms that end go back to it, whatever they started from.
    virtual float restingLens() const { return 0; }
    virtual float currentLens() const { return 0; }
    // Eases the lens to `size` over `duration` seconds of game time (out-quad, out-quart
    // with `quartic`), replacing a running zoom.
    virtual void ZoomLens(float /*size*/, float /*duration*/, bool /*quartic*/ = false) {}
};

// Opens the blessing placement for a new blessing copy; `onDone` runs once, when the
// placement confirms or its popup closes. False (and nothing kept) without a placement popup.
class IBlessPlacement {
  public:
    virtual ~IBlessPlacement() = default;
    virtual bool OpenBlessingPlacement(Player& player, std::shared_ptr<BlessInstance> bless,
                                       std::function<void()> onDone) = 0;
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
    // Stamps the entry of the lobby being entered; called before the durations are read.
    virtual void RecordLobbyEnterTime() {}
    virtual std::optional<double> GetTimeTitleToLobbySeconds() = 0;
    virtual std::optional<double> GetFirebaseInitMilliseconds() = 0;
    virtual std::optional<double> GetCloudsaveSyncMilliseconds() = 0;
    virtual void LogLobbyEnter(bool isTutorialCompleted, std::optional<double> timeTitleToLobbySec,
                               std::optional<double> firebaseInitMs,
                               std::optional<double> cloudsaveSyncMs) = 0;
    // A blessing placement was confirmed; isObtained is false when the blessing was left off
    // the board. The name and id are absent when the copy has no asset.
    virtual void LogShrineBlessingObtained(bool /*isObtained*/,
                                           std::optional<std::string> /*blessingName*/,
                                           std::optional<int> /*blessingId*/) {}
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
    // The stage index clamped to the chapter, floor 0, the old rooms cleared, that stage built.
    virtual void SwitchToStage(int stageIndex) = 0;
    // The next stage at floor 0, saved and built; false past the last stage.
    virtual bool TryAdvanceStage() = 0;
    virtual void MarkStageCompleted() = 0;
    // The chapter after the active one in the chapter sequence; false when there is none.
    virtual bool TryGetNextChapter(ChapterType& nextChapter) const = 0;
    // The stage at the current index, null before a chapter began.
    virtual const StageData* CurrentStage() const = 0;
};

class IStageGenerator {
  public:
    virtual ~IStageGenerator() = default;
    virtual void Clear() = 0;
    // The controller of the built room of floor `index`, null when missing.
    virtual IRoomController* GetRoomController(int index) = 0;
    virtual const Room* GetRoom(int index) = 0;
    // The built side room of that kind (Blessing or Shop) and its controller; null when the
    // stage has none or it was not built.
    virtual const Room* GetSecretRoom(RoomType type) = 0;
    virtual IRoomController* GetSecretRoomController(RoomType type) = 0;
    // The stage being played, null when none was built.
    virtual const StageData* CurrentStage() const = 0;
    virtual void BuildStageFromSave(const StageData& stageData) = 0;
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
    // Moves player 0, when there is one, onto the room's player spawn point 0 (the room's
    // centre when it has none).
    virtual void RelocatePlayerInto(IRoomController& room) = 0;
    // Swaps player 0 for a character of `type` on the same cell with the same facing; on a
    // failed spawn the old character is restored. True when the new character stands.
    virtual bool TryChangePlayer(PlayerType type) = 0;
};
