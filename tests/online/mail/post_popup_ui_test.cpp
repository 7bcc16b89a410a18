/*
 * Builds a popup with a mail list under a popup stack and checks its animation settings, how it
 * opens and how it rebuilds its rows. Opening goes through UIManager, as the stack controls the
 * popup, and ends with an empty mailbox because loading is disabled. To test rows, the inbox is
 * therefore filled directly and RefreshMailListUI is called. One child of the list, the text for
 * an empty mailbox, must outlive every rebuild.
 */
#include "online/mail/post_popup_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "online/mail/mail_item_ui.h"
#include "presentation/popups/ui_manager.h"
#include "tests/online/online_fixture.h"

namespace {

class PostPopupUITest : public online_testing::OnlineFixture {
  protected:
    // The row has only a subject child. Body, expiry, cover and rewards are left out, so
    // MailItemUI also has to cope without them here.
    engine::ObjectTemplate row{"MailItem", [](engine::GameObject& root) {
                                   root.AddComponent<engine::ui::RectTransform>();
                                   auto& subject = engine::CreateGameObject("Subject", &root);
                                   subject.AddComponent<engine::ui::RectTransform>();
                                   subject.AddComponent<engine::ui::Text>();
                                   root.AddComponent<MailItemUI>();
                               }};
    UIManager* stack = nullptr;
    PostPopupUI* popup = nullptr;
    engine::GameObject* list = nullptr;
    engine::ui::Text* empty = nullptr;

    engine::GameObject& Rect(const std::string& name, engine::GameObject* parent) {
        engine::GameObject& object = runtime.CreateGameObject(name, parent);
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    }
    void SetUp() override {
        OnlineFixture::SetUp();
        engine::GameObject& canvas = Rect("PopupCanvas", nullptr);
        stack = &canvas.AddComponent<UIManager>();
        engine::GameObject& root = Rect("PostPopup", &canvas);
        // The popup starts inactive, so finding it active later shows that OpenPopup switched it
        // on.
        root.SetActive(false);
        root.AddComponent<engine::ui::CanvasGroup>();
        engine::GameObject& panel = Rect("Panel", &root);
        list = &Rect("List", &panel);
        // The name must agree with the last part of emptyMailTextPath below. It is also the name
        // by which the list spares this child when it is cleared.
        empty = &Rect(PostPopupUI::kKeptChildName, list).AddComponent<engine::ui::Text>();
        popup = &root.AddComponent<PostPopupUI>();
        // The paths start below the popup root, not at the canvas: "Panel" is a direct child of
        // the root.
        popup->contentRootPath = "Panel";
        popup->mailListContentParentPath = "Panel/List";
        popup->emptyMailTextPath = "Panel/List/Text(NoPost)";
        popup->mailItemPrefab = &row;
    }
    // Subjects are read from the mail bound to each row, not from its label, so this checks which
    // mails were bound and in what order.
    std::vector<std::string> Rows() const {
        std::vector<std::string> subjects;
        for (auto* item : list->GetComponentsInChildren<MailItemUI>(true))
            subjects.push_back(item->GetMailData().subject);
        return subjects;
    }
    static MailService::MailItem Mail(std::string id, std::string subject) {
        MailService::MailItem mail;
        mail.id = std::move(id);
        mail.subject = std::move(subject);
        return mail;
    }
};

// SetUp assigns none of these values, so they are what the popup brings along before it is opened.
TEST_F(PostPopupUITest, TheBasePopupSettingsAreThePopupsOwn) {
    EXPECT_FLOAT_EQ(popup->dimFadeInDuration, 0.12f);
    EXPECT_FLOAT_EQ(popup->dimFadeOutDuration, 0.12f);
    EXPECT_FLOAT_EQ(popup->dimTargetAlpha, 0.8f);
    EXPECT_TRUE(popup->dimClickToClose);
    EXPECT_EQ(popup->animType, PopupAnimType::RectScaleNormal);
    EXPECT_FLOAT_EQ(popup->scaleInDuration, 0.25f);
    EXPECT_EQ(popup->scaleInEase, engine::Ease::OutBack);
    EXPECT_FLOAT_EQ(popup->scaleOutDuration, 0.2f);
    EXPECT_EQ(popup->scaleOutEase, engine::Ease::InSine);
    EXPECT_FLOAT_EQ(popup->contentFadeInDuration, 0.2f);
    EXPECT_FLOAT_EQ(popup->contentFadeOutDuration, 0.15f);
    EXPECT_TRUE(popup->useUnscaledTime);
}

TEST_F(PostPopupUITest, OpeningThroughTheStackShowsTheEmptyMailbox) {
    stack->OpenPopup(popup);
    // One second outlasts the longest opening animation, the 0.25 second scale, so the checks see
    // the settled state.
    Seconds(1);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(Logged("[PostPopupUI] TEST_BUILD: Mail loading disabled."));
    EXPECT_TRUE(Logged("[PostPopupUI] 메일이 없습니다."));
    EXPECT_TRUE(empty->gameObject().activeSelf());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(PostPopupUITest, RowsAreRebuiltInInboxOrderAndTheEmptyTextIsKept) {
    // With loading disabled, assigning the inbox directly is the way to give the popup mails to
    // show.
    popup->currentInbox = {Mail("a", "first"), Mail("b", "second")};
    popup->RefreshMailListUI();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(empty->gameObject().activeSelf());

    popup->currentInbox = {Mail("c", "third")};
    popup->RefreshMailListUI();
    // The earlier rows need a frame to leave the tree. The first refresh had none to remove, so it
    // could be checked at once.
    Frames(1);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"third"}));
    // Clearing the old rows must skip this child, otherwise the popup would lose its text for an
    // empty mailbox.
    ASSERT_NE(list->transform().Find(PostPopupUI::kKeptChildName), nullptr);

    // A missing row template must end in a log line, not in a crash.
    popup->mailItemPrefab = nullptr;
    popup->RefreshMailListUI();
    EXPECT_TRUE(Logged("[PostPopupUI] mailItemPrefab이 설정되지 않았습니다."));
}

}  // namespace
