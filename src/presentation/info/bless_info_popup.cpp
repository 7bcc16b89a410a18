/*
 * Fills the blessing tooltip and places it beside the pointer. Prepare stores the blessing and the
 * pointer; OpenSequence then places the panel, fills the texts and hands over to the base popup's
 * opening. The tag lines go through a map built from the groups by InitializeIfNeeded, which both
 * the open and Fill call first. FillStats hides every mapped line before it shows the ones that
 * bless_info picks.
 */
#include "presentation/info/bless_info_popup.h"

#include <algorithm>

#include "blessings/bless/bless.h"
#include "blessings/bless/bless_instance.h"
#include "combat/conditions/condition_data.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/info/bless_info_texts.h"
#include "presentation/popups/ui_manager.h"

namespace {

template <class T>
T* Part(engine::Transform& root, const std::string& path) {
    engine::Transform* child = root.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

engine::Localization* Strings() {
    auto* runtime = engine::Runtime::TryCurrent();
    return runtime ? runtime->TryService<engine::Localization>() : nullptr;
}

const std::string& Empty() {
    static const std::string empty;
    return empty;
}

}  // namespace

void BlessInfoPopup::FindParts() {
    if (!blessIconImage) blessIconImage = Part<engine::ui::Image>(transform(), "Panel/Icon");
    if (!nameLocalizer) nameLocalizer = Part<engine::LocalizedText>(transform(), "Panel/Name");
    if (!descriptionText)
        descriptionText = Part<engine::ui::Text>(transform(), "Panel/Description");
    if (!activeTagLocalizer)
        activeTagLocalizer = Part<engine::LocalizedText>(transform(), "Panel/ActiveTag");
    // The lines are searched for only while the list is empty and no earlier search found one.
    // Groups given from outside therefore stay as they are, and a search that found nothing is
    // repeated at the next call.
    if (partsFound_ || !tagTextGroups.empty()) return;
    for (const auto& [tag, name] : EnumNames<BlessTag>::entries) {
        engine::Transform* line = transform().Find("Panel/Tags/" + std::string(name));
        if (!line) continue;
        partsFound_ = true;
        TaggedTextGroup group;
        group.tag = tag;
        group.parentObject = &line->gameObject();
        group.tagLocalizer = Part<engine::LocalizedText>(*line, "Name");
        group.valueText = Part<engine::ui::Text>(*line, "Value");
        tagTextGroups.push_back(group);
    }
}

void BlessInfoPopup::InitializeIfNeeded() {
    PopupUI::InitializeIfNeeded();
    FindParts();
    // A later group of one tag replaces an earlier one.
    tagUIMap_.clear();
    // A group without a parent object stays out of the map, so its tag counts as having no line.
    for (const TaggedTextGroup& group : tagTextGroups)
        if (group.parentObject) tagUIMap_[group.tag] = group;
}

// Only the pointer is stored, so the blessing must stay alive until Fill takes it. With null, the
// open skips both the placing and the filling.
void BlessInfoPopup::Prepare(BlessInstance* bless, engine::Vec2 pointer) {
    blessToShow_ = bless;
    targetPosition_ = pointer;
}

void BlessInfoPopup::UpdatePosition(engine::Vec2 screenPosition) {
    targetPosition_ = screenPosition;
    engine::ui::RectTransform* panel =
        contentRoot ? contentRoot.get() : GetComponent<engine::ui::RectTransform>();
    auto* runtime = engine::Runtime::TryCurrent();
    if (!panel || !runtime) return;
    const engine::Int2 screen = runtime->platform().GetRenderer().Size();
    // For example, with a window 1080 pixels high and a scale of 2, the pixel (400, 280) becomes
    // the canvas point (200, 400): 400 / 2 across, and (1080 - 280) / 2 up.
    const auto canvas = engine::ui::CanvasMetrics::For(screen);
    // Window pixels (y down) to canvas units from the lower-left corner (y up).
    const engine::Vec2 point{screenPosition.x / canvas.scale,
                             (float(screen.y) - screenPosition.y) / canvas.scale};
    engine::Rect area{0, 0, canvas.size.x, canvas.size.y};
    if (engine::ui::RectTransform* parent = panel->parentRect()) area = parent->canvasRect();
    // The size before any scale: the open animation may have it at 0 now.
    const engine::Vec2 size = panel->rectSize();
    // With an x offset of 10, a panel 300 wide and an area from 0 to 960, a point at 700 gives
    // 710. The right edge would be at 1010, so the panel flips to 700 - 10 - 300 = 390.
    float left = point.x + positionOffset.x;
    if (left + size.x > area.x + area.w) left = point.x - positionOffset.x - size.x;
    // `top` is the upper edge and y grows upwards. With an offset of -10, a height of 200 and a
    // point at 100, the top is 90 and the bottom would be -110, below an area starting at 0. The
    // flip gives 100 + 10 + 200 = 310, so the panel stands from 110 to 310, above the point.
    float top = point.y + positionOffset.y;
    if (top - size.y < area.y) top = point.y - positionOffset.y + size.y;
    // The inner max and min keep each lower limit at or below its upper one, which std::clamp
    // requires. A panel larger than the area thus keeps its left and upper edges inside and runs
    // over on the right and at the bottom.
    left = std::clamp(left, area.x, std::max(area.x, area.x + area.w - size.x));
    top = std::clamp(top, std::min(area.y + area.h, area.y + size.y), area.y + area.h);
    // Move the pivot to where it stands in the wanted rectangle.
    const engine::Rect now = panel->canvasRect();
    // The current rectangle may be scaled while the wanted one uses the full size, so the pivots
    // are compared rather than the corners. At a current width of 0, the pivot's x is simply
    // now.x.
    const engine::Vec2 pivotNow{now.x + panel->pivot.x * now.w, now.y + panel->pivot.y * now.h};
    const engine::Vec2 pivotWanted{left + panel->pivot.x * size.x,
                                   top - size.y + panel->pivot.y * size.y};
    panel->SetAnchoredPosition(panel->anchoredPosition() + (pivotWanted - pivotNow));
}

void BlessInfoPopup::Hide() {
    // Closing goes through the popup stack; without a UI manager the call does nothing.
    if (UIManager* stack = UIManager::TryGetInstance()) stack->CloseSpecificPopup(this);
}

engine::Routine BlessInfoPopup::OpenSequence() {
    engine::Ref<BlessInfoPopup> self(this);
    InitializeIfNeeded();
    if (IsOpen()) co_return;
    // Invisible while its texts fill.
    gameObject().SetActive(true);
    if (auto* group = canvasGroup()) group->SetAlpha(0);
    if (blessToShow_) {
        UpdatePosition(targetPosition_);
        Fill();
        co_await engine::WaitForSeconds(0.05f);
        // The popup may be destroyed during the short wait, so the reference is tested before the
        // base sequence uses it.
        if (!self) co_return;
    }
    co_await PopupUI::OpenSequence();
}

void BlessInfoPopup::Fill() {
    InitializeIfNeeded();
    // The pointer is taken and cleared in one step. A second Fill without a new Prepare returns at
    // the next check and leaves the texts as they are.
    BlessInstance* bless = std::exchange(blessToShow_, nullptr);
    if (!bless) return;
    FillBasics(*bless);
    FillStats(*bless);
    // The first tag's highlight name; a blessing without tags leaves the line as it was.
    if (!bless->ActiveTags().empty() && activeTagLocalizer) {
        // A table already set on the label wins over the default one. The set is ordered, so its
        // first element is the lowest tag in enum order.
        std::string table = activeTagLocalizer->table().empty()
                                ? std::string(bless_info::kHighlightTable)
                                : activeTagLocalizer->table();
        activeTagLocalizer->SetEntry(std::move(table),
                                     bless_info::HighlightKey(*bless->ActiveTags().begin()));
    }
}

void BlessInfoPopup::FillBasics(const BlessInstance& bless) {
    const Bless& data = bless.BaseData();
    if (blessIconImage) blessIconImage->SetSprite(data.itemIcon);
    if (nameLocalizer) nameLocalizer->SetEntry(std::string(bless_info::kTable), data.localizedName);
    if (!descriptionText) return;
    engine::Localization* strings = Strings();
    // Clearing the text keeps the previous blessing's description from staying in a reused popup.
    if (data.localizedDescription.empty() || !strings) {
        descriptionText->SetText("");
        return;
    }
    descriptionText->SetText(bless_info::StripInactiveTagStyles(
        strings->Get(bless_info::kTable, data.localizedDescription), bless.ActiveTags()));
}

void BlessInfoPopup::FillStats(const BlessInstance& bless) {
    // This comes before the early return below, so a blessing without conditions shows no lines
    // left over from the last one.
    for (auto& [tag, group] : tagUIMap_)
        if (group.parentObject) group.parentObject->SetActive(false);
    const Bless& data = bless.BaseData();
    if (!data.buffEffect || data.buffEffect->possibleConditions.empty()) return;
    engine::Localization* strings = Strings();
    for (const ConditionData* condition :
         bless_info::ConditionsToShow(data.buffEffect->possibleConditions, bless.ActiveTags())) {
        // A lookup with find, unlike [], adds no empty group for a tag that has no line.
        auto it = tagUIMap_.find(condition->possibleTag);
        if (it == tagUIMap_.end()) continue;
        TaggedTextGroup& group = it->second;
        group.parentObject->SetActive(true);
        if (group.tagLocalizer)
            group.tagLocalizer->SetEntry(std::string(bless_info::kTable),
                                         bless_info::TagCaptionKey(*condition));
        if (group.valueText && strings) {
            // The grade only selects the entry, while the numbers of all grades are passed to it.
            // Grade 2 on the shared line reads "UI_Value_2", and {0} in it is the first grade's
            // value.
            int grade = bless.GetGradeForTag(condition->possibleTag);
            const std::string& line =
                strings->Get(bless_info::kTable, bless_info::ValueLineKey(*condition, grade));
            group.valueText->SetText(
                bless_info::FormatLine(line, bless_info::FormatValuesForUI(*condition)));
        }
    }
}

const std::string& BlessInfoPopup::description() const {
    return descriptionText ? descriptionText->text() : Empty();
}

bool BlessInfoPopup::LineShown(BlessTag tag) const {
    auto it = tagUIMap_.find(tag);
    return it != tagUIMap_.end() && it->second.parentObject &&
           it->second.parentObject->activeSelf();
}

std::string BlessInfoPopup::ValueLine(BlessTag tag) const {
    if (!LineShown(tag)) return "";
    // LineShown has already proved that the tag is in the map, so at() cannot throw here.
    const TaggedTextGroup& group = tagUIMap_.at(tag);
    return group.valueText ? group.valueText->text() : "";
}
