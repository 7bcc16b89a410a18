#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "online/mail/mail_service.h"
#include "presentation/popups/popup_ui.h"

namespace engine {
class GameObject;
class ObjectTemplate;
}  // namespace engine
namespace engine::ui {
class Text;
}

// The mail list popup, opened through the popup stack. Each open rebuilds its rows from
// `currentInbox`, which this build never fills: loading the mailbox is switched off, so the
// popup shows its empty-mailbox text.
class PostPopupUI : public PopupUI {
  public:
    static constexpr const char* kKeptChildName = "Text(NoPost)";

    engine::Ref<engine::GameObject> mailListContentParent;
    const engine::ObjectTemplate* mailItemPrefab = nullptr;
    engine::Ref<engine::ui::Text> emptyMailText;
    std::vector<MailService::MailItem> currentInbox;

    // Data files name the parts by child path and the row template by name.
    std::string mailListContentParentPath;
    std::string mailItemPrefabName;
    std::string emptyMailTextPath;

    PostPopupUI();

    void InitializeIfNeeded() override;
    engine::Routine OpenSequence() override;
    engine::Routine LoadMailboxAsync();
    void RefreshMailListUI();

  private:
    void ResolveParts();
};
