#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/data/bless_tag.h"
#include "engine/math/vec.h"
#include "presentation/popups/popup_ui.h"

namespace engine {
class LocalizedText;
}
namespace engine::ui {
class Text;
}
class BlessInstance;

// One tag's line of the tooltip: its caption and its values over the grades, shown only when
// the blessing has a condition of that tag to list.
struct TaggedTextGroup {
    BlessTag tag = BlessTag::Power;
    engine::Ref<engine::GameObject> parentObject;
    engine::Ref<engine::LocalizedText> tagLocalizer;
    engine::Ref<engine::ui::Text> valueText;
};

// The blessing tooltip: icon, name, the description with the styles of the blessing's own
// tags (the other tags' style markup is taken out), the highlight name of its first tag and
// one line per tag condition with the values of every grade (the current grade marked).
//
// Parts by child path under the popup: "Panel/Icon", "Panel/Name", "Panel/Description",
// "Panel/ActiveTag" and, per tag, "Panel/Tags/<Tag>" with "Name" and "Value" under it.
class BlessInfoPopup : public PopupUI {
  public:
    engine::Ref<engine::ui::Image> blessIconImage;
    engine::Ref<engine::LocalizedText> nameLocalizer;
    engine::Ref<engine::ui::Text> descriptionText;
    engine::Ref<engine::LocalizedText> activeTagLocalizer;
    std::vector<TaggedTextGroup> tagTextGroups;
    engine::Vec2 positionOffset{10, -10};

    // The blessing to show at the next open, and the pointer's screen position at the ask.
    // The texts are filled at the open; the blessing is not kept past it.
    void Prepare(BlessInstance* bless, engine::Vec2 pointer);
    // Stands the panel (the content root, else the popup itself) by a window pixel (y down):
    // its upper-left corner `positionOffset` from the point (right of and below it), on the
    // point's other side along an axis where it would leave the screen there, and pushed
    // back inside where it still does. The open places a prepared tooltip by its pointer.
    void UpdatePosition(engine::Vec2 screenPosition);
    // Fills the texts now (the open does it itself).
    void Fill();
    void Hide();

    void InitializeIfNeeded() override;
    engine::Routine OpenSequence() override;

    BlessInstance* blessToShow() const { return blessToShow_; }
    engine::Vec2 targetPosition() const { return targetPosition_; }
    const std::string& description() const;
    // The caption and value line shown for a tag; empty when its line is hidden.
    std::string ValueLine(BlessTag tag) const;
    bool LineShown(BlessTag tag) const;

  private:
    void FindParts();
    void FillBasics(const BlessInstance& bless);
    void FillStats(const BlessInstance& bless);

    std::map<BlessTag, TaggedTextGroup> tagUIMap_;
    BlessInstance* blessToShow_ = nullptr;
    engine::Vec2 targetPosition_{};
    bool partsFound_ = false;
};
