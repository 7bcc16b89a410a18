/*
 * Connects the mailbox's component kinds to scene and template data. For the kinds that take
 * fields, a struct names the accepted keys with their defaults, and a callback adds the component
 * to the object and copies the read fields onto it. The copied values are plain strings: child
 * paths, template names and, for the developer's tool, an id. RegisterMailComponents has to run
 * before data naming these kinds is loaded.
 */
#include "online/mail/mail_components.h"

#include <string>

#include "engine/core/game_object.h"
#include "online/mail/mail_flow_tester.h"
#include "online/mail/mail_item_ui.h"
#include "online/mail/mailbox_manager.h"
#include "online/mail/post_popup_ui.h"
#include "presentation/popups/popup_fields.h"

namespace {

// The defaults repeat those of MailItemUI, so change them together. slotPrefab has no default:
// left empty, it names no template for the reward slots.
struct MailItemFields {
    std::string textSubject = "Subject";
    std::string textBody = "Body";
    std::string textExpireTime = "ExpireTime";
    std::string coverObject = "Cover";
    std::string layoutParent = "Rewards";
    std::string slotPrefab;
    TESSERA_FIELDS(textSubject, textBody, textExpireTime, coverObject, layoutParent, slotPrefab)
};

struct PostPopupFields : PopupFields {
    std::string mailListContentParent;
    std::string mailItemPrefab;
    std::string emptyMailText;
    TESSERA_POPUP_FIELDS(mailListContentParent, mailItemPrefab, emptyMailText)
};

// Only the fields shared by popups are checked; an empty path or template name in the three added
// here is not reported.
void Check(PostPopupFields& f, engine::JsonReadReport& report) {
    CheckPopup(f, report);
}

#ifdef TESSERA_DEVELOPER_BUILD
struct MailFlowTesterFields {
    std::string ADMIN_OVERRIDE_ID;
    TESSERA_FIELDS(ADMIN_OVERRIDE_ID)
};

// An empty id means unset and passes. A malformed one adds a warning and stays in the field
// unchanged.
void Check(MailFlowTesterFields& f, engine::JsonReadReport& report) {
    if (!f.ADMIN_OVERRIDE_ID.empty() &&
        !MailFlowTester::IsValidAdminOverrideId(f.ADMIN_OVERRIDE_ID))
        report.warnings.push_back("ADMIN_OVERRIDE_ID: expected 28 ASCII letters or digits");
}
#endif

}  // namespace

void RegisterMailComponents(engine::ComponentFactory& factory) {
    factory.Register<MailboxManager>("MailboxManager");
    engine::RegisterFieldsKind<MailItemFields>(
        factory, "MailItemUI", [](engine::GameObject& object, const MailItemFields& f) {
            // The paths can be set after the component exists, because the row looks up missing
            // parts again at each binding.
            auto& row = object.AddComponent<MailItemUI>();
            row.textSubjectPath = f.textSubject;
            row.textBodyPath = f.textBody;
            row.textExpireTimePath = f.textExpireTime;
            row.coverObjectPath = f.coverObject;
            row.layoutParentPath = f.layoutParent;
            row.slotPrefabName = f.slotPrefab;
        });
    engine::RegisterFieldsKind<PostPopupFields>(
        factory, "PostPopupUI", [](engine::GameObject& object, const PostPopupFields& f) {
            auto& popup = object.AddComponent<PostPopupUI>();
            ApplyPopup(popup, f);
            popup.mailListContentParentPath = f.mailListContentParent;
            popup.mailItemPrefabName = f.mailItemPrefab;
            popup.emptyMailTextPath = f.emptyMailText;
        });
#ifdef TESSERA_DEVELOPER_BUILD
    engine::RegisterFieldsKind<MailFlowTesterFields>(
        factory, "MailFlowTester", [](engine::GameObject& object, const MailFlowTesterFields& f) {
            object.AddComponent<MailFlowTester>().adminOverrideId = f.ADMIN_OVERRIDE_ID;
        });
#endif
}
