// The mail test tool exists only in a developer build.
#ifdef TESSERA_DEVELOPER_BUILD

#include "online/mail/mail_flow_tester.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/online/online_fixture.h"

namespace {

class MailFlowTesterTest : public online_testing::OnlineFixture {};

TEST_F(MailFlowTesterTest, ItStartsSwitchedOffWithItsDefaults) {
    engine::GameObject& object = runtime.CreateGameObject("Tester");
    auto& label = runtime.CreateGameObject("Log", &object).AddComponent<engine::ui::Text>();
    auto& tester = object.AddComponent<MailFlowTester>();
    // The label is assigned before the first frame, so the tool's notice reaches it as well as the
    // log.
    tester.logText = &label;
    Frames(2);
    EXPECT_TRUE(Logged("[MailFlowTester] TEST_BUILD: MailFlowTester disabled."));
    EXPECT_EQ(label.text(), "[TEST_BUILD] 메일 테스트 도구가 비활성화되었습니다.");
    // The defaults must stay readable on a tool that is switched off, as these fields are set up
    // separately from its start.
    EXPECT_EQ(tester.testMode, MailFlowTester::MailTestMode::GlobalAdmin);
    EXPECT_EQ(tester.subject, "테스트 메일");
    EXPECT_EQ(tester.body, "본문입니다");
    EXPECT_EQ(tester.expiresAfterDays, 7);
    EXPECT_EQ(tester.rewardType, "coin");
    EXPECT_EQ(tester.rewardAmount, 100);
    EXPECT_TRUE(tester.adminOverrideId.empty());
}

// The check is a static function, so this suite needs no fixture or scene.
TEST(MailFlowTesterIdTest, TheOverrideIdIs28AsciiLettersOrDigits) {
    EXPECT_TRUE(MailFlowTester::IsValidAdminOverrideId(std::string(28, 'a')));
    // Ten digits, six lower-case letters, six capitals and six more digits make 28, covering each
    // permitted kind.
    EXPECT_TRUE(MailFlowTester::IsValidAdminOverrideId("0123456789abcdefABCDEF012345"));
    EXPECT_FALSE(MailFlowTester::IsValidAdminOverrideId(std::string(27, 'a')));
    // The hyphen brings the length to exactly 28, so only the character rule can refuse this one;
    // the line above tests the length alone.
    EXPECT_FALSE(MailFlowTester::IsValidAdminOverrideId(std::string(27, 'a') + "-"));
    EXPECT_FALSE(MailFlowTester::IsValidAdminOverrideId(""));
}

}  // namespace

#endif  // TESSERA_DEVELOPER_BUILD
