#pragma once

#include "core/event_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"

namespace engine {
class Runtime;
struct PlatformEvent;
}  // namespace engine

class BingoBoardView;
class BingoSlotUI;
class Player;
class PopupUI;

// Drives the board viewer: player 0's board and cursed slots, read-only, following every
// board change while it is enabled. A click on an occupied slot (or Enter / I on the slot
// under the key cursor) asks for that blessing's tooltip.
class BlessInventoryController : public engine::Component {
  public:
    engine::Ref<PopupUI> popupUI;
    engine::Ref<BingoBoardView> bingoBoardView;

    void Open(Player* player);
    void Close();
    void OnBoardUpdated(const BlessBoard& grid);

    void KeyMove(engine::Vec2 direction);
    void KeyInfo();
    int cursor() const { return cursor_; }
    Player* targetPlayer() const { return targetPlayer_.get(); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Subscribe();
    void Unsubscribe();
    void Refresh();
    void SetCursor(int cursor);
    void OnPlatformEvent(const engine::PlatformEvent& event);

    engine::Ref<Player> targetPlayer_;
    engine::HandlerId boardHandler_{};
    bool subscribed_ = false;
    int cursor_ = 0;
    engine::Runtime* runtime_ = nullptr;
    engine::HandlerId pointerHandler_{};
    engine::Ref<BingoSlotUI> pressed_;
};
