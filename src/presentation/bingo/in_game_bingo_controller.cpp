/*
 * Keeps the HUD's mini board in step with the real one and opens the board viewer on a click.
 * Initialize does the binding: it subscribes to board events and draws the current state at once.
 * It can run many times, from the HUD, from a spawn or from a later enable, and replaces its
 * subscription each time.
 */
#include "presentation/bingo/in_game_bingo_controller.h"

#include "blessings/bless/bingo_manager.h"
#include "blessings/bless/player_blesses.h"
#include "combat/player/player.h"
#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/util/log.h"
#include "presentation/bingo/bingo_board_view.h"
#include "presentation/popups/popup_canvas_manager.h"

void InGameBingoController::Awake() {
    if (!bingoBoardView) bingoBoardView = GetComponent<BingoBoardView>();
}

void InGameBingoController::OnEnable() {
    if (auto* events = EventManager::TryGetInstance())
        spawnHandler_ = events->OnPlayerSpawned.Add([this](Player& player) {
            GameManager* game = GameManager::TryGetInstance();
            // Spawns of other players are ignored; only the character at index 0 is bound.
            if (game && game->GetCharacterByIndex(0) == &player) Initialize(&player);
        });
    // Covers a player who spawned before this was enabled and whose event was therefore missed.
    if (GameManager* game = GameManager::TryGetInstance(); game && game->GetCharacterByIndex(0))
        Initialize(game->GetCharacterByIndex(0));
}

// Only the spawn handler goes here. The board subscription lasts until OnDestroy, so the mini
// board still follows changes while disabled.
void InGameBingoController::OnDisable() {
    if (auto* events = EventManager::TryGetInstance())
        events->OnPlayerSpawned.Remove(spawnHandler_);
}

void InGameBingoController::OnDestroy() {
    if (subscribed_)
        if (auto* events = EventManager::TryGetInstance())
            events->OnBoardUpdated.Remove(boardHandler_);
    subscribed_ = false;
}

void InGameBingoController::Initialize(Player* player) {
    targetPlayer_ = player;
    if (!player) {
        engine::Log::Error("대상 플레이어가 지정되지 않았습니다!");
        return;
    }
    // A player without PlayerBlesses is remembered as the target, but nothing is subscribed or
    // drawn for it.
    if (!player->gameObject().GetComponent<PlayerBlesses>()) return;
    if (auto* events = EventManager::TryGetInstance()) {
        if (subscribed_) events->OnBoardUpdated.Remove(boardHandler_);
        boardHandler_ =
            events->OnBoardUpdated.Add([this](const BlessBoard& grid) { OnBoardUpdated(grid); });
        subscribed_ = true;
    }
    if (BingoManager* bingo = BingoManager::TryGetInstance())
        OnBoardUpdated(bingo->GetCurrentBoardState());
}

void InGameBingoController::OnBoardUpdated(const BlessBoard& grid) {
    if (!bingoBoardView) return;
    bingoBoardView->UpdateBoard(grid);
    if (BingoManager* bingo = BingoManager::TryGetInstance())
        bingoBoardView->ShowCursedSlots(bingo->GetCursedSlots());
}

void InGameBingoController::OnBoardButtonClicked() {
    if (auto* sound = Neighbour<ISoundManager>()) sound->PlayUISound("BingoPanelOpen", 1);
    if (auto* popups = PopupCanvasManager::TryGetInstance()) popups->OpenBlessInventory();
}
