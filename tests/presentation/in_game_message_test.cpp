/*
 * Checks messages that float above an anchor, either for a short time or until hidden. The manager
 * resolves a key or takes plain text, borrows a view from its pool and places it on a layer of the
 * world canvas; the view types the text, follows its anchor and goes back to the pool when done.
 * Persistent messages are found again by their anchor, which lets a repeated call update the same
 * view. Tests step the game clock and compare the active, persistent and pooled counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/platform/null/null_platform.h"
#include "engine/render/text_renderer.h"
#include "engine/util/log.h"
#include "presentation/messages/in_game_message_manager.h"
#include "presentation/messages/in_game_message_trigger.h"
#include "presentation/messages/in_game_message_view.h"
#include "presentation/messages/world_space_canvas_root.h"
#include "tests/support/frame_stepping.h"

namespace {

class InGameMessageTest : public ::testing::Test {
  protected:
    InGameMessageTest() {
        auto& strings = runtime.Service<engine::Localization>();
        // The key exists in two languages and the tests expect the Korean text. The "no_id" entry
        // sits in a different table from the HUD keys.
        strings.SetEntry("ko", "HUD", "UI_No_Key", "열쇠가 없습니다");
        strings.SetEntry("en", "HUD", "UI_No_Key", "No key");
        strings.SetEntry("ko", "LuStringTable", "no_id", "이름 없음");
        anchor.transform().SetPosition({3, 2, 0});
    }
    // Returns null for several views as well as for none, so one null check covers both mistakes.
    InGameMessageView* OnlyActive() {
        return messages.activeViews().size() == 1 ? messages.activeViews()[0].get() : nullptr;
    }

    engine::LogCapture log{engine::LogCapture::Silent};
    engine::NullPlatform platform;
    engine::Runtime runtime{platform};
    WorldSpaceCanvasRoot& canvas =
        runtime.CreateGameObject("WorldSpaceCanvas").AddComponent<WorldSpaceCanvasRoot>();
    InGameMessageManager& messages =
        runtime.CreateGameObject("InGameMessageManager").AddComponent<InGameMessageManager>();
    engine::GameObject& anchor = runtime.CreateGameObject("Chest");
};

TEST_F(InGameMessageTest, AFloatingMessageRisesHoldsAndDisappears) {
    // Two views wait in the pool from the start. Finding two again at the end shows that the used
    // view came back.
    EXPECT_EQ(messages.pooledCount(), 2u);
    messages.ShowLocalizedMessage("UI_No_Key", &anchor.transform(), engine::Color(1, 0.9f, 0),
                                  std::optional<float>{});
    InGameMessageView* view = OnlyActive();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->currentMessage(), "열쇠가 없습니다");
    EXPECT_EQ(view->transform().parent(),
              canvas.GetLayerRoot(WorldSpaceCanvasLayer::FloatingMessages));
    // The caller's colour tints the main text.
    EXPECT_EQ(view->textMesh()->color(), engine::Color(1, 0.9f, 0));

    engine::testing::RunUntilGameTime(runtime, 0.6);
    // The rise is over by now: the anchor's y of 2 plus 1.1 plus 1.25 gives 4.35.
    EXPECT_NEAR(view->transform().position().y, 2 + 1.1f + 1.25f, 1e-4f);
    EXPECT_EQ(view->textMesh()->text(), "열쇠가 없습니다");
    // It follows its anchor.
    anchor.transform().SetPosition({5, 2, 0});
    engine::testing::RunUntilGameTime(runtime, 0.95);
    EXPECT_NEAR(view->transform().position().x, 5, 1e-4f);
    // The hold ends between 0.95 s and 1.05 s; the two checks bracket that moment without
    // depending on the exact frame.
    EXPECT_FALSE(view->typewriter().disappearing());
    engine::testing::RunUntilGameTime(runtime, 1.05);
    EXPECT_TRUE(view->typewriter().disappearing());
    engine::testing::RunUntilGameTime(runtime, 1.5);
    EXPECT_TRUE(messages.activeViews().empty());
    EXPECT_EQ(messages.pooledCount(), 2u);
}

TEST_F(InGameMessageTest, KeysResolveWithTheirFallbacks) {
    struct Case {
        std::string key;
        std::string shown;
    };
    // A key without an entry is shown as itself, and an empty key becomes the literal "no_id".
    const Case cases[] = {
        {"UI_No_Key", "열쇠가 없습니다"}, {"UI_Missing", "UI_Missing"}, {"", "no_id"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(messages.ResolveLocalizedString(c.key), c.shown);
    }
    // An empty key shows nothing floating, but the "no_id" entry as a persistent one.
    messages.ShowLocalizedMessage("", &anchor.transform(), std::nullopt, std::optional<float>{});
    EXPECT_TRUE(messages.activeViews().empty());
    messages.ShowPersistentLocalizedMessage("", &anchor.transform());
    ASSERT_NE(OnlyActive(), nullptr);
    // The persistent path goes one step further than ResolveLocalizedString: it shows the text
    // stored under "no_id", not the key.
    EXPECT_EQ(OnlyActive()->currentMessage(), "이름 없음");
}

TEST_F(InGameMessageTest, APersistentMessageUpdatesInPlace) {
    messages.ShowPersistentMessage("상인", &anchor.transform(), std::nullopt, 1.6f);
    InGameMessageView* view = messages.PersistentViewOf(&anchor.transform());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->typings(), 1);
    // Long enough for the typing to finish, so the full text read below would be cut short if the
    // repeated call had started it again.
    engine::testing::RunUntilGameTime(runtime, 0.5);
    messages.ShowPersistentMessage("상인", &anchor.transform(), std::nullopt, 1.6f);
    EXPECT_EQ(messages.PersistentViewOf(&anchor.transform()), view);
    // The same text on the same anchor leaves the running view alone; only changed text, as
    // further down, types again, and still in the same view.
    EXPECT_EQ(view->typings(), 1);
    EXPECT_EQ(view->textMesh()->text(), "상인");
    EXPECT_EQ(messages.activeViews().size(), 1u);

    messages.ShowPersistentMessage("상점 주인", &anchor.transform(), std::nullopt, 1.6f);
    EXPECT_EQ(messages.PersistentViewOf(&anchor.transform()), view);
    EXPECT_EQ(view->typings(), 2);

    // Hiding an anchor without a message does nothing; hiding this one returns its view.
    engine::GameObject& other = runtime.CreateGameObject("Other");
    messages.HidePersistentMessage(&other.transform());
    EXPECT_EQ(messages.persistentCount(), 1u);
    messages.HidePersistentMessage(&anchor.transform());
    // The anchor's entry goes at once, while the view needs time to disappear before it leaves the
    // active list.
    EXPECT_EQ(messages.persistentCount(), 0u);
    engine::testing::RunUntilGameTime(runtime, 1.5);
    EXPECT_TRUE(messages.activeViews().empty());
}

TEST_F(InGameMessageTest, AMessageWhoseAnchorIsDestroyedGoesBackToThePool) {
    // A separate object is destroyed here, so the fixture's own anchor stays valid.
    engine::GameObject& keeper = runtime.CreateGameObject("Keeper");
    messages.ShowPersistentMessage("상인", &keeper.transform());
    ASSERT_EQ(messages.persistentCount(), 1u);
    runtime.Destroy(keeper);
    engine::testing::RunUntilGameTime(runtime, 1.0);
    // Nobody hides this message: the manager has to notice the lost anchor, drop its entry and
    // take the view back.
    EXPECT_EQ(messages.persistentCount(), 0u);
    EXPECT_TRUE(messages.activeViews().empty());
    EXPECT_EQ(messages.pooledCount(), 2u);
}

TEST_F(InGameMessageTest, ATriggerShowsOnceAndOnlyForItsLayers) {
    auto& trigger = anchor.AddComponent<InGameMessageTrigger>();
    // The trigger is given no key, so this text is what it shows.
    trigger.fallbackMessage = "조심하세요";
    trigger.showOnce = true;
    // A bit mask by layer number: 1u << 3 lets in layer 3 and refuses layer 1.
    trigger.triggerLayers = 1u << 3;
    trigger.Enter(1);
    EXPECT_TRUE(messages.activeViews().empty());
    // The refused entry before this one must not use up the single showing.
    trigger.Enter(3);
    ASSERT_EQ(messages.activeViews().size(), 1u);
    EXPECT_EQ(messages.activeViews()[0]->currentMessage(), "조심하세요");
    // A second valid entry adds nothing. No frame has run since the first, so its message is still
    // the one counted.
    trigger.Enter(3);
    EXPECT_EQ(messages.activeViews().size(), 1u);
}

}  // namespace
