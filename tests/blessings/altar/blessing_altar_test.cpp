/*
 * Drives a blessing altar through a spawned player and real frames, and checks what it tells the
 * things around it: the camera lens, the blessing card and the placement popup. AltarTest builds a
 * room with one altar offering one known blessing; the tests then move the player with StandAt or
 * talk through Interact, and read the altar and the fakes. The two popup fakes register themselves
 * as services in Awake, so a test has a canvas or a popup only if it creates one.
 */
#include "blessings/altar/blessing_altar_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/loot_table.h"
#include "core/data/loot_table_database.h"
#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/render/camera.h"
#include "tests/blessings/bless/bless_fixture.h"
#include "world/features/grid_feature.h"

namespace {

// Stands where the popup canvas and the camera would: notes the placements asked for and
// keeps a lens that zooms at once.
struct FakePopups : engine::Component, IBlessPlacement {
    std::vector<std::shared_ptr<BlessInstance>> placed;
    std::function<void()> done;
    void Awake() override { GameServices::Current().Provide<IBlessPlacement>(*this, *this); }
    // Keeps onDone without calling it, so a take stays open until the test calls done itself.
    bool OpenBlessingPlacement(Player&, std::shared_ptr<BlessInstance> bless,
                               std::function<void()> onDone) override {
        placed.push_back(std::move(bless));
        done = std::move(onDone);
        return true;
    }
};

struct FakeLens : engine::Component, ICameraController {
    // Kept apart from lens so that a test can shift the current lens while the resting size stays
    // 6.
    float resting = 6;
    float lens = 6;
    void FallowStart() override {}
    float restingLens() const override { return resting; }
    float currentLens() const override { return lens; }
    void ZoomLens(float size, float, bool) override { lens = size; }
};

// The popup canvas's card, noting what it was asked to do.
struct FakeCanvas : engine::Component, IPopupCanvasManager, IBlessingCard {
    std::vector<std::string> calls;
    void Awake() override { GameServices::Current().Provide<IPopupCanvasManager>(*this, *this); }
    bool OpenContinuePrompt(std::function<void()>, std::function<void()>) override { return false; }
    void ResetShopInventory(const Room*) override {}
    IBlessingCard* GetBlessingCard() override { return this; }
    void Show(const Item& blessing) override { calls.push_back("Show " + blessing.name); }
    void Hide() override { calls.push_back("Hide"); }
    void HideImmediate() override { calls.push_back("HideImmediate"); }
};

// A 7 x 7 room with the altar in the middle and player 0 on it.
class AltarTest : public bless_testing::BlessTest {
  protected:
    // The base constructor and the member initializers have already run here, so the GameManager
    // exists before the player is added to it.
    AltarTest() {
        SpawnPlayer({".......", ".......", ".......", ".......", ".......", ".......", "......."},
                    0, 0);
        game.AddPlayer(*player, *player);
        engine::GameObject& camera = runtime.CreateGameObject("Main Camera");
        camera.AddComponent<engine::Camera>();
        lens = &camera.AddComponent<FakeLens>();

        asset = Register(bless_testing::MakeBless(7, "Bless", {}));
        asset->canAppearMultipleTimes = true;
        auto table = std::make_shared<LootTable>();
        table->tableID = LootTableID::Altar_Blessing_Pool;
        // An empty result weighs 0 against the asset's 100, so the altar's draw can only give this
        // asset, which the tests compare against.
        table->emptyWeight = 0;
        table->dropList.push_back({asset, 100});
        data.LootDB = std::make_shared<LootTableDatabase>();
        data.LootDB->lootTables.push_back(table);

        engine::GameObject& object = runtime.CreateGameObject("Altar");
        auto& cell = object.AddComponent<Alter>();
        altar = &object.AddComponent<BlessingAltarController>();
        cell.Initialize(At(3, 3));
        RunFrames(1);
    }
    // The altar reacts during a frame, so a move shows in its state only after the frame run here.
    void StandAt(int x, int y) {
        player->SetGrid(At(x, y));
        RunFrames(1);
    }

    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    FakeLens* lens = nullptr;
    std::shared_ptr<Bless> asset;
    BlessingAltarController* altar = nullptr;
};

// The altar stands at 3,3 and is focused while both offsets are at most 2; the card also needs one
// offset to be 0. So 5,5 (offsets 2 and 2) gives focus without a card, 3,5 gives both and 3,6
// (offset 3) neither.
TEST_F(AltarTest, NearnessLiftsWithinTheSquareAndShowsTheCardOnlyOnTheRowOrColumn) {
    ASSERT_NE(altar->heldBlessing(), nullptr);
    struct Case {
        int x, y;
        bool focused;
        bool card;
    };
    for (Case c : {Case{5, 5, true, false}, Case{3, 5, true, true}, Case{3, 6, false, false},
                   Case{1, 3, true, true}, Case{6, 6, false, false}}) {
        StandAt(c.x, c.y);
        EXPECT_EQ(altar->isFocused(), c.focused) << c.x << "," << c.y;
        EXPECT_EQ(altar->blessingInfoVisible(), c.card) << c.x << "," << c.y;
        // In focus the lens shrinks to 85 percent of the resting 6, which is 5.1; stepping out
        // brings it back to 6.
        EXPECT_FLOAT_EQ(lens->lens, c.focused ? 6 * 0.85f : 6);
    }
}

TEST_F(AltarTest, TheCardShowsAlongTheRowOrColumnAndGoesAtTheTalk) {
    auto& canvas = runtime.CreateGameObject("PopupCanvas").AddComponent<FakeCanvas>();
    auto& popups = runtime.CreateGameObject("Popups").AddComponent<FakePopups>();
    struct Step {
        int x, y;
        std::vector<std::string> calls;  // what the card was told on arriving there
    };
    for (const Step& step : {Step{5, 5, {}},               // two cells off diagonally: no card
                             Step{3, 5, {"Show Bless7"}},  // two cells down the column
                             Step{3, 4, {}},               // still on the column: shown once
                             Step{6, 6, {"Hide"}}, Step{1, 3, {"Show Bless7"}}}) {
        // Cleared before each move, so an empty list means the card was told nothing on this step,
        // not that it is hidden.
        canvas.calls.clear();
        StandAt(step.x, step.y);
        EXPECT_EQ(canvas.calls, step.calls) << step.x << "," << step.y;
    }
    canvas.calls.clear();
    // The last step left the player at 1,3 with the card showing, so it is the talk itself that
    // must hide it.
    altar->GetComponent<Alter>()->Interact(*player);
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"Hide"});
    EXPECT_FALSE(altar->blessingInfoVisible());
    EXPECT_EQ(popups.placed.size(), 1u);
}

// The popup fake never finishes a take on its own, so the second talk arrives while the first is
// still open and must add no placement.
TEST_F(AltarTest, TwoQuickTalksStartOneTakeAndTheLensReturnsToRest) {
    auto& popups = runtime.CreateGameObject("Popups").AddComponent<FakePopups>();
    StandAt(3, 4);
    auto& cell = *altar->GetComponent<Alter>();
    cell.Interact(*player);
    cell.Interact(*player);
    ASSERT_EQ(popups.placed.size(), 1u);
    EXPECT_EQ(&popups.placed[0]->BaseData(), asset.get());
    EXPECT_EQ(altar->heldBlessing(), nullptr);
    EXPECT_FALSE(altar->IsInteractable());
    lens->lens = 4;  // the camera stood zoomed by something else
    popups.done();
    EXPECT_FLOAT_EQ(lens->lens, 6) << "back to the resting lens, not the one first seen";
}

// This test creates no FakePopups, so the talk has nowhere to place the blessing, and the altar
// must keep it rather than lose it.
TEST_F(AltarTest, WithoutAPlacementPopupTheAltarSaysSoAndKeepsOffering) {
    altar->Interact(*player);
    EXPECT_NE(altar->heldBlessing(), nullptr);
    EXPECT_TRUE(altar->IsInteractable());
    EXPECT_TRUE(log.ContainsSubstring("[BlessingAltarController] no placement popup"));
}

}  // namespace
