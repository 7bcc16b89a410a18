#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/util/delegate.h"

namespace engine::ui {
class Text;
}

namespace engine {

class Localization;

// Binds the Text on its object to one entry of a string table: it shows the entry's text in
// the selected locale when it is enabled, when the binding is pointed elsewhere and whenever
// the locale changes. Without a Text beside it, or with an empty entry, it shows nothing.
class LocalizedText final : public Component {
  public:
    const std::string& table() const { return table_; }
    const std::string& entry() const { return entry_; }
    // Points the binding at (table, entry) and refreshes the text at once.
    void SetEntry(std::string table, std::string entry);
    // Puts the entry's text (with any "{0}" left as is) on the Text now.
    void Refresh();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::string table_;
    std::string entry_;
    Localization* localization_ = nullptr;
    HandlerId changed_{};
};

}  // namespace engine
