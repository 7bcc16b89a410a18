/*
 * Drives the keeper's shop from drawing its stock to buying, closing and reopening, with each
 * random value scripted. ShopPopupController draws the offers and takes the purchases,
 * NPCShopPopupUI shows them in three slots on the UIManager's stack, and ItemManager reports gold
 * from the saved run's inventory. A test scripts the draws and sets the gold first, then calls
 * Open(), since the stock is drawn at the opening. Stock is kept from one opening to the next
 * until ResetShopInventory().
 */
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "blessings/item_manager.h"
#include "core/data/item.h"
#include "core/data/loot_table.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/shop/npc_shop_popup_ui.h"
#include "presentation/shop/shop_popup_controller.h"
#include "presentation/shop/shop_slot_ui.h"
#include "tests/blessings/bless/bless_fixture.h"

namespace {

// Hands out the given values in order, then 0.5 for ever; counts what it handed out.
struct ScriptedValues : engine::RandomSource {
    std::deque<float> values;
    int drawn = 0;
    // Not counted in drawn, so drawnAtOpen covers the NextValue() calls alone.
    uint32_t NextUInt32() override { return 0; }
    float NextValue() override {
        ++drawn;
        // A script that is too short does not fail by itself: the missing values become 0.5, which
        // is the middle item as a pick and full price as a roll. The checks on drawnAtOpen are
        // what show a wrong number of draws.
        if (values.empty()) return 0.5f;
        float v = values.front();
        values.pop_front();
        return v;
    }
};

// An item that notes who picked it up instead of giving anything.
struct NotedItem : Item {
    // Mutable because OnPickup() is const, yet the note has to be kept on the item.
    mutable std::vector<Character*> pickedBy;
    void OnPickup(Character& character, engine::Vec3) const override {
        pickedBy.push_back(&character);
    }
};

// The plain name matters to the tests: the purchase message in the log starts with it, as in
// "Cheap 구매 성공!".
std::shared_ptr<NotedItem> MakeItem(int id, const std::string& name, int price) {
    auto item = std::make_shared<NotedItem>();
    item->itemID = id;
    item->name = name;
    item->localizedName = "Item_" + name + "_Name";
    item->itemIcon = "Item_" + name;
    item->basePrice = price;
    return item;
}

// The shop popup with three slots as its layout builds it, on a popup stack, for a player
// whose run inventory holds `gold`; its pool holds items priced 5, 35 and 45, equally likely.
class ShopTest : public bless_testing::BlessTest {
  protected:
    // The root goes off before its components are added and stays off here; Open() turns it on
    // once the paths, the pool and the sprites are set. The item members are already built when
    // this body runs, so the pool can take them.
    ShopTest() {
        engine::GameObject& canvas = Node("PopupCanvas", nullptr);
        stack = &canvas.AddComponent<UIManager>();
        engine::GameObject& root = Node("NPCShopPopup", &canvas);
        root.SetActive(false);
        root.AddComponent<engine::ui::CanvasGroup>();
        Node("Gold", &root).AddComponent<engine::ui::Text>();
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& slot = Node("Slot" + std::to_string(i), &root);
            slot.AddComponent<engine::ui::Image>();
            Node("Icon", &slot).AddComponent<engine::ui::Image>();
            Node("Frame", &slot).AddComponent<engine::ui::Image>();
            engine::GameObject& name = Node("Name", &slot);
            name.AddComponent<engine::ui::Text>();
            name.AddComponent<engine::LocalizedText>();
            Node("Price", &slot).AddComponent<engine::ui::Text>();
            Node("Discount", &slot);
            Node("BuyButton", &slot).AddComponent<engine::ui::Button>();
            // A sprite name of its own, so the purchase test can tell by the background image that
            // the slot has changed to sold out.
            slot.AddComponent<ShopSlotUI>().soldOutSprite = "SoldOut";
        }
        view = &root.AddComponent<NPCShopPopupUI>();
        view->goldTextPath = "Gold";
        shop = &root.AddComponent<ShopPopupController>();
        // With no empty weight each draw gives an item, so a slot uses exactly one pick and one
        // roll, six values for the three slots.
        pool.emptyWeight = 0;
        for (const auto& item : {cheap, middle, dear})
            pool.dropList.push_back({item, 1});
        shop->shopItemPool = &pool;
        inventory().gold = 0;
    }
    engine::GameObject& Node(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = runtime.CreateGameObject(name, parent);
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    }
    // The same gold that items.Gold() reports; tests set it here and read it back there after a
    // purchase.
    SaveLoadDataManager::InventoryRuntime& inventory() { return save.Runtime().inventory; }
    // Opens the shop as the keeper's talk does: the popup's object on, then the controller.
    void Open() {
        view->gameObject().SetActive(true);
        shop->Open(*player);
        // Read before the frames run, so it holds what the opening itself drew and nothing a later
        // frame might draw. It counts from the last Script() call, not from the start of this
        // opening.
        drawnAtOpen = random.drawn;
        RunFrames(30);
    }
    void Close() {
        stack->CloseCurrentPopup();
        RunFrames(30);
    }
    // The fixture does not fill shopSlots itself, so use this after Open().
    ShopSlotUI& Slot(int i) { return *view->shopSlots[size_t(i)]; }
    std::string PriceShown(int i) {
        return Slot(i)
            .transform()
            .Find("Price")
            ->gameObject()
            .GetComponent<engine::ui::Text>()
            ->text();
    }
    std::string GoldShown() {
        return view->transform()
            .Find("Gold")
            ->gameObject()
            .GetComponent<engine::ui::Text>()
            ->text();
    }
    // The draws of one stock: for each slot the pick in [0, 1] and the discount roll.
    void Script(std::vector<float> values) {
        // Replaces whatever an earlier script left over and restarts the count, so the next
        // drawnAtOpen belongs to this script.
        random.values.assign(values.begin(), values.end());
        random.drawn = 0;
    }

    // Declared before the scope that installs it, so the source exists first and is destroyed
    // after the scope has ended.
    ScriptedValues random;
    engine::ScopedRandomSource scoped{random};
    int drawnAtOpen = 0;  // the values the last opening drew
    ItemManager& items = runtime.CreateGameObject("ItemManager").AddComponent<ItemManager>();
    std::shared_ptr<NotedItem> cheap = MakeItem(2001, "Cheap", 5);
    std::shared_ptr<NotedItem> middle = MakeItem(2002, "Middle", 35);
    std::shared_ptr<NotedItem> dear = MakeItem(2003, "Dear", 45);
    LootTable pool;
    UIManager* stack = nullptr;
    NPCShopPopupUI* view = nullptr;
    ShopPopupController* shop = nullptr;
};

TEST(ShopPriceTest, TheDiscountTakesThirtyPercentAndRoundsHalvesToEven) {
    struct Case {
        int base, price;
    };
    // The halves show the rounding: 35 gives 24.5 and goes down to 24, while 45 gives 31.5 and
    // goes up to 32, the even neighbour each time. A price of 1 gives 0.7 and stays 1, so it is
    // not given away.
    for (Case c : {Case{5, 4}, Case{35, 24}, Case{45, 32}, Case{15, 10}, Case{25, 18}, Case{10, 7},
                   Case{0, 0}, Case{1, 1}})
        EXPECT_EQ(DiscountedShopPrice(c.base), c.price) << c.base;
}

TEST_F(ShopTest, EachSlotDrawsAnOfferAndARollBelowATenthDiscountsIt) {
    struct Case {
        const char* name;
        std::vector<float> script;
        std::vector<int> prices;
        std::vector<bool> discounted;
    };
    // Values come in pairs, pick then roll. The three items share the range equally: 0.1 falls in
    // the first third (price 5), 0.5 in the second (35) and 0.9 in the last (45). In the first row
    // 0.1 with a roll of 0.05 is the cheap item at 4. In the second, 0.9 with a roll of 0.1 is the
    // dear one at its full 45, since the roll has to be below a tenth.
    const Case cases[] = {
        {"all discounted", {0.1f, 0.05f, 0.5f, 0.0f, 0.9f, 0.09f}, {4, 24, 32}, {true, true, true}},
        {"a roll of exactly a tenth is full price",
         {0.9f, 0.1f, 0.1f, 0.99f, 0.5f, 0.5f},
         {45, 5, 35},
         {false, false, false}},
    };
    for (const Case& c : cases) {
        Script(c.script);
        // Without the reset the second case would reopen the first one's stock and leave its
        // script undrawn.
        shop->ResetShopInventory(nullptr);
        Open();
        ASSERT_EQ(shop->shopItems().size(), 3u) << c.name;
        for (int i = 0; i < 3; ++i) {
            const ShopItemRuntimeData& offer = shop->shopItems()[size_t(i)];
            EXPECT_EQ(offer.finalPrice, c.prices[size_t(i)]) << c.name << " slot " << i;
            EXPECT_EQ(offer.isDiscounted, c.discounted[size_t(i)]) << c.name << " slot " << i;
            EXPECT_FALSE(offer.isSold);
            EXPECT_EQ(PriceShown(i), std::to_string(c.prices[size_t(i)])) << c.name;
            EXPECT_TRUE(Slot(i).isPurchasable());
        }
        EXPECT_EQ(drawnAtOpen, 6) << c.name << ": one pick and one roll per slot";
        Close();
    }
}

TEST_F(ShopTest, APurchaseSpendsThePriceHandsTheItemOverAndSellsTheSlot) {
    Script({0.1f, 0.05f, 0.5f, 0.5f, 0.9f, 0.5f});  // 4 (discounted), 35, 45
    inventory().gold = 4;
    Open();
    EXPECT_EQ(GoldShown(), "4");
    log.Clear();

    // The middle item costs 35 against 4 gold. The refusal must leave all three untouched: the
    // offer, the item and the gold.
    view->shopSlots[1]->purchaseButton->Click();
    EXPECT_TRUE(log.Contains("골드가 부족합니다!"));
    EXPECT_FALSE(shop->shopItems()[1].isSold) << "the offer stays on sale";
    EXPECT_TRUE(middle->pickedBy.empty());
    EXPECT_EQ(items.Gold(), 4);

    // The discounted 5 costs 4, exactly the gold held, so this also checks that a price equal to
    // the gold is enough.
    view->shopSlots[0]->purchaseButton->Click();
    EXPECT_TRUE(log.Contains("Cheap 구매 성공!"));
    EXPECT_EQ(items.Gold(), 0) << "exactly the price leaves nothing";
    EXPECT_EQ(GoldShown(), "0") << "the gold text follows the change";
    ASSERT_EQ(cheap->pickedBy.size(), 1u);
    EXPECT_EQ(cheap->pickedBy[0], player);
    EXPECT_TRUE(shop->shopItems()[0].isSold);
    EXPECT_FALSE(Slot(0).isPurchasable());
    EXPECT_FALSE(Slot(0).purchaseButton->interactable);
    EXPECT_EQ(Slot(0).backgroundSlotImage->sprite(), "SoldOut");
    EXPECT_EQ(stack->CurrentOpenPopup(), view) << "the popup stays open";

    shop->AttemptPurchase(0);
    EXPECT_EQ(cheap->pickedBy.size(), 1u) << "a sold offer sells once";
}

TEST_F(ShopTest, TheStockStaysUntilTheNextRoomEntryAndIsDrawnAnewAfterIt) {
    Script({0.1f, 0.5f, 0.5f, 0.5f, 0.9f, 0.5f});
    inventory().gold = 100;
    Open();
    shop->AttemptPurchase(2);
    // A copy, not a reference: the stock after the reopening has to be compared with what it was,
    // including the sold mark on slot 2.
    const std::vector<ShopItemRuntimeData> before = shop->shopItems();
    Close();
    EXPECT_FALSE(view->gameObject().activeSelf());

    // Values that would show a redraw at once: each pair is the dear item with a roll of 0, so all
    // three slots would cost 32. The reopening must leave them unused, and they then serve the
    // opening after the reset.
    Script({0.9f, 0.0f, 0.9f, 0.0f, 0.9f, 0.0f});
    Open();
    EXPECT_EQ(drawnAtOpen, 0) << "a reopening in the same room draws nothing";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shop->shopItems()[i].item, before[i].item);
        EXPECT_EQ(shop->shopItems()[i].finalPrice, before[i].finalPrice);
        EXPECT_EQ(shop->shopItems()[i].isSold, before[i].isSold);
    }
    EXPECT_FALSE(Slot(2).isPurchasable()) << "the sold slot stays sold out";
    Close();

    log.Clear();
    shop->ResetShopInventory(nullptr);
    EXPECT_TRUE(log.Contains("상점 인벤토리가 초기화되었습니다. 다음에 열릴 때 리롤됩니다."));
    Open();
    // Counted since Script(), so six covers the reset as well: it draws nothing itself and leaves
    // the draw to the next opening.
    EXPECT_EQ(drawnAtOpen, 6);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shop->shopItems()[i].item, dear.get());
        EXPECT_EQ(shop->shopItems()[i].finalPrice, 32);
        EXPECT_FALSE(shop->shopItems()[i].isSold);
    }
}

TEST_F(ShopTest, AnEmptyDrawIsRedrawnAndAPoolThatGivesNothingLeavesItsSlotSoldOut) {
    pool.dropList = {{cheap, 50}};
    pool.emptyWeight = 50;  // below 0.5 nothing, from 0.5 the cheap item
    // Slot 0 finds its item on the third draw; slots 1 and 2 never do.
    std::vector<float> script{0.1f, 0.2f, 0.7f, 0.5f};
    // The zeros must be written out: once the script is empty the source gives 0.5, which would
    // pick the cheap item here.
    for (int i = 0; i < 2 * ShopPopupController::kMaxDraws; ++i)
        script.push_back(0.0f);
    Script(script);
    log.Clear();
    Open();
    // Slot 0 takes two empty picks, the pick of 0.7 and its roll, four values. The other two use
    // up their draws and take no roll, as there is no price to discount; with 50 draws each that
    // makes 104.
    EXPECT_EQ(drawnAtOpen, 4 + 2 * ShopPopupController::kMaxDraws) << "at most 50 draws a slot";
    EXPECT_EQ(shop->shopItems()[0].item, cheap.get());
    EXPECT_TRUE(Slot(0).isPurchasable());
    for (int i : {1, 2}) {
        const ShopItemRuntimeData& empty = shop->shopItems()[size_t(i)];
        EXPECT_EQ(empty.item, nullptr);
        EXPECT_TRUE(empty.isSold) << "nothing to sell";
        EXPECT_FALSE(Slot(i).isPurchasable());
        EXPECT_FALSE(Slot(i).purchaseButton->interactable);
    }
    EXPECT_TRUE(log.ContainsSubstring("the pool gave no item in 50 draws"));
    inventory().gold = 10;
    // The button is switched back on by hand so that the click reaches the purchase, which has to
    // refuse the empty offer although 10 gold is there.
    Slot(1).purchaseButton->interactable = true;  // even a forced click buys nothing
    Slot(1).purchaseButton->Click();
    EXPECT_EQ(items.Gold(), 10);
    EXPECT_FALSE(log.ContainsSubstring("구매 성공"));
}

TEST_F(ShopTest, OpeningWhileOpenListensOnceAndClosingStopsListening) {
    // Sizes are taken as a baseline, since others may listen to the same events; the shop may add
    // exactly one listener to each, and closing must take it away again.
    const size_t gold = items.OnGoldChanged.size();
    const size_t keys = items.OnKeysChanged.size();
    const size_t pickaxes = items.OnPickaxesChanged.size();
    Open();
    // A second opening with no close between: it must neither add listeners nor put the popup on
    // the stack twice.
    shop->Open(*player);
    RunFrames(2);
    EXPECT_EQ(items.OnGoldChanged.size(), gold + 1);
    EXPECT_EQ(items.OnKeysChanged.size(), keys + 1);
    EXPECT_EQ(items.OnPickaxesChanged.size(), pickaxes + 1);
    EXPECT_EQ(stack->popupStack().size(), 1u);
    Close();
    EXPECT_EQ(items.OnGoldChanged.size(), gold);
    EXPECT_EQ(items.OnKeysChanged.size(), keys);
    EXPECT_EQ(items.OnPickaxesChanged.size(), pickaxes);
}

}  // namespace
