/*
 * Drives UIManager's popup stack frame by frame and checks which popups are stacked, which one
 * takes input, when GameManager's pause flag rises and falls, and when the close sound is
 * requested. The first fixture builds a canvas with the stack, a game manager and a recording
 * sound manager; its tests add popups to that canvas and advance time between calls. Opening and
 * closing can take many frames, so a check made straight after a call sees only its immediate
 * effect. The second fixture adds a prompt whose events and callbacks are logged in one list,
 * which makes their order testable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/transform.h"
#include "presentation/popups/confirm_popup_ui.h"
#include "presentation/popups/popup_ui.h"
#include "presentation/popups/ui_manager.h"
#include "tests/presentation/transition_test_support.h"

namespace {

using presentation_testing::ScreenTest;

// Notes the interface sounds the stack asks for.
struct SoundLog : engine::Component, ISoundManager {
    std::vector<std::string>* sounds = nullptr;
    // Registers this component as the ISoundManager service, so a close sound requested through
    // GameServices lands here. The overrides with empty bodies swallow the other requests.
    void Awake() override { GameServices::Current().Provide<ISoundManager>(*this, *this); }
    void PlayDefaultBGM() override {}
    void PlayBlessingBGM() override {}
    void PlayShopBGM() override {}
    void PlayPotRoomBGM() override {}
    void PlaySFX(const std::string&, float) override {}
    void PlayGameOverBGM() override {}
    void PlayUIPopupSmallClose() override {
        // The fixture assigns the pointer only after AddComponent has returned, so until then it
        // is null.
        if (sounds) sounds->push_back("close");
    }
};

class PopupStackTest : public ScreenTest {
  protected:
    // Default member initialisers run before this body, so the GameManager already exists when the
    // canvas and the stack are created.
    PopupStackTest() {
        canvas = &Rect("PopupCanvas", nullptr);
        canvas->AddComponent<engine::ui::OverlayCanvas>();
        stack = &canvas->AddComponent<UIManager>();
        runtime.CreateGameObject("Sound").AddComponent<SoundLog>().sounds = &sounds;
    }
    // A popup with a full-screen dim and a 100 x 60 content panel scaling in (0.25 s).
    PopupUI& MakePopup(const std::string& name, bool withContent = true) {
        engine::GameObject& root = Rect(name, canvas);
        root.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& dim = Rect("Dim", &root);
        dim.AddComponent<engine::ui::Image>(engine::Color::Black());
        if (withContent) {
            engine::GameObject& panel = Rect("Panel", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 60});
            panel.AddComponent<engine::ui::Image>();
        }
        auto& popup = root.AddComponent<PopupUI>();
        // Both paths are relative to the popup's root. They are set after AddComponent returns, so
        // the popup has to resolve them later than its own creation.
        popup.dimImagePath = "Dim";
        if (withContent) popup.contentRootPath = "Panel";
        return popup;
    }
    // Frames of unscaled time (1/64 s each in the fixed step).
    void Seconds(float s) { Frames(int(s * 64) + 2); }
    bool Interactable(PopupUI& p) { return p.canvasGroup()->interactable; }
    bool Shown(PopupUI& p) {
        // Being active is not enough: an active popup whose group has alpha 0 is still invisible.
        return p.gameObject().activeInHierarchy() && p.canvasGroup()->alpha() > 0;
    }
    // Lists the popups from bottom to top, so the last entry is the one that takes input.
    std::vector<PopupUI*> Stack() {
        std::vector<PopupUI*> out;
        for (const auto& p : stack->popupStack())
            out.push_back(p.get());
        return out;
    }

    GameManager& game = runtime.CreateGameObject("GameManager").AddComponent<GameManager>();
    engine::GameObject* canvas = nullptr;
    UIManager* stack = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(PopupStackTest, TwoOpensInAFramePushItOnceAndItOpensInteractableOnTop) {
    PopupUI& a = MakePopup("A");
    EXPECT_FALSE(Shown(a));
    stack->OpenPopup(&a);
    // No frame runs between the two calls, so the second one meets a popup that is already stacked
    // but still scaling in.
    stack->OpenPopup(&a);
    EXPECT_EQ(Stack(), std::vector<PopupUI*>{&a});
    EXPECT_TRUE(a.IsOpen());
    EXPECT_FALSE(Interactable(a)) << "not while its panel scales in";
    EXPECT_FALSE(game.onPopupOpen) << "the pause comes at the end of the animation";
    // 0.3 s gives int(19.2) + 2 = 21 frames, past the 16 frames that the 0.25 s scale-in lasts.
    Seconds(0.3f);
    EXPECT_TRUE(Interactable(a));
    EXPECT_TRUE(game.onPopupOpen);
    EXPECT_FALSE(stack->IsTransitioning());
}

TEST_F(PopupStackTest, BOpenedWhileAOpensSetsThePauseOnceWhenBsAnimationEnds) {
    PopupUI& a = MakePopup("A");
    PopupUI& b = MakePopup("B");
    stack->OpenPopup(&a);
    Frames(4);
    stack->OpenPopup(&b);
    EXPECT_EQ(Stack(), (std::vector<PopupUI*>{&a, &b}));
    EXPECT_EQ(&canvas->transform().GetChild(canvas->transform().childCount() - 1)->gameObject(),
              &b.gameObject())
        << "drawn over its sibling";
    // The scale-in lasts 16 frames. A is now at 4 + 14 = 18 and B at 14, so A's finished animation
    // must neither raise the pause nor give A input while B is still on its way.
    Frames(14);  // A's animation has ended, B's not
    EXPECT_FALSE(game.onPopupOpen);
    EXPECT_FALSE(Interactable(a)) << "only the top is ever interactable";
    EXPECT_FALSE(Interactable(b));
    Seconds(0.25f);
    EXPECT_TRUE(game.onPopupOpen);
    EXPECT_TRUE(Interactable(b));
    EXPECT_FALSE(Interactable(a));
}

TEST_F(PopupStackTest, AMiddlePopupClosesAtOnceSilentlyAndTheTopStays) {
    PopupUI& a = MakePopup("A");
    PopupUI& b = MakePopup("B");
    stack->OpenPopup(&a);
    Seconds(0.3f);
    stack->OpenPopup(&b);
    Seconds(0.3f);
    // A popup below the top leaves without an animation: A is inactive before another frame runs,
    // and B's input and the pause stay as they were.
    stack->CloseSpecificPopup(&a);
    EXPECT_EQ(Stack(), std::vector<PopupUI*>{&b});
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(Interactable(b));
    EXPECT_TRUE(game.onPopupOpen);

    int lastClosed = 0;
    // Set only after A has gone, so the count covers the closing of B, which empties the stack.
    stack->OnLastPopupClosed = [&] { ++lastClosed; };
    stack->CloseCurrentPopup();
    EXPECT_EQ(sounds, std::vector<std::string>{"close"});
    EXPECT_TRUE(game.onPopupOpen) << "held until the close animation ends";
    Seconds(0.25f);
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(game.onPopupOpen);
    EXPECT_EQ(lastClosed, 1);
}

TEST_F(PopupStackTest, APopupReopenedDuringItsOwnCloseEndsOpenAndVisible) {
    PopupUI& a = MakePopup("A");
    stack->OpenPopup(&a);
    Seconds(0.3f);
    stack->CloseCurrentPopup();
    Frames(6);  // in the middle of its close
    // The new request has to win over the close in progress. The 34 frames that follow leave time
    // for a leftover close step to hide the popup, and the checks on scale and dim show that
    // nothing stays half closed.
    stack->OpenPopup(&a);
    Seconds(0.5f);
    EXPECT_TRUE(a.IsOpen());
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Interactable(a));
    EXPECT_EQ(a.contentRoot->transform().localScale().x, 1);
    EXPECT_TRUE(a.dimImage->gameObject().activeSelf());
    EXPECT_TRUE(game.onPopupOpen);
}

TEST_F(PopupStackTest, ANewerRequestDuringCloseAllSwitchesOffWhatItLeft) {
    PopupUI& a = MakePopup("A");
    PopupUI& b = MakePopup("B");
    PopupUI& c = MakePopup("C");
    for (PopupUI* p : {&a, &b}) {
        stack->OpenPopup(p);
        Seconds(0.3f);
    }
    stack->CloseAllPopups();
    Frames(3);  // A closing, B waiting its turn
    stack->OpenPopup(&c);
    // No frame runs after C is opened, so B, still waiting for its own close, has to be switched
    // off by that call itself. A and C are judged later, once the animations have had 34 frames.
    EXPECT_FALSE(b.IsOpen());
    EXPECT_FALSE(Shown(b));
    Seconds(0.5f);
    EXPECT_EQ(Stack(), std::vector<PopupUI*>{&c});
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Interactable(c));
    EXPECT_FALSE(Interactable(a) || Interactable(b));
}

TEST_F(PopupStackTest, FloatingPopupsLeavePlayRunningAndOtherHoldersKeepTheirShare) {
    PopupUI& a = MakePopup("A", false);
    a.behavior = PopupBehavior::Floating;
    stack->OpenPopup(&a);
    Frames(2);
    EXPECT_TRUE(Interactable(a)) << "without a panel it takes input at once";
    EXPECT_FALSE(game.onPopupOpen);

    int stageMap = 0;
    // The pause is held per address, and here a local int's address stands for another holder.
    // onPopupOpen stays true while a holder remains, so closing the floating popup must not clear
    // it; it falls when this holder lets go.
    game.SetPopupPause(&stageMap, true);
    stack->CloseCurrentPopup();
    Frames(2);
    EXPECT_TRUE(game.onPopupOpen) << "the stack's refresh leaves another holder's share";
    game.SetPopupPause(&stageMap, false);
    EXPECT_FALSE(game.onPopupOpen);
}

TEST_F(PopupStackTest, ADimClickClosesEvenATransparentDimAndAPopupWithoutAGroupGetsOne) {
    // Built by hand because MakePopup would add the CanvasGroup whose absence is tested here.
    engine::GameObject& root = Rect("NoGroup", canvas);
    engine::GameObject& dim = Rect("Dim", &root);
    dim.AddComponent<engine::ui::Image>(engine::Color::Black());
    auto& popup = root.AddComponent<PopupUI>();
    popup.dimImagePath = "Dim";
    popup.dimTargetAlpha = 0;
    // Checked before OpenPopup: the warning comes when the component is added, not at the first
    // opening.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "[PopupUI] 'NoGroup' has no CanvasGroup; one is added so it can open"));
    stack->OpenPopup(&popup);
    Frames(2);
    ASSERT_TRUE(popup.IsOpen());
    EXPECT_EQ(popup.dimImage->color().a, 0);
    // The dim is drawn with alpha 0 but must still receive the click.
    ClickCentre();
    Frames(2);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_TRUE(Stack().empty());
}

TEST_F(PopupStackTest, KeysGoToTheTopPopupAndCancelClosesIt) {
    PopupUI& a = MakePopup("A", false);
    engine::ui::Button& left = MakeButton("Left", &a.gameObject());
    engine::ui::Button& right = MakeButton("Right", &a.gameObject());
    // Moves the second button 120 units along x, which gives the Right key a neighbour to find in
    // that direction.
    right.gameObject().transform().SetLocalPosition({120, 0, 0});
    int pressed = 0;
    right.onClick.Add([&] { ++pressed; });
    stack->OpenPopup(&a);
    Frames(2);
    Key(engine::Key::D);  // the first move focuses the first button
    EXPECT_EQ(a.focusedButton(), &left);
    Key(engine::Key::Right);
    EXPECT_EQ(a.focusedButton(), &right);
    Key(engine::Key::Enter);
    EXPECT_EQ(pressed, 1);
    Key(engine::Key::Escape);
    Frames(2);
    EXPECT_TRUE(Stack().empty());
    // The same key that pressed the button a moment ago; the count staying at 1 shows that the
    // closed popup no longer receives input.
    Key(engine::Key::Enter);
    EXPECT_EQ(pressed, 1) << "a closed popup hears no keys";
}

// The prompt with a confirm and a cancel button and a close button of its own.
class ConfirmPromptTest : public PopupStackTest {
  protected:
    ConfirmPopupUI& MakePrompt() {
        engine::GameObject& root = Rect("Prompt", canvas);
        root.AddComponent<engine::ui::CanvasGroup>();
        MakeButton("YesButton", &root);
        MakeButton("NoButton", &root).gameObject().transform().SetLocalPosition({0, -60, 0});
        MakeButton("Close", &root).gameObject().transform().SetLocalPosition({0, 60, 0});
        auto& prompt = root.AddComponent<ConfirmPopupUI>();
        prompt.closeButtonPath = "Close";
        // These listeners are added before any that a test adds, so their entries come first in
        // calls.
        prompt.onConfirmed.Add([this] { calls.push_back("onConfirmed"); });
        prompt.onCanceled.Add([this] { calls.push_back("onCanceled"); });
        return prompt;
    }
    // Takes the text by value, since the returned function is called long after Note has ended.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    std::vector<std::string> calls;
};

TEST_F(ConfirmPromptTest, ConfirmStartsTheCloseRaisesTheEventCallsBackAndClearsBoth) {
    ConfirmPopupUI& prompt = MakePrompt();
    // Records the prompt's state at the moment of the event: "closing" means that IsOpen() was
    // already false when the listeners ran.
    prompt.onConfirmed.Add([&] { calls.push_back(prompt.IsOpen() ? "open" : "closing"); });
    prompt.Open(Note("confirm"), Note("cancel"));
    Frames(2);
    // Opening an open prompt swaps the callbacks without stacking it again, so "confirm" and
    // "cancel" from the first call never reach the list.
    prompt.Open(Note("confirm 2"), Note("cancel 2"));  // replaces both, stays open
    EXPECT_EQ(Stack(), std::vector<PopupUI*>{&prompt});
    prompt.HandleConfirmClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"onConfirmed", "closing", "confirm 2"}));
    EXPECT_FALSE(prompt.awaitingAnswer());
    // The confirm has used up the question and dropped both callbacks, so a late cancel adds
    // neither an event nor a call.
    prompt.HandleCancelClick();
    EXPECT_EQ(calls.size(), 3u) << "closed and answered: nothing more";
}

TEST_F(ConfirmPromptTest, TheCloseButtonAndTheDimAnswerNothingUnlessUnansweredConfirms) {
    ConfirmPopupUI& prompt = MakePrompt();
    prompt.Open(Note("confirm"), Note("cancel"));
    Frames(2);
    prompt.closeButton->Click();
    Frames(2);
    EXPECT_FALSE(prompt.IsOpen());
    EXPECT_EQ(calls, (std::vector<std::string>{"onCanceled", "cancel"}))
        << "a close button apart from cancel cancels";

    calls.clear();
    // Reverses what leaving without an answer means: the prompt then reports a confirm, even when
    // it is CloseAllPopups that removes it.
    prompt.unansweredConfirms = true;
    prompt.Open(Note("confirm"), Note("cancel"));
    Frames(2);
    stack->CloseAllPopups();
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"onConfirmed", "confirm"}));
}

}  // namespace
