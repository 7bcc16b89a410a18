#pragma once

#include <memory>

#include "core/data/loot_table_id.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/json_record.h"
#include "world/features/interactable.h"

class Bless;
class IBlessingCard;
class Player;

// The logic of a blessing altar: on its first frame it draws one blessing from its loot table
// (unique blessings already acquired in the run are passed over, 50 draws at most). While it
// offers one, player 0 two cells away or nearer (diagonals too) focuses it: the camera zooms
// to the resting lens x `focusZoomFactor`; on the altar's row or column the blessing card
// shows. A talk takes the blessing as a new copy with one tag and opens the placement; the
// camera goes back to its resting lens when the placement confirms or closes. The placement
// popup is looked for first: without one the altar says so and keeps offering.
class BlessingAltarController : public engine::Component, public IAltarLogic {
  public:
    LootTableID blessingLootTable = LootTableID::Altar_Blessing_Pool;
    int proximityRange = 2;
    bool adjustCameraOnFocus = true;
    float focusZoomFactor = 0.85f;
    float cameraTweenDuration = 0.3f;
    TESSERA_FIELDS(proximityRange, adjustCameraOnFocus, focusZoomFactor, cameraTweenDuration)

    bool IsInteractable() const override { return heldBlessing_ && !isInteracting_; }
    void Interact(Player& player) override;

    // Draws the offer now (done on the first frame).
    void InitializeBlessing();
    const Bless* heldBlessing() const { return heldBlessing_.get(); }
    bool isFocused() const { return isFocused_; }
    bool blessingInfoVisible() const { return blessingInfoVisible_; }
    void CheckProximity();
    void HandlePopupClosed();
    // The card shown on the altar's row or column (through the popup canvas's card).
    void ShowBlessingInfo();
    void HideBlessingInfo();
    IBlessingCard* BlessingInfoView();

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    std::shared_ptr<const Bless> DrawAvailableBlessing() const;
    void EnterFocus();
    void ExitFocus(bool restoreCamera);
    void AdjustCameraZoom(bool zoomIn);

    std::shared_ptr<const Bless> heldBlessing_;
    engine::Ref<Player> currentPlayer_;
    bool isFocused_ = false;
    bool isInteracting_ = false;
    bool blessingInfoVisible_ = false;
    bool initialized_ = false;
    bool waitingForPlacement_ = false;
};
