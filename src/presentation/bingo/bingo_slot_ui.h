#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vec.h"
#include "engine/util/delegate.h"

namespace engine::ui {
class Image;
}

class BlessInstance;

// One cell of a board view: the blessing's icon, the plate in its first active tag's colour,
// the cursed mark and the hover highlight. `index` is its board slot (y * 4 + x); -1 is the
// placement popup's source slot, -2 its remove slot.
class BingoSlotUI : public engine::Component {
  public:
    enum class SlotMode { Info = 0, Placement = 1, Draggable = 2 };

    // Asks for the blessing tooltip: the blessing and the pointer's screen position. The popup
    // canvas answers it.
    static engine::Delegate<void(BlessInstance*, engine::Vec2)> OnInfoPopupRequested;

    engine::Ref<engine::ui::Image> setImage;
    engine::Ref<engine::ui::Image> blessImage;
    engine::Ref<engine::ui::Image> highlightEffect;
    engine::Ref<engine::GameObject> cursedVisual;

    void Setup(int index, SlotMode mode);
    void SetBless(BlessInstance* bless);
    void ClearSlotVisuals();
    void SetCursed(bool cursed);
    // Also gives every image under the slot (its own included) the same raycast-target flag:
    // a slot that takes no input is not where a press, a drop or a hover lands.
    void SetInteractable(bool interactable);
    // Fades the highlight in or out over 0.2 s of game time.
    void ShowHighlight();
    void HideHighlight();
    // A click (or the info key) on the slot: in the Info and Draggable modes an occupied,
    // interactable slot asks for its blessing's tooltip. True when it asked.
    bool RequestInfo(engine::Vec2 screenPoint);
    // The slot's centre in window pixels (y down): where a tooltip asked for by key stands.
    engine::Vec2 ScreenPosition() const;

    BlessInstance* GetCurrentBless() const { return currentBless_; }
    int GetIndex() const { return index_; }
    bool IsOccupied() const { return currentBless_ != nullptr; }
    bool IsCursed() const { return isCursed_; }
    bool IsInteractable() const { return isInteractable_; }
    bool highlighted() const { return highlighted_; }
    SlotMode mode() const { return mode_; }

  protected:
    // Finds its parts by the children's names ("Set", "Icon", "Highlight", "Cursed").
    void Awake() override;

  private:
    void ResolveParts();

    bool partsResolved_ = false;
    BlessInstance* currentBless_ = nullptr;
    int index_ = 0;
    SlotMode mode_ = SlotMode::Info;
    bool isInteractable_ = true;
    bool isCursed_ = false;
    bool highlighted_ = false;
};
