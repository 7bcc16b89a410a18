#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/chapter_type.h"
#include "core/data/player_type.h"
#include "core/data/room_type.h"
#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/routine.h"

class SaveLoadDataManager;

// The game-flow controller of the game scene: boots the game once the scene is loaded,
// builds a fresh lobby, offers to continue a saved run, starts a new run, restarts after
// reincarnation, counts the run's play time and holds the gameplay pause flags.
class GameManager : public Singleton<GameManager> {
  public:
    static constexpr float PLAYTIME_SAVE_INTERVAL = 5.0f;

    PlayerType currentPlayerType = PlayerType::Warrior;
    ChapterType currentChapterType = ChapterType::None;

    // Pause flags; every actor checks InGamePlayPauseCheck.
    bool onTransition = false;
    bool onTeleport = false;  // reserved: only ever cleared
    bool onGameStop = false;
    bool onPopupOpen = false;

    bool InGamePlayPauseCheck() const {
        return onTransition || onTeleport || onGameStop || onPopupOpen;
    }

    // Live players; index 0 is the active one. The character layer adds and removes them.
    Player* GetCharacterByIndex(int idx) const;
    Player* ActivePlayer() const { return GetCharacterByIndex(0); }
    // The same player as a scene component (its transform, its object).
    engine::Component* GetCharacterComponentByIndex(int idx) const;
    int playerCount() const { return static_cast<int>(players_.size()); }
    void AddPlayer(Player& player, engine::Component& playerComponent);
    void RemovePlayer(const Player& player);

    IRoomController* CurrentRoom() const { return currentRoom_; }
    // For the player placement, which activates the saved room of a continued run or a
    // defeat's reset: the next move deactivates it.
    void SetCurrentRoom(IRoomController* room) { currentRoom_ = room; }
    bool IsFreshRun() const { return isFreshRun_; }
    bool IsLinearChapterFlow() const { return true; }
    bool booted() const { return booted_; }
    float runPlayTimeAccum() const { return runPlayTimeAccum_; }

    void BootIfNeeded();
    void RestartRun();
    // ---- the moves of a run (exits, the stage map, the death, the character select)
    // Each covered move ignores a second call while one runs (onTransition).

    // The exit to the next floor of the stage: a covered move into the next room. The first
    // move out of the lobby begins the run. A missing next room changes nothing.
    void MoveToNextFloor();
    // A hidden exit: a covered move into the stage's side room of that kind; a kind the stage
    // did not build changes nothing but a warning.
    void EnterSecretRoom(RoomType type);
    void EnterSecretBlessRoom() { EnterSecretRoom(RoomType::Blessing); }
    void EnterSecretShopRoom() { EnterSecretRoom(RoomType::Shop); }
    // The exit of the stage's last floor: the next stage, or after a boss stage the next
    // chapter (the same chapter again, one loop further, when the sequence has none).
    void OnStageClear();
    // A stage picked on the stage map; no cover.
    void SwitchStageFromMapChoice(int linearIndex);
    // Called by the player's death (which set onGameStop): after 1 s of game time the result
    // screen; its confirm restarts the stage at the same index with a new layout. Nothing of
    // the player is read (it may be null).
    void HandlePlayerDefeat(Player* player);
    // The end of the game: play time banked, saved, the result screen after 2 s.
    void GameClear();
    // Enters the room the save describes (continue, stage and chapter changes, defeat).
    void StartSavedRoom();
    // The character select: false for an invalid type, the current type while a player
    // stands, or a failed swap (which keeps the old character).
    bool TryChangePlayer(PlayerType playerType);
    void TempPlayerChange(PlayerType playerType) { (void)TryChangePlayer(playerType); }
    // How many defeats this program has seen (the run summary reads it).
    int defeatCount() const { return defeatCount_; }
    // The defeat's result screen is up and waits for its confirm.
    bool awaitingDefeatConfirm() const { return awaitingDefeatConfirm_; }

    // Forwarders to the chapter manager; nothing without one.
    void ChapterFlow_BuildBootMap(ChapterType chapterType);
    void ChapterFlow_BuildFromSave();
    void ChapterFlow_SwitchToStage(int index);
    void ChapterFlow_MarkStageCompleted();
    void ChapterFlow_BeginNewChapter(ChapterType chapterType, bool passageStart);
    void OnClick_FactoryReset();
    // Each opener that pauses play for a popup holds its own share: onPopupOpen is true while
    // any holder holds one, so one releasing never lifts another's (the popup stack, the
    // continue prompt, the stage map). A holder is any stable address; holding twice is
    // holding once.
    void SetPopupPause(const void* holder, bool on);
    bool HoldsPopupPause(const void* holder) const;

    // Writes the run's play seconds into the live mirror and asks for a checkpoint when they
    // changed.
    void FlushRunPlaytimeToRuntimeAndMaybeSave(bool immediate);

    // The main camera's follow. The manager outlives scene loads and its scene's camera does
    // not: a camera that went is let go, and the main camera of the scene then loaded is
    // taken instead. Null without one.
    ICameraController* MainCameraFollow();

  protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnSingletonQuit() override;
    void OnSingletonDestroy() override;

  private:
    friend class GameSceneBootstrapper;

    std::vector<const void*> popupPauseHolders_;

    struct PlayerEntry {
        Player* player;
        engine::Ref<engine::Component> life;
    };

    void InitOnce();
    void Boot();
    void OnNewRunChosen();
    void ContinueFromSave();
    void ContinueMidpoint();
    void ResetRunStateForFreshStart();
    void BuildFreshLobby();
    void StartEphemeralLobbyRoom();
    ChapterType ResolveBootChapter() const;
    engine::Routine CheckNoticesAfterDelay();
    void SyncPlayerTypeFromSave();
    void OnPlayerSpawned(Player& player);
    void ConsumePendingGrants();
    void DeactivateCurrentRoom();
    void FlushOnPauseOrQuit();
    void NextFloorMidpoint(int floor);
    void EnterRoom(const Room* room, IRoomController& controller);
    void SecretRoomMidpoint(RoomType type);
    void HandleLinearStageClear(const StageData* stageData);
    void ChapterChangeMidpoint();
    void StageChangeMidpoint();
    engine::Routine DefeatAfterDelay();
    void RunDefeat();
    void StageReset();
    engine::Routine GameClearRoutine();
    void HandleRoomEnterForShopReset(const Room* room);
    void CoverMove(std::function<void()> midAction);
    void FindMainCamera(bool logMissing);

    std::vector<PlayerEntry> players_;
    IRoomController* currentRoom_ = nullptr;
    bool isFreshRun_ = false;
    bool initialized_ = false;
    bool booted_ = false;
    bool spawnHandlerAttached_ = false;
    float runPlayTimeAccum_ = 0;
    float playtimeSaveTick_ = 0;
    engine::HandlerId spawnHandler_{};
    int defeatCount_ = 0;
    bool awaitingDefeatConfirm_ = false;
    ICameraController* mainCameraFollow_ = nullptr;
    engine::Ref<engine::Component> mainCameraOwner_;
};
