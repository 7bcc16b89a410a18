/*
 * Runs MailboxManager as a component in a simulated scene and checks its single instance, its
 * asynchronous calls and its dictionary view of a mail. Calls return tasks that finish only as
 * frames advance, so the tests pass them through Await, which steps the frames and hands back the
 * result. Switched-off operations and calls without a backend are expected to report failure or
 * emptiness to the caller.
 */
#include "online/mail/mailbox_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "tests/online/online_fixture.h"

namespace {

class MailboxManagerTest : public online_testing::OnlineFixture {
  protected:
    // The task must still be pending on entry, which proves that the answer does not arrive inside
    // the call itself. The limit of 64 frames keeps a task that never finishes from looping
    // forever here.
    template <class T>
    T Await(const engine::Task<T>& task) {
        EXPECT_FALSE(task.IsDone()) << "answered inside the call";
        for (int i = 0; i < 64 && !task.IsDone(); ++i)
            Frames(1);
        EXPECT_TRUE(task.IsDone());
        return task.Get();
    }
};

TEST_F(MailboxManagerTest, OneInstanceKeepsItsObjectAndASecondDestroysItsOwn) {
    auto& first = Add<MailboxManager>("Mailbox");
    EXPECT_EQ(MailboxManager::I(), &first);
    // A Ref is used because the object is about to be destroyed: it then tests false, where a
    // plain pointer would dangle.
    engine::Ref<engine::GameObject> other = &runtime.CreateGameObject("Mailbox2");
    other->AddComponent<MailboxManager>();
    Frames(1);
    EXPECT_EQ(MailboxManager::I(), &first);
    EXPECT_FALSE(other);
    // Destroying the first holder must also clear the instance, or I() would return a dead object.
    engine::Destroy(&first.gameObject());
    Frames(1);
    EXPECT_EQ(MailboxManager::I(), nullptr);
}

TEST_F(MailboxManagerTest, TheSwitchedOffOperationsAnswerEmptyOrFailedInALaterFrame) {
    auto& mailbox = Add<MailboxManager>("Mailbox");
    EXPECT_TRUE(Await(mailbox.ListMailbox()).empty());
    EXPECT_TRUE(Logged("[MAIL] TEST_BUILD: GetInboxAsync disabled."));
    EXPECT_EQ(Await(mailbox.SyncGlobalMails()), 0);
    EXPECT_TRUE(Logged("[MAIL] TEST_BUILD: SyncGlobalMailsAsync disabled."));
    EXPECT_FALSE(Await(mailbox.ClaimMail("m1")));
    EXPECT_TRUE(Logged("[Mail] Claim failed: TEST_BUILD: Mail disabled"));
    // ClaimMail reduces the outcome to yes or no and logs the reason, while ClaimMailAsync hands
    // back the whole response.
    MailService::ClaimResponse claim = Await(mailbox.ClaimMailAsync("m1"));
    EXPECT_FALSE(claim.ok);
    EXPECT_TRUE(claim.mailId.empty());
    EXPECT_TRUE(claim.rewards.empty());
    EXPECT_FALSE(Await(MailService::ApplyRewardsAsync({{"coin", 1}})));
    EXPECT_TRUE(Logged("[MAIL] TEST_BUILD: ApplyRewardsAsync disabled."));
    MailService::ResetInitState();
    EXPECT_FALSE(MailService::HasCachedTasks());
}

TEST_F(MailboxManagerTest, ServerCallsWithoutABackendFailToTheirCaller) {
    auto& mailbox = Add<MailboxManager>("Mailbox");
    auto reply = Await(mailbox.Admin_CreateGlobalMail("s", "b"));
    // error() is meaningful only for a failed reply, so the test stops here if the call succeeded.
    ASSERT_FALSE(reply);
    EXPECT_EQ(reply.error().kind, engine::BackendErrorKind::NotInitialized);
    EXPECT_FALSE(Await(mailbox.GrantPersonalMail("s", "b")));
    EXPECT_FALSE(Await(mailbox.InitializeAsync()));
    EXPECT_FALSE(Logged("[Mail] Init OK."));
}

TEST_F(MailboxManagerTest, TheDictionaryViewKeepsItsKeyOrder) {
    MailService::MailItem mail;
    mail.id = "m1";
    mail.subject = "s";
    mail.claimed = true;
    // This value does not fit in 32 bits, so a narrowed timestamp would show up in the output.
    mail.expiresAt = 5'000'000'000;
    mail.attachments = {{"coin", 3}};
    mail.templateId = "t";
    engine::Json view = MailboxManager::ToDictionary(mail);
    // Comparing the dumped text, not the parsed values, is what makes key order count. Unset
    // fields still appear, with an empty text or 0.
    EXPECT_EQ(view.dump(),
              R"({"mailId":"m1","subject":"s","body":"","claimed":true,"createdAt":0,)"
              R"("claimedAt":0,"expiresAt":5000000000,"attachments":[{"type":"coin","amount":3}],)"
              R"("templateId":"t"})");
}

}  // namespace
