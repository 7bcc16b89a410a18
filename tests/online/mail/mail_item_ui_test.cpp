/*
 * Checks how one mail row turns mail data into subject, body, expiry text, reward slots and a
 * cover for claimed mail. The first two tests call the static text functions directly with chosen
 * inputs. The fixture tests build a small object tree, bind mails through SetMailData and read the
 * outcome back from the child components. The fixture clock starts at 1'700'000'000 seconds, so
 * expiry times are written as offsets from that instant, and simulated seconds then drive the
 * countdown.
 */
#include "online/mail/mail_item_ui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/online/online_fixture.h"

namespace {

using Mail = MailService::MailItem;

TEST(MailRowTextsTest, SubjectAndBodyFallBackAndLongBodiesAreCutByCodePoints) {
    struct Case {
        const char* name;
        std::string body;
        std::string shown;
    };
    // One syllable takes three bytes in UTF-8, so this text has 150 bytes but only 50 code points.
    // A limit counted in bytes would cut it.
    const std::string hangul50 = [] {
        std::string text;
        for (int i = 0; i < 50; ++i)
            text += "가";
        return text;
    }();
    // A cut body keeps 47 code points, and the three dots bring it back to 50.
    std::string hangul47;
    for (int i = 0; i < 47; ++i)
        hangul47 += "가";
    // The last case has 46 + 6 = 52 code points, so it is cut after the 47th, which is the é. No
    // character is split, although é, the syllable and the emoji take two, three and four bytes.
    const Case cases[] = {
        {"empty", "", "내용 없음"},
        {"50 characters whole", std::string(50, 'a'), std::string(50, 'a')},
        {"51 characters cut", std::string(51, 'a'), std::string(47, 'a') + "..."},
        {"50 Hangul syllables whole (150 bytes)", hangul50, hangul50},
        {"51 Hangul syllables cut on a character", hangul50 + "나", hangul47 + "..."},
        {"mixed widths", std::string(46, 'a') + "é가😀bcd", std::string(46, 'a') + "é..."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MailItemUI::BodyText(c.body), c.shown) << c.name;
    EXPECT_EQ(MailItemUI::SubjectText(""), "제목 없음");
    // Tags pass through SubjectText unchanged. Showing them literally depends on the text
    // component having rich text off, which ServerTextsShowWithMarkupOff checks.
    EXPECT_EQ(MailItemUI::SubjectText("<b>보상</b>"), "<b>보상</b>");
}

TEST(MailRowTextsTest, ExpiryFormsByTimeLeft) {
    const int64_t now = 1'700'000'000;
    struct Case {
        int64_t expiresAt;
        const char* shown;
    };
    // Zero or a negative expiry means the mail has none and gives an empty text. Otherwise the two
    // largest units are shown from an hour upward and a single unit below that. For example,
    // 90'000 = 86'400 + 3'600 gives one day and one hour, and 3'661 gives one hour and one minute
    // with the last second dropped. The instant of expiry itself already counts as expired.
    const Case cases[] = {
        {0, ""},
        {-5, ""},
        {now + 90'000, "1일 1시간 남음"},
        {now + 86'400, "1일 0시간 남음"},
        {now + 3'600, "1시간 0분 남음"},
        {now + 3'661, "1시간 1분 남음"},
        {now + 60, "1분 남음"},
        {now + 59, "59초 남음"},
        {now + 1, "1초 남음"},
        {now, "만료됨"},
        {now - 100, "만료됨"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MailItemUI::ExpireText(c.expiresAt, now), c.shown) << c.expiresAt - now;
    // Subtracting the smallest int64_t from 1 does not fit in 64 bits, so this pair covers the
    // overflow edge of the time-left calculation.
    EXPECT_EQ(MailItemUI::ExpireText(1, std::numeric_limits<int64_t>::min()), "만료됨");
}

class MailItemUITest : public online_testing::OnlineFixture {
  protected:
    // The template holds one Text, on the child and not on the root, so each slot made from it
    // adds one entry to SlotTexts.
    engine::ObjectTemplate slot{"Slot", [](engine::GameObject& root) {
                                    root.AddComponent<engine::ui::RectTransform>();
                                    root.AddComponent<engine::ui::Image>();
                                    auto& label = engine::CreateGameObject("Amount", &root);
                                    label.AddComponent<engine::ui::RectTransform>();
                                    label.AddComponent<engine::ui::Text>();
                                }};
    MailItemUI* row = nullptr;
    engine::ui::Text* subject = nullptr;
    engine::ui::Text* body = nullptr;
    engine::ui::Text* expiry = nullptr;
    engine::GameObject* cover = nullptr;
    engine::GameObject* rewards = nullptr;

    void SetUp() override {
        OnlineFixture::SetUp();
        clock.SetUtc(std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000)));
        engine::GameObject& object = runtime.CreateGameObject("Row");
        object.AddComponent<engine::ui::RectTransform>();
        subject = &Child(object, "Subject").AddComponent<engine::ui::Text>();
        body = &Child(object, "Body").AddComponent<engine::ui::Text>();
        expiry = &Child(object, "ExpireTime").AddComponent<engine::ui::Text>();
        cover = &Child(object, "Cover");
        rewards = &Child(object, "Rewards");
        // The row is added after its named children exist. It is handed no pointers to them, only
        // the slot template, so the child names above are part of what is tested.
        row = &object.AddComponent<MailItemUI>();
        row->slotPrefab = &slot;
    }
    static engine::GameObject& Child(engine::GameObject& parent, const char* name) {
        engine::GameObject& child = engine::CreateGameObject(name, &parent);
        child.AddComponent<engine::ui::RectTransform>();
        return child;
    }
    // Order matters in the returned list: callers compare it with the order of the attachments.
    std::vector<std::string> SlotTexts() const {
        std::vector<std::string> texts;
        for (auto* text : rewards->GetComponentsInChildren<engine::ui::Text>(true))
            texts.push_back(text->text());
        return texts;
    }
    static Mail MakeMail(std::vector<MailService::MailAttachment> attachments, int64_t expiresAt) {
        Mail mail;
        mail.id = "m1";
        mail.subject = "<color=red>보상</color>";
        mail.body = "<b>본문</b>";
        mail.expiresAt = expiresAt;
        mail.attachments = std::move(attachments);
        return mail;
    }
};

// text() returns the raw string whether or not tags are interpreted, so parsed().plain is checked
// too: it would lose the tags if markup were on.
TEST_F(MailItemUITest, ServerTextsShowWithMarkupOff) {
    row->SetMailData(MakeMail({}, 0));
    EXPECT_FALSE(subject->richText());
    EXPECT_FALSE(body->richText());
    EXPECT_EQ(subject->text(), "<color=red>보상</color>");
    EXPECT_EQ(subject->parsed().plain, "<color=red>보상</color>");
    EXPECT_EQ(body->parsed().plain, "<b>본문</b>");
    EXPECT_EQ(expiry->text(), "");
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(row->GetMailData().id, "m1");
}

TEST_F(MailItemUITest, SlotsFollowTheAttachmentsOfTheBoundMail) {
    row->SetMailData(MakeMail({{"coin", 100}, {"gem", 5}, {"energy", 20}}, 0));
    EXPECT_EQ(SlotTexts(), (std::vector<std::string>{"x100", "x5", "x20"}));
    EXPECT_EQ(row->createdSlots.size(), 3u);

    Mail claimed = MakeMail({}, 0);
    claimed.claimed = true;
    row->SetMailData(claimed);
    // A frame runs before the tree is inspected, so that slots dropped by the second binding have
    // gone from it.
    Frames(1);
    EXPECT_TRUE(SlotTexts().empty());
    EXPECT_TRUE(row->createdSlots.empty());
    EXPECT_TRUE(cover->activeSelf());
}

TEST_F(MailItemUITest, MissingPartsEndTheSlotStepWithAWarning) {
    row->slotPrefab = nullptr;
    // One attachment gives the row something to build, so the missing template matters here.
    row->SetMailData(MakeMail({{"coin", 1}}, 0));
    EXPECT_TRUE(Logged("[MailItemUI] slotPrefab이 설정되지 않았습니다."));
    EXPECT_TRUE(SlotTexts().empty());
}

TEST_F(MailItemUITest, TheTimeLeftIsRefreshedEverySecondUntilItExpires) {
    // 62 seconds are one whole minute and two seconds, and the seconds are not shown.
    row->SetMailData(MakeMail({}, 1'700'000'000 + 62));
    EXPECT_EQ(expiry->text(), "1분 남음");
    // Refreshed about once a second: some 32 or 33 seconds are left after 30.
    Seconds(30.5);
    EXPECT_TRUE(expiry->text() == "32초 남음" || expiry->text() == "33초 남음") << expiry->text();
    // The total is now 63.5 seconds, past the 62 the mail had left.
    Seconds(33);
    EXPECT_EQ(expiry->text(), "만료됨");
    // Binding a mail without expiry ends the routine and clears the text.
    row->SetMailData(MakeMail({}, 0));
    // Two seconds leave room for a countdown still running to overwrite the empty text, which
    // would fail the check below.
    Seconds(2);
    EXPECT_EQ(expiry->text(), "");
}

}  // namespace
