#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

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

    engine::Ref<engine::ui::Image> setImage;
    engine::Ref<engine::ui::Image> blessImage;
    engine::Ref<engine::ui::Image> highlightEffect;
    engine::Ref<engine::GameObject> cursedVisual;

    void Setup(int index, SlotMode mode);
    void SetBless(BlessInstance* bless);
    void ClearSlotVisuals();
    void SetCursed(bool cursed);
    void SetInteractable(bool interactable) { isInteractable_ = interactable; }
    // Fades the highlight in or out over 0.2 s of game time.
    void ShowHighlight();
    void HideHighlight();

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
