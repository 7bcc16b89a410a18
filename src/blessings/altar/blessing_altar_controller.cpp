/*
 * Runs one altar's offer from the draw to the placement popup. Start draws the blessing, and
 * Update then checks the player's distance each frame while a blessing is held and no interaction
 * is running. Interact moves the blessing out of the altar and hands a new instance to the
 * placement, which reports back through HandlePopupClosed. If the popup does not open, the
 * blessing returns to the altar. Flags record focus, card and placement state, so camera and card
 * calls happen on a change and not on every frame.
 */
#include "blessings/altar/blessing_altar_controller.h"

#include "blessings/bless/bless.h"
#include "blessings/bless/bless_instance.h"
#include "combat/player/player.h"
#include "core/data/data_manager.h"
#include "core/data/item_database.h"
#include "core/data/loot_table.h"
#include "core/data/loot_table_database.h"
#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"
#include "world/grid/grid_entity.h"
#include "world/pathfinding/object_range_detector.h"

namespace {

// Bounds the loop, since a table may keep yielding items that are not blessings or unique ones
// already acquired.
constexpr int kMaxDraws = 50;

ICameraController* MainCamera() {
    GameManager* game = GameManager::TryGetInstance();
    return game ? game->MainCameraFollow() : nullptr;
}

}  // namespace

void BlessingAltarController::Start() {
    if (!initialized_) InitializeBlessing();
}

void BlessingAltarController::InitializeBlessing() {
    // Set before the draw, so a call made ahead of Start keeps its result and an empty draw is not
    // repeated by Start.
    initialized_ = true;
    heldBlessing_ = DrawAvailableBlessing();
    if (!heldBlessing_)
        engine::Log::Warning("[BlessingAltarController] No blessing assigned to altar.");
}

std::shared_ptr<const Bless> BlessingAltarController::DrawAvailableBlessing() const {
    DataManager* data = DataManager::TryGetInstance();
    if (!data || !data->LootDB || !data->ItemDB) return nullptr;
    LootTable* table = data->LootDB->GetLootTable(blessingLootTable);
    if (!table) return nullptr;
    auto* blesses = Neighbour<IBlessManager>();
    for (int i = 0; i < kMaxDraws; ++i) {
        const Item* drop = table->GetDrop();
        auto* bless = dynamic_cast<const Bless*>(drop);
        if (!bless) continue;
        // Without a bless manager the acquired check is skipped and a unique blessing can be
        // offered.
        if (!bless->canAppearMultipleTimes && blesses &&
            blesses->IsBlessingGloballyAcquired(bless->itemID))
            continue;
        // The table gives a plain pointer; the item database supplies the shared ownership that
        // the altar and the instance need. An id that yields no Bless there ends the draw with
        // null, without another try.
        return std::dynamic_pointer_cast<const Bless>(
            data->ItemDB->GetSharedItemByID(bless->itemID));
    }
    return nullptr;
}

void BlessingAltarController::Update() {
    if (isInteracting_ || !heldBlessing_) return;
    if (!currentPlayer_) {
        GameManager* game = GameManager::TryGetInstance();
        // Looked up again on later frames for as long as there is no player.
        currentPlayer_ = game ? game->GetCharacterByIndex(0) : nullptr;
        if (!currentPlayer_) return;
    }
    CheckProximity();
}

void BlessingAltarController::CheckProximity() {
    auto* self = GetComponent<GridEntity>();
    const Grid* here = self ? self->thisGrid() : nullptr;
    const Grid* there = currentPlayer_ ? currentPlayer_->thisGrid() : nullptr;
    // With either side off the grid, focus and card stay as they were.
    if (!here || !there) return;
    if (ObjectRangeDetector::Circle(here, there, proximityRange)) {
        if (!isFocused_) EnterFocus();
    } else if (isFocused_) {
        ExitFocus(true);
    }
    // The card: only on the altar's row or column.
    if (ObjectRangeDetector::Plus(here, there, proximityRange))
        ShowBlessingInfo();
    else
        HideBlessingInfo();
}

IBlessingCard* BlessingAltarController::BlessingInfoView() {
    // Asked for at each change only, and never kept: the canvas may go before the altar.
    auto* popups = Neighbour<IPopupCanvasManager>();
    return popups ? popups->GetBlessingCard() : nullptr;
}

void BlessingAltarController::ShowBlessingInfo() {
    if (blessingInfoVisible_ || !isActiveAndEnabled() || !heldBlessing_) return;
    if (IBlessingCard* card = BlessingInfoView()) card->Show(*heldBlessing_);
    blessingInfoVisible_ = true;
}

void BlessingAltarController::HideBlessingInfo() {
    // CheckProximity calls this on every frame off the row and column, so the flag keeps Hide to
    // one call per showing.
    if (!blessingInfoVisible_) return;
    if (IBlessingCard* card = BlessingInfoView()) card->Hide();
    blessingInfoVisible_ = false;
}

void BlessingAltarController::EnterFocus() {
    isFocused_ = true;
    AdjustCameraZoom(true);
}

void BlessingAltarController::ExitFocus(bool restoreCamera) {
    isFocused_ = false;
    if (restoreCamera) AdjustCameraZoom(false);
}

void BlessingAltarController::AdjustCameraZoom(bool zoomIn) {
    if (!adjustCameraOnFocus) return;
    ICameraController* camera = MainCamera();
    if (!camera) return;
    // Always from the resting lens: an altar first met mid-zoom never keeps the camera zoomed.
    float resting = camera->restingLens();
    // With the default factor 0.85, a resting lens of 10 becomes 8.5 on entering focus and returns
    // to 10 on leaving.
    camera->ZoomLens(zoomIn ? resting * focusZoomFactor : resting, cameraTweenDuration);
}

void BlessingAltarController::Interact(Player& player) {
    if (!IsInteractable()) return;
    auto* placement = Neighbour<IBlessPlacement>();
    if (!placement) {
        engine::Log::Error(
            "[BlessingAltarController] no placement popup: the altar keeps its "
            "blessing");
        return;
    }
    // Makes IsInteractable false while the popup opens, so a nested talk is refused.
    isInteracting_ = true;
    isFocused_ = false;
    HideBlessingInfo();
    // Built before the move below, which empties heldBlessing_.
    auto instance = std::make_shared<BlessInstance>(heldBlessing_, 1);
    std::shared_ptr<const Bless> offered = std::move(heldBlessing_);
    heldBlessing_ = nullptr;
    // This zoom starts from the current lens: a focused 8.5 goes on to 7.65.
    if (adjustCameraOnFocus)
        if (ICameraController* camera = MainCamera())
            camera->ZoomLens(camera->currentLens() * 0.9f, 2, true);
    // Set before opening, because HandlePopupClosed ignores a close while this is false, even one
    // that arrives during the call.
    waitingForPlacement_ = true;
    // The callback may outlive the altar; the reference then tests false and the call does
    // nothing.
    engine::Ref<BlessingAltarController> self(this);
    bool opened = placement->OpenBlessingPlacement(player, instance, [self] {
        if (self) self->HandlePopupClosed();
    });
    isInteracting_ = false;
    if (!opened) {
        // Nothing took it: the offer stays.
        waitingForPlacement_ = false;
        heldBlessing_ = std::move(offered);
        engine::Log::Error(
            "[BlessingAltarController] the placement could not open: the altar "
            "keeps its blessing");
        AdjustCameraZoom(false);
    }
}

void BlessingAltarController::HandlePopupClosed() {
    // The popup's callback and OnDisable both come here; the first one restores the camera and the
    // second does nothing.
    if (!waitingForPlacement_) return;
    waitingForPlacement_ = false;
    AdjustCameraZoom(false);
}

void BlessingAltarController::OnDisable() {
    // Ends a pending placement first, so the camera is not left zoomed if the altar goes away
    // under an open popup.
    HandlePopupClosed();
    isFocused_ = false;
    isInteracting_ = false;
    HideBlessingInfo();
}
