#pragma once

#include "core/event_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"

class BingoBoardView;
class Player;

// The HUD's mini board: it shows player 0's board and cursed slots and follows every board
// change. Until the HUD binds it, it binds itself to player 0 at each spawn.
class InGameBingoController : public engine::Component {
  public:
    engine::Ref<BingoBoardView> bingoBoardView;

    void Initialize(Player* player);
    void OnBoardUpdated(const BlessBoard& grid);
    // The board button (a click on the mini board): the panel sound and the board viewer.
    void OnBoardButtonClicked();
    Player* targetPlayer() const { return targetPlayer_.get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Ref<Player> targetPlayer_;
    engine::HandlerId boardHandler_{};
    engine::HandlerId spawnHandler_{};
    bool subscribed_ = false;
};
