#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"

class BingoBoardView;
class BingoSlotUI;
class Player;
class PopupUI;

// The rearrangement at the rearrange altar: owned blessings are carried between board slots
// and every accepted drop is applied to the real board at once (with its board event and
// checkpoint): onto an occupied slot the two swap, onto an empty one it moves; a drop off the
// board or onto a cursed slot is refused with the "Cancel" sound. The confirm button closes.
//
// Keys: "UI/Navigate" moves a cursor over the board and the confirm button below it; Enter
// picks up the blessing under the cursor, Enter drops it, Escape puts it back (Escape with
// nothing carried closes the popup).
class BlessRearrangeController : public engine::Component {
  public:
    static constexpr int kConfirmCursor = 16;

    engine::Ref<PopupUI> rearrangePopupUI;
    engine::Ref<BingoBoardView> bingoBoardView;

    void Open(Player& player);
    void Close();
    void OnBeginSlotDrag(int index);
    void OnEndSlotDrag(std::optional<int> target);
    void Refresh();

    void KeyMove(engine::Vec2 direction);
    void KeySubmit();
    // True when it used the key (a carried blessing put back).
    bool KeyCancel();
    // I (gamepad North): the tooltip of the carried blessing, else of the cursor's slot.
    void KeyInfo();

    bool carrying() const { return sourceSlotIndex_ >= 0; }
    int cursor() const { return cursor_; }

  protected:
    void Awake() override;

  private:
    void SetCursor(int cursor);
    BingoSlotUI* SlotAt(int cursor) const;

    engine::Ref<Player> targetPlayer_;
    int sourceSlotIndex_ = -1;
    int cursor_ = 0;
};
