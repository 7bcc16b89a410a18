/*
 * Copies the bound string table entry onto the Text beside the component, looking it up afresh on
 * each refresh, and listens for locale changes between OnEnable and OnDisable.
 */
#include "engine/localization/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/localization/localization.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedText::SetEntry(std::string table, std::string entry) {
    table_ = std::move(table);
    entry_ = std::move(entry);
    Refresh();
}

void LocalizedText::Refresh() {
    auto* text = GetComponent<ui::Text>();
    if (!text || entry_.empty()) return;
    Localization& strings = Runtime::Current().Service<Localization>();
    text->SetText(strings.Get(table_, entry_));
}

void LocalizedText::OnEnable() {
    localization_ = &Runtime::Current().Service<Localization>();
    changed_ = localization_->onLocaleChanged.Add([this](const std::string&) { Refresh(); });
    Refresh();
}

void LocalizedText::OnDisable() {
    // The handler captures this, so it has to leave the delegate here. The null check makes a
    // disable without an earlier enable do nothing.
    if (localization_) localization_->onLocaleChanged.Remove(changed_);
    localization_ = nullptr;
}

}  // namespace engine
