/*
 * Checks the form of an override id and, at the tool's start, reports that it is switched off, in
 * the log and, where a log text is set, on screen.
 */
#include "online/mail/mail_flow_tester.h"

#ifdef TESSERA_DEVELOPER_BUILD

#include "engine/ui/text.h"
#include "engine/util/log.h"

bool MailFlowTester::IsValidAdminOverrideId(const std::string& id) {
    if (id.size() != kAdminOverrideIdLength) return false;
    for (char c : id) {
        bool alphanumeric =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric) return false;
    }
    return true;
}

void MailFlowTester::Start() {
    engine::Log::Info("[MailFlowTester] TEST_BUILD: MailFlowTester disabled.");
    if (logText) logText->SetText("[TEST_BUILD] 메일 테스트 도구가 비활성화되었습니다.");
}

#endif  // TESSERA_DEVELOPER_BUILD
