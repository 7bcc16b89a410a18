#pragma once

#include <optional>
#include <vector>

#include "core/chapter_type.h"
#include "core/data/player_type.h"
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
    // The exit to the next floor of the stage: a covered move into the next room. The first
    // move out of the lobby begins the run.
    void MoveToNextFloor();
    void OnClick_FactoryReset();
    void SetPopupPause(bool v) { onPopupOpen = v; }

    // Writes the run's play seconds into the live mirror and asks for a checkpoint when they
    // changed.
    void FlushRunPlaytimeToRuntimeAndMaybeSave(bool immediate);

    static ICameraController* MainCameraFollow() { return mainCameraFollow_; }

  protected:
    void OnSingletonAwake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnSingletonQuit() override;
    void OnSingletonDestroy() override;

  private:
    friend class GameSceneBootstrapper;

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

    std::vector<PlayerEntry> players_;
    IRoomController* currentRoom_ = nullptr;
    bool isFreshRun_ = false;
    bool initialized_ = false;
    bool booted_ = false;
    bool spawnHandlerAttached_ = false;
    float runPlayTimeAccum_ = 0;
    float playtimeSaveTick_ = 0;
    engine::HandlerId spawnHandler_{};
    static inline ICameraController* mainCameraFollow_ = nullptr;
};
