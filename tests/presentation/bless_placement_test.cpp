/*
 * Drives the popup in which a new blessing is carried onto a preview of the 4 x 4 board, and
 * checks that the real board and the holder change only when the placement is confirmed. The tests
 * steer it by direct drag calls, by keys and by pointer events sent through the platform, then
 * compare the preview with the real board and the recorded Confirmed and Closed events. A derived
 * fixture adds the rearrangement popup, whose drops change the real board at once, and a last test
 * covers the small board that follows play. Commits, waits and closing need frames to run before
 * their results can be read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/bingo/bingo_board_view.h"
#include "presentation/bingo/bingo_slot_ui.h"
#include "presentation/bingo/bless_bingo_popup.h"
#include "presentation/bingo/bless_bingo_popup_controller.h"
#include "presentation/bingo/bless_rearrange_controller.h"
#include "presentation/bingo/draggable_icon.h"
#include "presentation/bingo/in_game_bingo_controller.h"
#include "presentation/bingo/slot_raycast.h"
#include "presentation/popups/popup_ui.h"
#include "presentation/popups/ui_manager.h"
#include "tests/blessings/bless/bless_fixture.h"

namespace {

using Controller = BlessBingoPopupController;

// The placement popup built as the scene builds it, on a popup stack, with a player holding
// blessings 1 (on slot 0) and 2 (on slot 5).
class PlacementTest : public bless_testing::BlessTest {
  protected:
    PlacementTest() {
        engine::GameObject& canvas = Node("PopupCanvas", nullptr);
        stack = &canvas.AddComponent<UIManager>();
        engine::GameObject& root = Node("BlessBingoPopup", &canvas);
        // The popup is built inactive and switched on when the board, the source and remove slots
        // and the button are all there.
        root.SetActive(false);
        root.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& board = Node("Board", &root);
        // 20 x 20 slots 30 units apart from the middle of the screen; the source slot 100
        // units to the left, the remove slot 100 to the right.
        for (int i = 0; i < 16; ++i)
            SlotNode("Slot" + std::to_string(i), &board, {float(i % 4) * 30, float(-(i / 4)) * 30});
        board.AddComponent<BingoBoardView>();
        SlotNode("SourceSlot", &root, {-100, 0});
        SlotNode("RemoveSlot", &root, {100, 0});
        Node("ConfirmButton", &root).AddComponent<engine::ui::Button>();
        popup = &root.AddComponent<BlessBingoPopup>();
        controller = &root.AddComponent<Controller>();
        root.SetActive(true);
        // The two handlers note only the order of the events; several tests compare the whole
        // list, so an extra or repeated event fails them too.
        controller->Confirmed.Add([this] { events.push_back("Confirmed"); });
        controller->Closed.Add([this] { events.push_back("Closed"); });

        asset1 = Register(bless_testing::MakeBless(1, "Bless", {}));
        one = Copy(asset1, BlessTag::Power);
        two = Copy(Register(bless_testing::MakeBless(2, "Bless", {})), BlessTag::Time);
        Confirm(one, 0);
        Confirm(two, 5);
        // Registered and copied but not put on the board: this is the blessing most tests open the
        // popup with.
        fresh = Copy(Register(bless_testing::MakeBless(3, "Bless", {})), BlessTag::Chance);
    }
    engine::GameObject& Node(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = runtime.CreateGameObject(name, parent);
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    }
    void SlotNode(const std::string& name, engine::GameObject* parent, engine::Vec2 at) {
        engine::GameObject& object = Node(name, parent);
        auto& rect = *object.GetComponent<engine::ui::RectTransform>();
        rect.sizeDelta = {20, 20};
        rect.SetAnchoredPosition(at);
        // The image is what a pointer ray can hit; without it the pointer tests would find no
        // slot.
        object.AddComponent<engine::ui::Image>();
        object.AddComponent<BingoSlotUI>();
    }
    // Screen pixels (1280 x 720, 2 per unit) of a board slot's middle, or the source slot's.
    static engine::Vec2 PixelOf(int slot) {
        if (slot < 0) return {640 - 200, 360};
        // Slots are 30 units apart, thus 60 pixels, and window y points down, so rows add to y.
        // Slot 6 is column 2, row 1: (640 + 120, 360 + 60) = (760, 420).
        return {640 + float(slot % 4) * 60, 360 + float(slot / 4) * 60};
    }
    // The frame after each event lets it be handled before the next is pushed, so a press, a move
    // and a release are seen as separate steps.
    void Pointer(engine::PlatformEvent::Type type, engine::Vec2 at) {
        engine::PlatformEvent e;
        e.type = type;
        e.position = at;
        platform.PushEvent(e);
        RunFrames(1);
    }
    // Boards are indexed by column first, then row: slot 6 is [2][1]. This one reads the popup's
    // preview, Real below reads the board in play, and the difference between them is what a
    // confirm still has to commit.
    BlessInstance* Cell(int s) { return controller->previewBoardState()[s % 4][s / 4]; }
    BlessInstance* Real(int s) { return bingo.GetCurrentBoardState()[s % 4][s / 4]; }
    // The product is cut to whole frames and two are added as margin: 0.7 s gives 44 + 2 = 46
    // frames.
    void Seconds(float s) { RunFrames(int(s * 64) + 2); }
    // Carries the new blessing from where it is to `to` (-1: off the board).
    void Carry(int from, int to) {
        controller->OnBeginDrag(from);
        // An empty optional stands for a drop with no slot under it.
        controller->OnEndDrag(to < 0 ? std::nullopt : std::optional<int>(to));
    }
    void Place(int slot) { Carry(Controller::kSourceCursor, slot); }

    UIManager* stack = nullptr;
    BlessBingoPopup* popup = nullptr;
    Controller* controller = nullptr;
    std::shared_ptr<Bless> asset1;
    std::shared_ptr<BlessInstance> one, two, fresh;
    // Within this fixture the name hides the base fixture's own `events`, the one that broadcasts.
    std::vector<std::string> events;
};

TEST_F(PlacementTest, DropsDisplaceAndReturnWhileTheRealBoardWaitsForTheConfirm) {
    controller->Open(*player, fresh);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(popup->SourceBlessSlot->GetCurrentBless(), fresh.get());
    // Confirming becomes possible only once the new blessing lies on the board, so a drop outside
    // it leaves the button off.
    EXPECT_FALSE(controller->confirmEnabled());

    Place(-1);  // off the board: back to the source slot
    EXPECT_EQ(popup->SourceBlessSlot->GetCurrentBless(), fresh.get());
    EXPECT_FALSE(controller->confirmEnabled());

    Place(0);  // onto blessing 1: it goes to the remove slot
    EXPECT_EQ(Cell(0), fresh.get());
    EXPECT_EQ(controller->blessingInRemoveSlot(), one.get());
    EXPECT_EQ(popup->RemoveSlot->GetCurrentBless(), one.get());
    EXPECT_EQ(popup->SourceBlessSlot->GetCurrentBless(), nullptr);
    EXPECT_TRUE(controller->confirmEnabled());

    // Lifting the new blessing gives slot 0 back to blessing 1, and the drop displaces it again,
    // so the remove slot holds the same one as before and not a second entry.
    Carry(0, 0);  // picked up and dropped on the same cell: the same one displaced
    EXPECT_EQ(controller->blessingInRemoveSlot(), one.get());
    // At most one blessing is displaced at a time: leaving slot 0 restores blessing 1 there before
    // slot 3 is filled.
    Carry(0, 3);  // moving on puts it back
    EXPECT_EQ(Cell(0), one.get());
    EXPECT_EQ(controller->blessingInRemoveSlot(), nullptr);
    Carry(3, 5);  // a second occupied slot displaces the second
    EXPECT_EQ(controller->blessingInRemoveSlot(), two.get());
    // The failed drop counts as a return to slot 5, so blessing 2 remains displaced in the preview
    // while the real board still shows it.
    Carry(5, -1);  // off the board: back where the carry began
    EXPECT_EQ(Cell(5), fresh.get());
    EXPECT_EQ(Real(5), two.get()) << "nothing reaches the board before the confirm";

    controller->OnBeginDrag(0);  // an owned blessing does not move
    EXPECT_FALSE(controller->carrying());

    controller->OnConfirmPlacement();
    RunFrames(2);
    EXPECT_EQ(Real(5), fresh.get());
    EXPECT_EQ(holder->Find(2), nullptr) << "the displaced blessing is discarded";
    EXPECT_NE(holder->Find(3), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"Confirmed", "Closed"}));
    // Both events have already come by now; the popup gets another half second to close and leave
    // the stack.
    Seconds(0.5f);
    EXPECT_TRUE(stack->popupStack().empty());
}

TEST_F(PlacementTest, ACursedSlotBreaksConsumesTheNewBlessingAndCommitsAfterTheWait) {
    // Slot 5 is both cursed and occupied by blessing 2, so the test covers what happens to the new
    // blessing and to the one it displaces.
    bingo.GetCursedSlots()[5] = true;
    controller->Open(*player, fresh);
    Place(5);
    controller->OnConfirmPlacement();
    controller->OnConfirmPlacement();  // ignored while it runs
    // The curse is lifted and the new blessing leaves the holder right at the confirm; only the
    // commit and the events wait.
    EXPECT_FALSE(bingo.IsSlotCursed(5));
    EXPECT_EQ(holder->Find(3), nullptr);
    EXPECT_NE(holder->Find(1), nullptr);
    controller->Close();  // a close in the curse wait waits for the commit
    // 46 frames in, neither event has come. The next call adds 12 + 2 = 14, and within those 60
    // frames both arrive, so the wait ends between the two points and the early Close neither
    // shortened it nor raised an event of its own.
    Seconds(0.7f);
    EXPECT_TRUE(events.empty());
    Seconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"Confirmed", "Closed"}));
    EXPECT_EQ(Real(5), nullptr) << "the new blessing was consumed";
    EXPECT_EQ(holder->Find(2), nullptr) << "the displaced occupant is discarded all the same";
    EXPECT_EQ(holder->Find(3), nullptr);
    EXPECT_EQ(Real(0), one.get());
}

TEST_F(PlacementTest, ACurseConsumingTheNewBlessingLeavesItsOwnedTwinOnTheBoard) {
    // The new blessing is a second copy of blessing 1, which the board already shows.
    auto twin = Copy(asset1, BlessTag::Power);
    bingo.GetCursedSlots()[9] = true;
    controller->Open(*player, twin);
    Place(9);
    controller->OnConfirmPlacement();
    // 66 frames, more than the 60 within which the test above sees the curse's wait end.
    Seconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Confirmed", "Closed"}));
    EXPECT_EQ(holder->Find(1), one.get()) << "the held copy is not taken by id";
    EXPECT_EQ(Real(0), one.get());
}

TEST_F(PlacementTest, ASecondBlessingTakenMidPlacementIsPlacedAfterTheFirst) {
    auto second = Copy(Register(bless_testing::MakeBless(4, "Bless", {})), BlessTag::Scale);
    controller->Open(*player, fresh);
    // An open during a running placement does not replace it: the first blessing stays current and
    // the second waits in the queue.
    controller->Open(*player, second);
    EXPECT_EQ(controller->newlyAcquiredBless(), fresh.get());
    EXPECT_EQ(controller->queued(), 1u);
    Place(1);
    controller->OnConfirmPlacement();
    RunFrames(2);
    EXPECT_EQ(Real(1), fresh.get());
    EXPECT_EQ(controller->newlyAcquiredBless(), second.get()) << "the next one opens";
    // Long enough for the first placement's closing to run out, which must not take down the popup
    // that the second one now uses.
    Seconds(0.6f);
    EXPECT_TRUE(popup->IsOpen());
    Place(2);
    controller->OnConfirmPlacement();
    Seconds(0.6f);
    EXPECT_EQ(Real(2), second.get());
    // Each placement brings its own pair, the first Closed coming before the second Confirmed
    // although the popup goes straight on.
    EXPECT_EQ(events, (std::vector<std::string>{"Confirmed", "Closed", "Confirmed", "Closed"}));
    EXPECT_TRUE(stack->popupStack().empty());
}

TEST_F(PlacementTest, KeysCarryTheBlessingAndEscapeOnlyPutsItBack) {
    controller->Open(*player, fresh);
    Seconds(0.4f);
    controller->KeySubmit();  // picked up from the source slot
    EXPECT_TRUE(controller->carrying());
    // The source slot stands left of the board's first column, so a move to the right enters at
    // slot 0. Moving down is negative y, as on the canvas.
    controller->KeyMove({1, 0});   // onto slot 0
    controller->KeyMove({0, -1});  // down to slot 4
    controller->KeyMove({1, 0});   // slot 5
    EXPECT_EQ(controller->cursor(), 5);
    EXPECT_TRUE(popup->BoardView->GetSlot(5)->highlighted());
    // Cancel ends the carry and returns the blessing, but the popup stays on the stack: a
    // placement cannot be left this way.
    popup->OnCancel();  // Escape
    EXPECT_FALSE(controller->carrying());
    EXPECT_TRUE(popup->IsOpen()) << "Escape does not leave the placement";
    controller->KeyMove({-1, 0});
    controller->KeyMove({-1, 0});
    // From column 1 the source slot is at most two moves to the left, so this third one also shows
    // that the cursor stays there and does not wrap around.
    controller->KeyMove({-1, 0});  // back at the source slot
    EXPECT_EQ(controller->cursor(), Controller::kSourceCursor);
    controller->KeySubmit();
    controller->KeyMove({1, 0});
    controller->KeySubmit();  // dropped on slot 0
    EXPECT_EQ(Cell(0), fresh.get());
    // The moves go 0, 4, 8, 12 and then off the last row onto the confirm button, where the submit
    // key confirms and no longer picks up or drops.
    for (int i = 0; i < 4; ++i)
        controller->KeyMove({0, -1});
    EXPECT_EQ(controller->cursor(), Controller::kConfirmCursor);
    controller->KeySubmit();
    RunFrames(2);
    EXPECT_EQ(Real(0), fresh.get());
    EXPECT_EQ(events, (std::vector<std::string>{"Confirmed", "Closed"}));
}

TEST_F(PlacementTest, APointerCarriesTheNewBlessingOntoTheSlotItIsLiftedOver) {
    using Type = engine::PlatformEvent::Type;
    controller->Open(*player, fresh);
    RunFrames(2);
    Pointer(Type::PointerDown, PixelOf(0));  // an owned blessing: nothing to carry
    EXPECT_FALSE(controller->carrying());
    Pointer(Type::PointerUp, PixelOf(0));
    Pointer(Type::PointerDown, PixelOf(-1));
    EXPECT_TRUE(controller->carrying());
    Pointer(Type::PointerMove, PixelOf(6));
    EXPECT_TRUE(popup->BoardView->GetSlot(6)->highlighted());
    Pointer(Type::PointerUp, PixelOf(6));
    EXPECT_EQ(Cell(6), fresh.get());
    // Once placed, the new blessing can be lifted from the board like from the source slot.
    // Released outside, it returns to slot 6, where this carry began, and not to the source.
    Pointer(Type::PointerDown, PixelOf(6));
    Pointer(Type::PointerUp, {20, 20});  // off the board: back on slot 6
    EXPECT_EQ(Cell(6), fresh.get());
    EXPECT_FALSE(controller->carrying());
}

TEST_F(PlacementTest, TheCarriedIconFollowsThePointerAndIAsksForTheTooltip) {
    engine::GameObject& iconObject = Node("DraggableIcon", &stack->gameObject());
    // Anchored to the canvas's lower-left corner, so that the icon's anchored position is simply
    // the pointer in canvas units.
    iconObject.GetComponent<engine::ui::RectTransform>()->anchorMin = {0, 0};
    iconObject.GetComponent<engine::ui::RectTransform>()->anchorMax = {0, 0};
    auto& image = iconObject.AddComponent<engine::ui::Image>();
    auto& icon = iconObject.AddComponent<DraggableIcon>();
    EXPECT_FALSE(icon.shown());
    EXPECT_FALSE(image.raycastTarget) << "the icon never takes the press it follows";
    std::vector<BlessInstance*> asked;
    auto handler = BingoSlotUI::OnInfoPopupRequested.Add(
        [&](BlessInstance* bless, engine::Vec2) { asked.push_back(bless); });
    controller->Open(*player, fresh);
    RunFrames(30);

    Pointer(engine::PlatformEvent::Type::PointerDown, PixelOf(-1));
    EXPECT_TRUE(icon.shown());
    EXPECT_FLOAT_EQ(image.color().a, 0.7f);
    EXPECT_EQ(image.sprite(), "Icon3");
    Pointer(engine::PlatformEvent::Type::PointerMove, PixelOf(2));
    // Pixels are halved and y is turned over: slot 2 is at pixel (760, 360), which gives (380,
    // 180).
    EXPECT_EQ(icon.anchoredPosition(), (engine::Vec2{PixelOf(2).x / 2, (720 - PixelOf(2).y) / 2}));
    Pointer(engine::PlatformEvent::Type::PointerUp, PixelOf(2));
    EXPECT_FALSE(icon.shown());
    EXPECT_EQ(Cell(2), fresh.get());

    // A click on an owned blessing asks for its tooltip; I asks for the cursor's, and for the
    // carried one while carrying.
    Pointer(engine::PlatformEvent::Type::PointerDown, PixelOf(5));
    Pointer(engine::PlatformEvent::Type::PointerUp, PixelOf(5));
    controller->KeyInfo();  // the cursor stands on slot 2, where the new blessing lies
    controller->KeySubmit();
    ASSERT_TRUE(controller->carrying());
    controller->KeyInfo();
    // In order: the click on slot 5, then the info key on the placed blessing, then the same key
    // while it is carried. The press and release on slot 5 did not move the key cursor from slot
    // 2.
    EXPECT_EQ(asked, (std::vector<BlessInstance*>{two.get(), fresh.get(), fresh.get()}));
    BingoSlotUI::OnInfoPopupRequested.Remove(handler);
}

TEST_F(PlacementTest, ASlotThatTakesNoInputIsNoRaycastTargetSoNoPressOrDropLandsOnIt) {
    using Type = engine::PlatformEvent::Type;
    BingoSlotUI* six = popup->BoardView->GetSlot(6);
    BingoSlotUI* source = popup->SourceBlessSlot.get();
    // A second image inside the slot: it must stop taking rays together with the slot's own, or a
    // press would still reach the slot through it.
    auto& part = Node("Icon", &six->gameObject()).AddComponent<engine::ui::Image>();
    controller->Open(*player, fresh);
    RunFrames(30);
    struct Case {
        bool sixTakesInput;
        bool sourceTakesInput;
        bool carried;  // a press on the source slot picks the new blessing up
        BlessInstance* onSix;
    };
    // The cases run one after another on the same open popup. The first two leave slot 6 empty and
    // the new blessing in the source slot, which the next case starts from, so the case that does
    // place it has to come last.
    for (Case c : {Case{false, true, true, nullptr}, Case{true, false, false, nullptr},
                   Case{true, true, true, fresh.get()}}) {
        six->SetInteractable(c.sixTakesInput);
        source->SetInteractable(c.sourceTakesInput);
        EXPECT_EQ(six->IsInteractable(), c.sixTakesInput);
        // A slot without input is not found under the pointer at all, so a drop there counts as a
        // drop off the board.
        EXPECT_EQ(BingoSlotUnder(PixelOf(6)), c.sixTakesInput ? six : nullptr);
        for (engine::ui::Image* image : {six->GetComponent<engine::ui::Image>(), &part})
            EXPECT_EQ(image->raycastTarget, c.sixTakesInput);
        Pointer(Type::PointerDown, PixelOf(-1));
        EXPECT_EQ(controller->carrying(), c.carried);
        Pointer(Type::PointerMove, PixelOf(6));
        // The highlight needs both a blessing in hand and a slot that would take it.
        EXPECT_EQ(six->highlighted(), c.carried && c.sixTakesInput);
        Pointer(Type::PointerUp, PixelOf(6));
        EXPECT_EQ(Cell(6), c.onSix);
        EXPECT_FALSE(controller->carrying());
    }
}

TEST_F(PlacementTest, ClosedComesWheneverTheViewLeavesTheStack) {
    controller->Open(*player, fresh);
    Seconds(0.4f);
    // The stack closes the popup without asking the controller. Closed must still come, so that
    // listeners are not left waiting, and Confirmed must not, as nothing was placed.
    stack->CloseAllPopups();
    RunFrames(2);
    EXPECT_EQ(events, std::vector<std::string>{"Closed"});
    EXPECT_FALSE(controller->active());
}

}  // namespace

namespace {

// Notes the interface sounds asked for.
struct UiSounds : engine::Component, ISoundManager {
    std::vector<std::string> played;
    // Registers this recorder as the sound service, so a sound that a controller asks for through
    // the service ends up in `played`.
    void Awake() override { GameServices::Current().Provide<ISoundManager>(*this, *this); }
    void PlayDefaultBGM() override {}
    void PlayBlessingBGM() override {}
    void PlayShopBGM() override {}
    void PlayPotRoomBGM() override {}
    void PlaySFX(const std::string&, float) override {}
    void PlayGameOverBGM() override {}
    // Only interface sounds are kept; music and effects are dropped, so they cannot disturb the
    // comparison.
    void PlayUISound(const std::string& action, float) override { played.push_back(action); }
};

// The rearrangement popup over the same board: blessings 1 on slot 0 and 2 on slot 5.
class RearrangeTest : public PlacementTest {
  protected:
    RearrangeTest() {
        engine::GameObject& root = Node("BlessRearrangePopup", nullptr);
        root.SetActive(false);
        root.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& board = Node("Board", &Node("Panel", &root));
        // These slots have neither image nor position, since the test calls the drag methods
        // directly and sends no pointer events.
        for (int i = 0; i < 16; ++i)
            Node("Slot" + std::to_string(i), &board).AddComponent<BingoSlotUI>();
        board.AddComponent<BingoBoardView>();
        rearrange = &root.AddComponent<BlessRearrangeController>();
        root.AddComponent<PopupUI>();
        root.SetActive(true);
    }
    // A member initialiser, so the sound service exists before the constructor body creates the
    // rearrangement controller.
    UiSounds& sounds = runtime.CreateGameObject("Sounds").AddComponent<UiSounds>();
    BlessRearrangeController* rearrange = nullptr;
};

TEST_F(RearrangeTest, DropsApplyAtOnceAndACursedSlotIsRefusedWithCancel) {
    bingo.GetCursedSlots()[9] = true;
    rearrange->Open(*player);
    struct Step {
        int from;
        int to;  // -1: off the board
        const char* sound;
        int slotOfOne;
        int slotOfTwo;
    };
    // The steps build on each other. The first two are refused and change nothing; 0 to 5 swaps
    // the two blessings; 5 to 3 moves blessing 1 onto an empty slot; a drag from the empty slot 7
    // carries nothing and makes no sound.
    for (Step s : {Step{0, 9, "Cancel", 0, 5}, Step{0, -1, "Cancel", 0, 5},
                   Step{0, 5, "BingoSlotPlace", 5, 0}, Step{5, 3, "BingoSlotPlace", 3, 0},
                   Step{7, 2, nullptr, 3, 0}}) {
        sounds.played.clear();
        rearrange->OnBeginSlotDrag(s.from);
        rearrange->OnEndSlotDrag(s.to < 0 ? std::nullopt : std::optional<int>(s.to));
        EXPECT_EQ(sounds.played,
                  s.sound ? std::vector<std::string>{s.sound} : std::vector<std::string>{})
            << s.from << " -> " << s.to;
        // Read from the real board straight after the drop: this popup has no preview and needs no
        // confirm.
        EXPECT_EQ(Real(s.slotOfOne), one.get()) << s.from << " -> " << s.to;
        EXPECT_EQ(Real(s.slotOfTwo), two.get()) << s.from << " -> " << s.to;
    }
    // The refused drop leaves the curse in place, unlike a confirmed placement, which breaks it.
    EXPECT_TRUE(bingo.IsSlotCursed(9));
}

}  // namespace

namespace {

TEST_F(PlacementTest, TheMiniBoardFollowsPlayerZerosBoard) {
    engine::GameObject& mini = Node("MiniBoard", nullptr);
    mini.SetActive(false);
    for (int i = 0; i < 16; ++i)
        Node("Slot" + std::to_string(i), &mini).AddComponent<BingoSlotUI>();
    auto& view = mini.AddComponent<BingoBoardView>();
    auto& board = mini.AddComponent<InGameBingoController>();
    mini.SetActive(true);
    // Initialize draws the board as it stands, so blessing 1 shows without any change on the
    // board.
    board.Initialize(player);
    EXPECT_EQ(view.GetSlot(0)->GetCurrentBless(), one.get());
    // Set before the placement, so the redraw which that placement sets off has to bring in both
    // the new blessing and the cursed slot.
    bingo.GetCursedSlots()[11] = true;
    Confirm(fresh, 7);
    EXPECT_EQ(view.GetSlot(7)->GetCurrentBless(), fresh.get());
    EXPECT_TRUE(view.GetSlot(11)->IsCursed());
}

}  // namespace
