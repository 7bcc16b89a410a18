/*
 * Checks a popup that asks whether to continue or start a new run and reports the answer through
 * one of two callbacks. The fixture builds the canvas tree and a game manager, and its callbacks
 * append their names to a shared list. Tests open the prompt through the popup interface, send
 * keys or clicks, then compare that list with the prompt's open state and with game.onPopupOpen,
 * which is set while the prompt waits and cleared when it closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "presentation/popups/popup_canvas_manager.h"
#include "presentation/popups/ui_manager.h"
#include "tests/presentation/transition_test_support.h"

namespace {

using presentation_testing::ScreenTest;

class ContinuePromptTest : public ScreenTest {
  protected:
    // The prompt as the game scene builds it: continue in the middle, new run beside it.
    PopupCanvasManager& Build() {
        engine::GameObject& root = Rect("PopupCanvas", nullptr);
        // Stays inactive while the tree is built and is switched on last, when both the path and
        // the object it names are in place.
        root.SetActive(false);
        engine::GameObject& prompt = Rect("ContinuePrompt", &root);
        prompt.AddComponent<engine::ui::CanvasGroup>();
        MakeButton("YesButton", &prompt);
        engine::ui::Button& no = MakeButton("NoButton", &prompt);
        // The offset keeps this button out from under ClickCentre, which has to hit the yes
        // button.
        no.gameObject().transform().SetLocalPosition({0, -60, 0});
        prompt.AddComponent<ConfirmPopupUI>();
        auto& manager = root.AddComponent<PopupCanvasManager>();
        manager.continuePopupPath = "ContinuePrompt";
        root.SetActive(true);
        return manager;
    }
    IPopupCanvasManager* Popups() { return Neighbour<IPopupCanvasManager>(); }

    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    std::vector<std::string> answers;
    // The callback holds a pointer to the fixture, so it must not outlive the test. Appending
    // keeps order and repeats, which is how a double answer would show.
    std::function<void()> Record(std::string what) {
        return [this, what] { answers.push_back(what); };
    }
};

TEST_F(ContinuePromptTest, SubmitAnswersContinueOnceAndOnlyAnAnswerClosesIt) {
    PopupCanvasManager& popups = Build();
    ASSERT_EQ(Popups(), &popups);
    ASSERT_TRUE(Popups()->OpenContinuePrompt(Record("continue"), Record("new run")));
    EXPECT_TRUE(game.onPopupOpen) << "play waits for the answer";
    EXPECT_EQ(popups.continuePopup->focused(), 0);

    Key(engine::Key::Escape);
    ClickCentre();  // on the continue button
    EXPECT_EQ(answers, std::vector<std::string>{"continue"}) << "a click on continue answers";

    ASSERT_TRUE(Popups()->OpenContinuePrompt(Record("continue"), Record("new run")));
    Key(engine::Key::Escape);
    EXPECT_TRUE(popups.continuePromptOpen()) << "Cancel does not dismiss it";
    Key(engine::Key::Enter);
    // Arrives after the first Enter has closed the prompt and must add nothing: the two entries
    // are the earlier click and one Enter.
    Key(engine::Key::Enter);
    EXPECT_EQ(answers, (std::vector<std::string>{"continue", "continue"}));
    EXPECT_FALSE(popups.continuePromptOpen());
    EXPECT_FALSE(game.onPopupOpen);
}

TEST_F(ContinuePromptTest, TheFocusMovesToNewRunAndSubmitPressesIt) {
    PopupCanvasManager& popups = Build();
    Popups()->OpenContinuePrompt(Record("continue"), Record("new run"));
    // Index 0 is the yes button and 1 the no button. Right moves between them although they are
    // offset vertically here.
    Key(engine::Key::Right);
    EXPECT_EQ(popups.continuePopup->focused(), 1);
    Key(engine::Key::Enter);
    EXPECT_EQ(answers, std::vector<std::string>{"new run"});
    ClickCentre();
    EXPECT_EQ(answers, std::vector<std::string>{"new run"}) << "closed: clicks do nothing";
}

TEST_F(ContinuePromptTest, ACloseThatAnswersNeitherContinuesAndReleasesPlay) {
    PopupCanvasManager& popups = Build();
    Popups()->OpenContinuePrompt(Record("continue"), Record("new run"));
    ASSERT_NE(UIManager::TryGetInstance(), nullptr);
    // Closes the prompt without pressing a button. That has to count as continue, or the game
    // would go on waiting for an answer.
    UIManager::TryGetInstance()->CloseAllPopups();
    Frames(2);
    EXPECT_EQ(answers, std::vector<std::string>{"continue"});
    EXPECT_FALSE(popups.continuePromptOpen());
    EXPECT_FALSE(game.onPopupOpen);
}

TEST_F(ContinuePromptTest, WithoutAPromptItSaysSoAndRefuses) {
    engine::GameObject& root = runtime.CreateGameObject("PopupCanvas");
    // No path is set and no prompt exists. The refusal shows in the return value; neither callback
    // runs and play is not held.
    root.AddComponent<PopupCanvasManager>();
    EXPECT_FALSE(Popups()->OpenContinuePrompt(Record("continue"), Record("new run")));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "[PopupCanvasManager] Continue ConfirmPopupUI not assigned."));
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(game.onPopupOpen);
}

}  // namespace
