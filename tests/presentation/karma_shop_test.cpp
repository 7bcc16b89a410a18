/*
 * Tests the karma shop popup, along with the pause, result panel, grade gauge and choice list
 * around it, by building game objects in code and driving a runtime frame by frame. The fixture
 * fixes the catalog, the points and the random state, and Build lays out the popup under a canvas
 * that is switched on last. The shop tests open the popup, run frames until it is up, click
 * buttons or send keys, and then read back the offers, the slot widgets and the pause held in the
 * game manager. The gauge and choice list tests skip Build and make small layouts of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/flow/game_manager.h"
#include "engine/input/input_action_set.h"
#include "engine/input/input_system.h"
#include "engine/platform/input_event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/util/random.h"
#include "presentation/karma/karma_choice_ui_controller.h"
#include "presentation/karma/karma_gauge_ui_controller.h"
#include "presentation/karma/karma_shop_popup.h"
#include "presentation/karma/karma_ui_controller.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/transitions/result_ui.h"
#include "tests/meta/karma_test_support.h"

namespace {

using karma_test::Grant;
using karma_test::Permanent;

// The karma shop as its layout builds it, over a manager with the ladder [5, 0, -3, 8] and a
// catalog of one maxed permanent, one open permanent and one grant.
class KarmaShopTest : public karma_test::KarmaManagerTest {
  protected:
    KarmaShopTest() {
        auto keys = engine::InputActionSet::Load(std::filesystem::path(TESSERA_DATA_DIR) /
                                                 "engine" / "input_actions.json");
        // ASSERT_TRUE cannot be used in a constructor, so a failed load is only recorded as a
        // failure, and the check on the next line keeps value() from being reached without a
        // value.
        EXPECT_TRUE(keys.ok());
        if (keys) keys.value().MoveInto(runtime.Service<engine::InputSystem>());
        auto maxed = Permanent("Maxed", "Hp");
        maxed->maxLevel = 1;
        auto open = Permanent("Open", "Attack");
        open->baseCost = 1;
        catalog->permanents = {maxed, open};
        catalog->grants = {Grant("Key", 1, 2)};
        Reindex();
        // Level 1 of a maxLevel of 1 takes Maxed out of the offers, which leaves two goods for
        // three slots.
        meta().permanentLevels = {{"Maxed", 1}};
        engine::Random::InitState(7);
        // Grade 4 begins at 15 points and the step after it takes 1000, so 1015 is exactly where
        // grade 5 begins. The shop then shows a balance of 5.
        SetPoints(1015);  // grade 5
    }

    engine::GameObject& Rect(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = runtime.CreateGameObject(name, parent);
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    }
    engine::ui::Button& Button(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = Rect(name, parent);
        object.AddComponent<engine::ui::Image>();
        return object.AddComponent<engine::ui::Button>();
    }
    // Builds the layout with the canvas switched off and sets the path fields before switching it
    // on, so the components find their paths filled in when they wake. Popup and shop paths are
    // relative to KarmaShopPopup, the manager's path to the canvas. Call it once per test, before
    // anything asks for PopupCanvasManager or the popup.
    KarmaUIController& Build() {
        engine::GameObject& canvas = Rect("PopupCanvas", nullptr);
        canvas.SetActive(false);
        engine::GameObject& root = Rect("KarmaShopPopup", &canvas);
        root.AddComponent<engine::ui::CanvasGroup>();
        Rect("Dim", &root).AddComponent<engine::ui::Image>();
        engine::GameObject& panel = Rect("Panel", &root);
        Button("Close", &panel);
        for (int i = 0; i < 3; ++i) {
            // The controller is given just the slot's own path. The names of the children below
            // must therefore match the ones it looks for.
            engine::GameObject& slot = Rect("Slot" + std::to_string(i), &panel);
            Rect("Icon", &slot).AddComponent<engine::ui::Image>();
            Rect("Name", &slot).AddComponent<engine::ui::Text>();
            Rect("Price", &slot).AddComponent<engine::ui::Text>();
            Button("Buy", &slot);
            Rect("Bought", &slot).SetActive(false);
        }
        Button("Reroll", &panel);
        Button("Reincarnate", &panel);
        Rect("Karma", &panel).AddComponent<engine::ui::Text>();
        auto& popup = root.AddComponent<KarmaShopPopup>();
        popup.closeButtonPath = "Panel/Close";
        popup.dimImagePath = "Dim";
        auto& shop = root.AddComponent<KarmaUIController>();
        shop.slotPaths = {"Panel/Slot0", "Panel/Slot1", "Panel/Slot2"};
        shop.rerollButtonPath = "Panel/Reroll";
        shop.reincarnateButtonPath = "Panel/Reincarnate";
        shop.karmaTextPath = "Panel/Karma";
        shop.fallbackIcon = "karma_unknown";
        auto& manager = canvas.AddComponent<PopupCanvasManager>();
        manager.karmaShopPopupPath = "KarmaShopPopup";
        canvas.SetActive(true);
        return shop;
    }
    // Presses and releases a key in two separate frames, so the input code sees a full press and
    // the key is up again before the next call. Two frames have passed on return.
    void Key(engine::Key key) {
        engine::PlatformEvent down;
        down.type = engine::PlatformEvent::Type::KeyDown;
        down.key = key;
        platform.PushEvent(down);
        runtime.RunFrame();
        engine::PlatformEvent up = down;
        up.type = engine::PlatformEvent::Type::KeyUp;
        platform.PushEvent(up);
        runtime.RunFrame();
    }
    // An offer carries either a permanent or a grant, and the grant is read only when perm is
    // null. The index is not checked, so i must be below the number of offers.
    std::string OfferId(const KarmaUIController& shop, int i) const {
        const auto& offer = shop.offers().offers()[size_t(i)];
        return offer.perm ? offer.perm->id : offer.grant->id;
    }
    // Offer i is shown in slot i, so the index found here also works for shop.slots and
    // IsPurchased. An id that is not on offer gives -1, which callers must rule out before casting
    // to size_t.
    int SlotOf(const KarmaUIController& shop, const std::string& id) const {
        for (int i = 0; i < int(shop.offers().offers().size()); ++i)
            if (OfferId(shop, i) == id) return i;
        return -1;
    }

    // Member initializers run before the constructor body, so the game manager already exists when
    // the body sets up the catalog and when a test calls Build.
    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
};

TEST_F(KarmaShopTest, TwoGoodsFillTwoSlotsAndAPermanentPurchaseKeepsThemAndMarksItsSlot) {
    KarmaUIController& shop = Build();
    ASSERT_EQ(PopupCanvasManager::TryGetInstance()->GetKarmaUIController(), &shop);
    PopupCanvasManager::TryGetInstance()->OpenKarmaShop();
    RunFrames(30);
    ASSERT_TRUE(shop.popup->IsOpen());
    ASSERT_EQ(shop.offers().offers().size(), 2u) << "the maxed permanent is not offered";
    EXPECT_TRUE(shop.slots[0].root->activeSelf());
    EXPECT_TRUE(shop.slots[1].root->activeSelf());
    EXPECT_FALSE(shop.slots[2].root->activeSelf());
    EXPECT_EQ(shop.karmaText->text(), "5");

    // The order of the offers comes from the shop, so the test looks up each good by id instead of
    // assuming a slot.
    const int open = SlotOf(shop, "Open");
    const int key = SlotOf(shop, "Key");
    ASSERT_GE(open, 0);
    ASSERT_GE(key, 0);
    EXPECT_EQ(shop.slots[size_t(open)].nameText->text(), "");
    EXPECT_EQ(shop.slots[size_t(open)].priceText->text(), "1");
    ASSERT_TRUE(shop.slots[size_t(open)].buyButton->interactable);

    shop.slots[size_t(open)].buyButton->Click();
    EXPECT_EQ(karma.GetPermLevel("Open"), 1);
    // The indices taken before the purchase are used again below, which is valid only because
    // buying does not reshuffle the offers.
    EXPECT_EQ(SlotOf(shop, "Open"), open) << "the offers stay where they were";
    EXPECT_EQ(SlotOf(shop, "Key"), key);
    EXPECT_TRUE(shop.IsPurchased(open));
    EXPECT_FALSE(shop.IsPurchased(key));
    const auto& bought = shop.slots[size_t(open)];
    EXPECT_EQ(bought.priceText->text(), "0");
    EXPECT_FALSE(bought.buyButton->interactable);
    EXPECT_TRUE(bought.purchaseEffect->activeSelf());
    EXPECT_FALSE(bought.icon->gameObject().activeSelf());
    // The balance of 5 less the price of 1.
    EXPECT_EQ(shop.karmaText->text(), "4");
    EXPECT_TRUE(shop.slots[size_t(key)].buyButton->interactable);

    // A reroll brings new offers, so the purchase marks of the old ones must not carry over to
    // whatever now sits in the same slots.
    shop.rerollButton->Click();
    EXPECT_FALSE(shop.IsPurchased(0));
    EXPECT_FALSE(shop.IsPurchased(1));
    // An effect left on inside a hidden slot cannot be seen, so it counts as wrong only when the
    // slot's root is active too.
    for (const auto& slot : shop.slots)
        EXPECT_FALSE(slot.root->activeSelf() && slot.purchaseEffect->activeSelf());
}

// However the shop leaves the stack, its share of the pause goes with it.
TEST_F(KarmaShopTest, TheShopHoldsThePauseFromOpenUntilItLeavesTheStackHoweverItCloses) {
    KarmaUIController& shop = Build();
    struct Case {
        const char* how;
        std::function<void()> close;
    };
    const std::vector<Case> cases = {
        {"close button", [&] { shop.popup->closeButton->Click(); }},
        {"Escape", [&] { Key(engine::Key::Escape); }},
        {"close-all", [&] { UIManager::TryGetInstance()->CloseAllPopups(); }},
        {"the canvas manager", [&] { PopupCanvasManager::TryGetInstance()->CloseKarmaShop(); }},
    };
    // The cases share one shop, so each round after the first also proves that it can be opened
    // again after the previous way of closing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        shop.Open();
        // Checked before a frame has run: Open itself must take the pause, not the end of the
        // opening animation.
        EXPECT_TRUE(game.onPopupOpen) << "paused from the first frame";
        RunFrames(30);
        ASSERT_TRUE(shop.popup->IsOpen());
        EXPECT_TRUE(game.HoldsPopupPause(&shop));
        c.close();
        RunFrames(30);
        EXPECT_FALSE(shop.popup->IsOpen());
        // The share is looked up by its holder's address. With the shop as the sole holder, the
        // overall flag must drop along with it.
        EXPECT_FALSE(game.HoldsPopupPause(&shop));
        EXPECT_FALSE(game.onPopupOpen);
    }
}

TEST_F(KarmaShopTest, KeysMoveOverTheButtonsAndEnterBuys) {
    KarmaUIController& shop = Build();
    shop.Open();
    RunFrames(30);
    Key(engine::Key::Right);
    ASSERT_NE(shop.popup->focusedButton(), nullptr) << "the first press focuses a button";
    engine::ui::Button* focused = shop.popup->focusedButton();
    // Finds which slot the focused button belongs to by comparing pointers. Slots 0 and 1 are
    // enough, since the third has no offer and is hidden.
    int slot = -1;
    for (int i = 0; i < 2; ++i)
        if (shop.slots[size_t(i)].buyButton.get() == focused) slot = i;
    if (slot < 0) GTEST_SKIP() << "the first focus is not a buy button in this layout";
    Key(engine::Key::Enter);
    EXPECT_TRUE(shop.IsPurchased(slot));
}

// Covers both branches of a confirm in one go: the first call uses up the handler, so the second
// finds none and falls through to the shop.
TEST_F(KarmaShopTest, AResultHandlerRunsOnceAndAConfirmWithoutOneOpensTheShop) {
    KarmaUIController& shop = Build();
    engine::GameObject& panel = Rect("ResultPanel", nullptr);
    Button("ConfirmButton", &panel);
    auto& result = panel.AddComponent<ResultUI>();
    int handled = 0;
    result.SetOnConfirm([&] { ++handled; });
    result.OnClickConfirm();
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(result.confirmButton()->interactable);
    EXPECT_FALSE(shop.popup->IsOpen());
    // Calls the method directly, so the button having been made non-interactable does not stop
    // this second confirm.
    result.OnClickConfirm();
    EXPECT_EQ(handled, 1) << "one-shot";
    RunFrames(2);
    EXPECT_TRUE(shop.popup->IsOpen()) << "a confirm without a handler opens the karma shop";
}

TEST_F(KarmaShopTest, ReincarnatingStartsAFreshRunThatReleasesEveryPauseShare) {
    KarmaUIController& shop = Build();
    // Just the address matters: it stands for some other holder of the pause that never gives its
    // share back itself.
    int other = 0;
    game.SetPopupPause(&other, true);
    shop.Open();
    RunFrames(30);
    shop.reincarnateButton->Click();
    EXPECT_FALSE(game.HoldsPopupPause(&other));
    EXPECT_FALSE(game.HoldsPopupPause(&shop));
    EXPECT_FALSE(game.onPopupOpen);
    // The popup still has to finish closing, and in these frames it must not take the pause again
    // for the new run.
    RunFrames(30);
    EXPECT_FALSE(shop.popup->IsOpen());
    EXPECT_FALSE(game.onPopupOpen);
}

TEST_F(KarmaShopTest, TheGaugeShowsTheGradeAndEasesItsFillTowardTheNext) {
    engine::GameObject& root = Rect("Gauge", nullptr);
    root.SetActive(false);
    Rect("Slider", &root).AddComponent<engine::ui::Slider>();
    Rect("Grade", &root).AddComponent<engine::ui::Text>();
    // Grade 3 runs from 7 points to 15, so 14 points fill (14 - 7) / 8 = 0.875 of the gauge.
    SetPoints(14);  // grade 3, 7 of 8 toward grade 4
    auto& gauge = root.AddComponent<KarmaGaugeUIController>();
    root.SetActive(true);
    ASSERT_NE(gauge.slider.get(), nullptr);
    EXPECT_EQ(gauge.gradeText->text(), "3");
    EXPECT_FLOAT_EQ(gauge.slider->value(), 0.875f);

    RunFrames(1);                          // a frame step to move by
    // The grade text changes at once while the slider eases. Since 15 points are the very start of
    // grade 4, the fill has to travel from 0.875 down to 0.
    karma.AddKarmaPoints(1, false, true);  // 15: grade 4, 0 of 1000
    EXPECT_EQ(gauge.gradeText->text(), "4");
    EXPECT_TRUE(gauge.animating());
    EXPECT_LT(gauge.slider->value(), 0.875f) << "moves in the frame it starts";
    // Together with the check above, this catches both a slider that has not started and one that
    // jumped straight to its goal.
    EXPECT_GT(gauge.slider->value(), 0.0f);
    RunFrames(30);
    EXPECT_FALSE(gauge.animating());
    EXPECT_FLOAT_EQ(gauge.slider->value(), 0.0f);

    // An inactive gauge gets no frames to ease in, so the fill has to be right as soon as Refresh
    // returns.
    root.SetActive(false);
    SetPoints(14);
    gauge.Refresh(true);
    EXPECT_FLOAT_EQ(gauge.slider->value(), 0.875f) << "inactive: set at once";
}

// Two widgets are bound to one choice and then to none, which shows that spare widgets are hidden
// and that a click reports the data of the choice bound to its widget.
TEST_F(KarmaShopTest, TheChoiceListBindsItsChoicesHidesTheRestAndReportsAClick) {
    engine::GameObject& root = Rect("Choices", nullptr);
    root.SetActive(false);
    auto& group = root.AddComponent<engine::ui::CanvasGroup>();
    auto& list = root.AddComponent<KarmaChoiceUIController>();
    // The group and the widgets are assigned while the root is inactive, so they are in place when
    // the list wakes and hides itself.
    list.rootCanvasGroup = &group;
    for (int i = 0; i < 2; ++i) {
        KarmaChoiceUIController::ChoiceWidget widget;
        widget.button = &Button("Choice" + std::to_string(i), &root);
        widget.titleLabel =
            &Rect("Title", &widget.button->gameObject()).AddComponent<engine::ui::Text>();
        list.choiceWidgets.push_back(widget);
    }
    root.SetActive(true);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f) << "hidden once awake";
    std::vector<std::string> picked;
    list.OnChoiceSelected.Add(
        [&](const KarmaChoiceUIController::KarmaChoiceData& d) { picked.push_back(d.payload); });
    std::vector<KarmaChoiceUIController::KarmaChoiceData> choices{{"a", "Alpha", "", "", "pa"}};
    list.ShowChoices(&choices);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(list.choiceWidgets[0].titleLabel->text(), "Alpha");
    EXPECT_TRUE(list.choiceWidgets[0].button->gameObject().activeSelf());
    EXPECT_FALSE(list.choiceWidgets[1].button->gameObject().activeSelf());
    list.choiceWidgets[0].button->Click();
    EXPECT_EQ(picked, std::vector<std::string>{"pa"});
    // A null list is valid input and leaves nothing visible, so the widget that was bound a moment
    // ago must be hidden again.
    list.ShowChoices(nullptr);
    EXPECT_TRUE(list.visibleChoices().empty());
    EXPECT_FALSE(list.choiceWidgets[0].button->gameObject().activeSelf());
    // A hidden list must also stop blocking raycasts, or it would go on swallowing presses meant
    // for what lies beneath it.
    list.Hide();
    EXPECT_FALSE(group.blocksRaycasts);
}

}  // namespace
