/*
 * Plays out what happens when the player talks to or stands beside a room feature. The camp fire
 * opens the character select popup through PopupCanvasManager, and its confirm goes by way of
 * GameManager to IPlayerPlacement, where a fake notes the swap. The shop keeper shows his name
 * through IInGameMessageManager, also a fake, and warns when there is no shop to open. The cook
 * pot and the treasure box take a talk without any effect. Frames have to run after a talk or a
 * move before the result is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "presentation/character_select/character_select_popup_ui.h"
#include "presentation/character_select/character_select_ui_controller.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/ui_manager.h"
#include "tests/blessings/bless/bless_fixture.h"
#include "world/damage/damage_info.h"
#include "world/features/camp_fire.h"
#include "world/features/inert_features.h"
#include "world/features/npc.h"

namespace {

// Notes the swaps asked of the character layer.
struct FakePlacement : engine::Component, IPlayerPlacement {
    std::vector<PlayerType> swaps;
    // Registers itself in place of the character layer, so a swap asked for by the game ends in
    // the list above and no character is changed.
    void Awake() override { GameServices::Current().Provide<IPlayerPlacement>(*this, *this); }
    void DespawnAllPlayers() override {}
    void SpawnPlayerAtBootLobby() override {}
    void StartSavedRoom() override {}
    void RelocatePlayerInto(IRoomController&) override {}
    bool TryChangePlayer(PlayerType type) override {
        swaps.push_back(type);
        // Reports success each time, so a test sees what was asked for and not how a refusal is
        // handled.
        return true;
    }
};

// Notes the lasting names shown and hidden, as "show <key>" and "hide".
struct FakeMessages : engine::Component, IInGameMessageManager {
    std::vector<std::string> events;
    engine::Transform* anchor = nullptr;
    float yOffset = 0;
    void Awake() override { GameServices::Current().Provide<IInGameMessageManager>(*this, *this); }
    void ShowLocalizedMessage(const std::string& key, engine::Transform*,
                              std::optional<engine::Color>, std::optional<engine::Vec3>) override {
        // Passing messages get a word of their own, so one shown in place of the lasting name
        // would break the exact lists the keeper's test compares.
        events.push_back("float " + key);
    }
    void ShowPersistentLocalizedMessage(const std::string& key, engine::Transform* at,
                                        engine::Color, float offset) override {
        events.push_back("show " + key);
        anchor = at;
        yOffset = offset;
    }
    void HidePersistentMessage(engine::Transform*) override { events.push_back("hide"); }
};

// The character select popup as its layout builds it, on the popup canvas, for player 0
// standing at (1, 1) of a 5 x 3 room; the texts of the Warrior and the Mage are in the
// string table, the Archer has none.
class TalkTest : public bless_testing::BlessTest {
  protected:
    // The select popup's root is off while its parts and paths are set, and it stays off until a
    // test opens it. The starting values are chosen to be wrong: the texts say "old" and the
    // portraits are black, so a check for an empty text or a white portrait passes only if the
    // popup wrote it.
    TalkTest() {
        game.AddPlayer(*player, *player);
        engine::Localization& strings = runtime.Service<engine::Localization>();
        for (const char* type : {"Warrior", "Mage"})
            for (const char* part : {"Sub", "Name", "PT", "PD", "AT", "AD"})
                strings.SetEntry("ko", "CharacterSelect", std::string(type) + part,
                                 std::string(type) + " " + part);

        engine::GameObject& canvas = Node("PopupCanvas", nullptr);
        engine::GameObject& root = Node("CharacterSelectPopup", &canvas);
        root.SetActive(false);
        root.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& slots = Node("Slots", &root);
        // Nobody is a slot in the layout that is mapped to PlayerType::Total, which is no
        // character; the controller has to pass over it.
        for (const char* type : {"Warrior", "Mage", "Archer", "Nobody"}) {
            engine::GameObject& slot = Node(type, &slots);
            slot.AddComponent<engine::ui::Image>();
            slot.AddComponent<engine::ui::Button>();
            Node("Portrait", &slot).AddComponent<engine::ui::Image>().SetColor({0, 0, 0, 1});
            Node("Cursor", &slot).SetActive(false);
        }
        for (const char* text : {"Sub", "Name", "PT", "PD", "AT", "AD"})
            Node(text, &root).AddComponent<engine::ui::Text>("old");
        Node("Confirm", &root).AddComponent<engine::ui::Button>();
        select = &root.AddComponent<CharacterSelectPopupUI>();
        controller = &root.AddComponent<CharacterSelectUIController>();
        controller->slotContainerPath = "Slots";
        for (auto [type, name] :
             {std::pair{PlayerType::Warrior, "Warrior"}, std::pair{PlayerType::Mage, "Mage"},
              std::pair{PlayerType::Archer, "Archer"}, std::pair{PlayerType::Total, "Nobody"}})
            controller->slotPaths.push_back({type, std::string("Slots/") + name, ""});
        controller->subNamePath = "Sub";
        controller->namePath = "Name";
        controller->passiveTitlePath = "PT";
        controller->passiveDescriptionPath = "PD";
        controller->activeTitlePath = "AT";
        controller->activeDescriptionPath = "AD";
        controller->confirmButtonPath = "Confirm";
        for (auto [type, name] :
             {std::pair{PlayerType::Warrior, "Warrior"}, std::pair{PlayerType::Mage, "Mage"}}) {
            const std::string n = name;
            // The keys match the entries made above: WarriorSub leads to the text "Warrior Sub".
            // The Archer is left out on purpose, so picking him must give an empty panel.
            controller->stringDatabase.entries.push_back(
                {type, n + "Sub", n + "Name", n + "PT", n + "PD", n + "AT", n + "AD"});
        }
        controller->hasStringDatabase = true;
        popups = &canvas.AddComponent<PopupCanvasManager>();
        popups->characterSelectPopup = select;
        // No UIManager is added here by name; the one found comes with PopupCanvasManager, so this
        // has to follow that AddComponent().
        stack = canvas.GetComponent<UIManager>();
    }
    engine::GameObject& Node(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = runtime.CreateGameObject(name, parent);
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    }
    template <class T>
    T& Place(int x, int y, const std::string& name) {
        // The object gets its renderer before the feature, and Initialize() then puts the feature
        // on tile (x, y) of the room.
        engine::GameObject& object = runtime.CreateGameObject(name);
        object.AddComponent<engine::SpriteRenderer>();
        T& feature = object.AddComponent<T>();
        feature.Initialize(At(x, y));
        return feature;
    }
    void StandAt(int x, int y) {
        // Moving the player is not enough: features notice his new tile in the frame that follows.
        player->SetGrid(At(x, y));
        RunFrames(1);
    }
    std::string Shown(const char* path) {
        return select->transform()
            .Find(path)
            ->gameObject()
            .GetComponent<engine::ui::Text>()
            ->text();
    }
    // The six texts in the order sub name, name, passive title and description, active title and
    // description, so a test can compare the whole panel at once.
    std::vector<std::string> Panel() {
        std::vector<std::string> out;
        for (const char* path : {"Sub", "Name", "PT", "PD", "AT", "AD"})
            out.push_back(Shown(path));
        return out;
    }
    // Looks at the cursor object's own switch, whatever the state of the popup above it.
    bool Cursor(const char* slot) {
        return select->transform()
            .Find(std::string("Slots/") + slot + "/Cursor")
            ->gameObject()
            .activeSelf();
    }

    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    FakePlacement& placement = runtime.CreateGameObject("placement").AddComponent<FakePlacement>();
    PopupCanvasManager* popups = nullptr;
    UIManager* stack = nullptr;
    CharacterSelectPopupUI* select = nullptr;
    CharacterSelectUIController* controller = nullptr;
};

TEST_F(TalkTest, TheCampFireOpensTheSelectOnTheCharacterInPlayAndNotASecondTime) {
    // Set before the talk, because the popup starts its selection on the character in play; Mage
    // is the second slot, so a popup that just took the first would fail.
    game.currentPlayerType = PlayerType::Mage;
    CampFire& fire = Place<CampFire>(2, 1, "CampFire");
    fire.Interact(*player);
    RunFrames(30);
    ASSERT_EQ(stack->popupStack().size(), 1u);
    EXPECT_EQ(stack->CurrentOpenPopup(), select);
    EXPECT_EQ(controller->currentSelection(), PlayerType::Mage);
    EXPECT_FALSE(Cursor("Warrior"));
    EXPECT_TRUE(Cursor("Mage"));
    EXPECT_FALSE(Cursor("Archer"));
    EXPECT_FALSE(Cursor("Nobody")) << "a slot of no character is ignored";
    // The slot named Nobody was given for Total, yet the lookup finds nothing: it was never taken
    // on as a slot.
    EXPECT_EQ(controller->SlotOf(PlayerType::Total), nullptr);
    EXPECT_EQ(Panel(), (std::vector<std::string>{"Mage Sub", "Mage Name", "Mage PT", "Mage PD",
                                                 "Mage AT", "Mage AD"}));
    EXPECT_EQ(select->transform()
                  .Find("Slots/Archer/Portrait")
                  ->gameObject()
                  .GetComponent<engine::ui::Image>()
                  ->color(),
              engine::Color::White())
        << "every character is available";

    // The popup is still on top, so this talk must leave the stack at one entry.
    fire.Interact(*player);
    RunFrames(30);
    EXPECT_EQ(stack->popupStack().size(), 1u) << "a talk while it is on top does nothing";
}

TEST_F(TalkTest, TheKeysPickACharacterAndTheConfirmSwapsAndCloses) {
    struct Case {
        const char* name;
        PlayerType inPlay;
        std::vector<engine::Vec2> keys;
        std::vector<PlayerType> swaps;
    };
    // The slots run Warrior, Mage, Archer. One step right from the Warrior is the Mage, and one
    // step left wraps round to the Archer. In the last row the selection stays on the Mage, who is
    // already in play, so the confirm asks for no swap.
    const Case cases[] = {
        {"right picks the Mage", PlayerType::Warrior, {{1, 0}}, {PlayerType::Mage}},
        {"left from the Warrior wraps to the Archer",
         PlayerType::Warrior,
         {{-1, 0}},
         {PlayerType::Archer}},
        {"up and down pick nothing; the one in play changes nothing",
         PlayerType::Mage,
         {{0, 1}, {0, -1}},
         {}},
    };
    for (const Case& c : cases) {
        // The fixture serves all the cases, so the swaps noted for the one before have to go.
        placement.swaps.clear();
        game.currentPlayerType = c.inPlay;
        popups->OpenCharacterSelectPopup();
        RunFrames(30);
        for (engine::Vec2 key : c.keys)
            select->OnNavigate(key);
        // Submit stands for the confirm button: it hands over the selection and closes the popup
        // in one go, and the frames after it let the closing finish.
        select->OnSubmit();
        RunFrames(30);
        EXPECT_EQ(placement.swaps, c.swaps) << c.name;
        EXPECT_TRUE(stack->popupStack().empty()) << c.name << ": the confirm closes it";
        EXPECT_FALSE(game.onPopupOpen) << c.name;
    }
}

TEST_F(TalkTest, APanelWithoutTextsIsEmptyAndAConfirmWithoutASelectionDoesNothing) {
    // The object is switched on directly and not through the canvas manager, so no character in
    // play is passed in and the popup starts without a selection.
    select->gameObject().SetActive(true);
    std::vector<PlayerType> raised;
    // Notes what the confirm hands out. Select() is called four times below, yet one entry is
    // expected at the end, so choosing a slot must not raise the event.
    controller->OnSelectionChanged.Add([&](PlayerType type) { raised.push_back(type); });
    EXPECT_EQ(Panel(), std::vector<std::string>(6, "")) << "nothing chosen yet";
    controller->ConfirmSelection();
    EXPECT_TRUE(raised.empty());
    controller->Select(PlayerType::Total);
    EXPECT_EQ(controller->currentSelection(), PlayerType::Total);
    // The Warrior comes first to fill the panel, so the empty texts after the Archer show that the
    // old ones were cleared and not just never written.
    controller->Select(PlayerType::Warrior);
    controller->Select(PlayerType::Archer);
    EXPECT_EQ(Panel(), std::vector<std::string>(6, "")) << "the Archer has no entry";
    controller->hasStringDatabase = false;
    controller->Select(PlayerType::Warrior);
    EXPECT_EQ(Panel(), std::vector<std::string>(6, "")) << "no database";
    controller->ConfirmSelection();
    // The missing texts do not stop the choice: the Warrior is confirmed with an empty panel.
    EXPECT_EQ(raised, std::vector<PlayerType>{PlayerType::Warrior});
}

TEST_F(TalkTest, TheKeepersNameShowsBesideHimAndGoesWhenThePlayerLeaves) {
    // The name service exists in this test alone; the others run with no message manager at all.
    auto& messages = runtime.CreateGameObject("messages").AddComponent<FakeMessages>();
    NPC& keeper = Place<NPC>(3, 1, "ShopKeeper");
    keeper.nameLocalizationKey = "NPC_ShopKeeper_Name";
    keeper.messageYOffset = 1.2f;
    struct Step {
        int x, y;
        bool inRange;
        std::vector<std::string> events;
    };
    // The keeper stands at (3, 1), and in range means one step away along a row or a column. (1,
    // 1) is two steps off and (2, 2) is diagonal, so both are out. From (2, 1) to (3, 2) the
    // player stays in range, so there is no new event; (4, 2) is diagonal again and hides the
    // name.
    const Step steps[] = {
        {1, 1, false, {}},
        {2, 2, false, {}},  // diagonal
        {2, 1, true, {"show NPC_ShopKeeper_Name"}},
        {3, 2, true, {}},  // still beside: shown once
        {4, 2, false, {"hide"}},
        {4, 1, true, {"show NPC_ShopKeeper_Name"}},
    };
    for (const Step& s : steps) {
        // Cleared before each move, so the list holds the events of that step alone and an empty
        // one means that nothing was shown or hidden.
        messages.events.clear();
        StandAt(s.x, s.y);
        EXPECT_EQ(keeper.isPlayerInRange(), s.inRange) << s.x << "," << s.y;
        EXPECT_EQ(messages.events, s.events) << s.x << "," << s.y;
    }
    EXPECT_EQ(messages.anchor, &keeper.transform());
    EXPECT_FLOAT_EQ(messages.yOffset, 1.2f);
    messages.events.clear();
    // The last step left the player in range with the name showing. Switching the keeper off must
    // hide it, since he no longer gets a frame in which to notice the player leaving.
    keeper.gameObject().SetActive(false);
    EXPECT_FALSE(keeper.isPlayerInRange());
    EXPECT_EQ(messages.events, std::vector<std::string>{"hide"});
}

TEST_F(TalkTest, TheKeeperWithoutAShopWarnsAndTheInertFeaturesDoNothing) {
    NPC& keeper = Place<NPC>(3, 1, "ShopKeeper");
    log.Clear();
    // The fixture's canvas has a manager but no shop controller, which is the first of the two
    // warnings; the second needs the manager itself to be gone.
    keeper.Interact(*player);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[NPC] the popup canvas manager has no shop controller."));
    EXPECT_TRUE(stack->popupStack().empty());

    // The canvas object goes, and popups and stack with it, so neither pointer may be used from
    // here on. The frame lets the removal take effect before the next talk.
    runtime.Destroy(popups->gameObject());
    RunFrames(1);
    log.Clear();
    keeper.Interact(*player);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "[NPC] no popup canvas manager; the shop cannot open."));
    Place<CampFire>(2, 2, "CampFire").Interact(*player);  // nothing to open it on

    CookPot& pot = Place<CookPot>(0, 0, "CookPot");
    // The opposite of what the pot should answer, to show that the field has no say in its break
    // type.
    pot.breakType = BreakType::AttackBreakable;
    EXPECT_EQ(pot.FeatureBreakType(), BreakType::Interact) << "whatever its template says";
    EXPECT_TRUE(pot.BlocksMovement(MovementType::Ground));
    pot.TakeDamage(DamageInfo{});
    EXPECT_EQ(pot.currentDurability, pot.maxDurability) << "hits are ignored";
    pot.Interact(*player);
    TresureBox& box = Place<TresureBox>(4, 0, "TresureBox");
    EXPECT_EQ(box.FeatureBreakType(), BreakType::Interact);
    box.Interact(*player);
    // Counts from the last Clear(), so it covers the camp fire without a canvas, the pot and the
    // box: none of these may log an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(TalkTest, TheFlamesSortWithTheFireOverItsRow) {
    engine::GameObject& object = runtime.CreateGameObject("CampFire");
    // Off until fireRenderer is set, so the fire does not start without its flames. Place() cannot
    // be used here, as it gives no chance to set the field before Initialize().
    object.SetActive(false);
    object.AddComponent<engine::SpriteRenderer>();
    auto& flames =
        runtime.CreateGameObject("Flames", &object).AddComponent<engine::SpriteRenderer>();
    CampFire& fire = object.AddComponent<CampFire>();
    fire.fireRenderer = &flames;
    object.SetActive(true);
    fire.Initialize(At(2, 2));
    EXPECT_EQ(flames.sortingOrder(), fire.thisRenderer()->sortingOrder());
    // The order falls as the row number rises, by 10 a row: on row 2 it is 20 lower than on row 0.
    // The 2 has to match the row given to At().
    EXPECT_EQ(flames.sortingOrder(), 10000 - static_cast<int>(fire.sortOder) - 10 * 2);
}

}  // namespace
