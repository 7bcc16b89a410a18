/*
 * Turns the layout's paths into slots and text parts on waking, then notes which slot belongs to
 * which character in slotsByType_, where -1 means none. Enabling binds the slot buttons and
 * repaints; disabling unbinds them. A click goes through the slot's onSelected to Select, which
 * stores the choice, moves the cursor and fills the panel. ConfirmSelection announces the stored
 * choice and closes the popup.
 */
#include "presentation/character_select/character_select_ui_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "presentation/character_select/character_select_popup_ui.h"
#include "presentation/popups/ui_manager.h"

namespace {

engine::GameObject* ObjectAt(engine::Transform& root, const std::string& path) {
    // An unset path names no part, so it ends here without a search.
    if (path.empty()) return nullptr;
    engine::Transform* child = root.Find(path);
    return child ? &child->gameObject() : nullptr;
}

template <class T>
T* PartAt(engine::Transform& root, const std::string& path) {
    engine::GameObject* object = ObjectAt(root, path);
    return object ? object->GetComponent<T>() : nullptr;
}

void ShowText(engine::ui::Text* text, const std::string& table, const std::string& key) {
    if (!text) return;
    // An empty key blanks the text; otherwise the previous character's words would stay on the
    // panel.
    if (key.empty()) {
        text->SetText("");
        return;
    }
    text->SetText(engine::Runtime::Current().Service<engine::Localization>().Get(table, key));
}

}  // namespace

// References that are already set are kept, and only the missing ones are looked up by path. A
// path that leads nowhere leaves its part null, which the other methods check before use.
void CharacterSelectUIController::ResolvePaths() {
    engine::Transform& root = transform();
    if (!rootCanvas) rootCanvas = &gameObject();
    if (!slotContainer) slotContainer = ObjectAt(root, slotContainerPath);
    for (const SlotPath& path : slotPaths) {
        CharacterSelectSlot slot;
        slot.playerType = path.playerType;
        slot.localizedDisplayKey = path.localizedDisplayKey;
        slot.root = ObjectAt(root, path.root);
        // A slot whose root isn't found is still added, with its parts null.
        if (slot.root) {
            engine::Transform& slotRoot = slot.root->transform();
            slot.selectButton = slot.root->GetComponent<engine::ui::Button>();
            slot.portraitImage = PartAt<engine::ui::Image>(slotRoot, "Portrait");
            slot.cursor = ObjectAt(slotRoot, "Cursor");
        }
        slotTemplates.push_back(std::move(slot));
    }
    // The paths are used up, so resolving again would not add the same slots twice.
    slotPaths.clear();
    if (!subNameText) subNameText = PartAt<engine::ui::Text>(root, subNamePath);
    if (!nameText) nameText = PartAt<engine::ui::Text>(root, namePath);
    if (!passiveTitleText) passiveTitleText = PartAt<engine::ui::Text>(root, passiveTitlePath);
    if (!passiveDescriptionText)
        passiveDescriptionText = PartAt<engine::ui::Text>(root, passiveDescriptionPath);
    if (!activeTitleText) activeTitleText = PartAt<engine::ui::Text>(root, activeTitlePath);
    if (!activeDescriptionText)
        activeDescriptionText = PartAt<engine::ui::Text>(root, activeDescriptionPath);
    if (!confirmButton) confirmButton = PartAt<engine::ui::Button>(root, confirmButtonPath);
}

void CharacterSelectUIController::Awake() {
    awake_ = true;
    ResolvePaths();
    slotsByType_ = {-1, -1, -1};
    // When two templates name the same character the later one wins. Other types are skipped,
    // because the type's value is used directly as an index into three places.
    for (size_t i = 0; i < slotTemplates.size(); ++i)
        if (IsValidType(slotTemplates[i].playerType))
            slotsByType_[static_cast<size_t>(slotTemplates[i].playerType)] = static_cast<int>(i);
    if (confirmButton) {
        // Drops whatever was attached before, so one click confirms once.
        confirmButton->RemoveAllListeners();
        confirmButton->onClick.Add([this] { ConfirmSelection(); });
    }
    // Total has no entry, so this clears the panel.
    FillPanel(PlayerType::Total);
}

void CharacterSelectUIController::OnEnable() {
    BindSlots();
    RefreshAllSlots();
}

void CharacterSelectUIController::OnDisable() {
    UnbindSlots();
}

void CharacterSelectUIController::BindSlots() {
    for (int index : slotsByType_) {
        if (index < 0) continue;
        CharacterSelectSlot& slot = slotTemplates[static_cast<size_t>(index)];
        slot.onSelected = [this](PlayerType type) { Select(type); };
        if (!slot.selectButton) continue;
        // Clears older listeners before adding the slot's own, so enabling again doesn't make a
        // click count twice.
        slot.selectButton->RemoveAllListeners();
        const PlayerType type = slot.playerType;
        // Captures the index and not the slot's address, which would dangle if slotTemplates grew
        // and moved its elements.
        slot.clickHandler = slot.selectButton->onClick.Add([this, index, type] {
            // Looked up at click time, so a callback that UnbindSlots has emptied is not called.
            const auto& callback = slotTemplates[static_cast<size_t>(index)].onSelected;
            if (callback) callback(type);
        });
    }
}

void CharacterSelectUIController::UnbindSlots() {
    for (int index : slotsByType_) {
        if (index < 0) continue;
        CharacterSelectSlot& slot = slotTemplates[static_cast<size_t>(index)];
        // Needs the id BindSlots stored; other listeners on the button stay.
        if (slot.selectButton) slot.selectButton->onClick.Remove(slot.clickHandler);
        slot.onSelected = nullptr;
    }
}

// The pointer leads into slotTemplates and is good only until that vector changes.
const CharacterSelectUIController::CharacterSelectSlot* CharacterSelectUIController::SlotOf(
    PlayerType type) const {
    if (!IsValidType(type)) return nullptr;
    const int index = slotsByType_[static_cast<size_t>(type)];
    return index < 0 ? nullptr : &slotTemplates[static_cast<size_t>(index)];
}

void CharacterSelectUIController::RefreshAllSlots() {
    // Slots follow the container's visibility; with no container they count as shown.
    const bool shown = !slotContainer || slotContainer->activeInHierarchy();
    for (int index : slotsByType_) {
        if (index < 0) continue;
        CharacterSelectSlot& slot = slotTemplates[static_cast<size_t>(index)];
        if (slot.root) slot.root->SetActive(shown);
        if (slot.portraitImage) slot.portraitImage->SetColor(slot.activeSlotColor);
    }
    Highlight();
    FillPanel(currentSelection_);
}

// Sets each cursor on or off, so the previous one goes out in the same pass. While the selection
// is still Total, no cursor is lit.
void CharacterSelectUIController::Highlight() {
    for (size_t type = 0; type < slotsByType_.size(); ++type) {
        const int index = slotsByType_[type];
        if (index < 0) continue;
        CharacterSelectSlot& slot = slotTemplates[static_cast<size_t>(index)];
        if (slot.cursor) slot.cursor->SetActive(static_cast<int>(type) ==
                                                static_cast<int>(currentSelection_));
    }
}

void CharacterSelectUIController::FillPanel(PlayerType type) {
    // No valid type, no database or no entry all end as null, and each of the six texts is then
    // blanked.
    const CharacterSelectStringDatabase::CharacterInfoEntry* entry =
        IsValidType(type) && hasStringDatabase ? stringDatabase.GetEntry(type) : nullptr;
    // A named string lets the conditionals below pick a reference, without copying the entry's
    // text.
    static const std::string kNone;
    const std::string& table = stringDatabase.table;
    ShowText(subNameText.get(), table, entry ? entry->subName : kNone);
    ShowText(nameText.get(), table, entry ? entry->displayName : kNone);
    ShowText(passiveTitleText.get(), table, entry ? entry->passiveTitle : kNone);
    ShowText(passiveDescriptionText.get(), table, entry ? entry->passiveDescription : kNone);
    ShowText(activeTitleText.get(), table, entry ? entry->activeTitle : kNone);
    ShowText(activeDescriptionText.get(), table, entry ? entry->activeDescription : kNone);
}

void CharacterSelectUIController::Select(PlayerType type) {
    // An invalid type leaves the current selection and the panel as they were.
    if (!IsValidType(type)) return;
    currentSelection_ = type;
    Highlight();
    FillPanel(type);
}

void CharacterSelectUIController::ConfirmSelection() {
    if (!IsValidType(currentSelection_)) return;
    // Listeners hear the choice before the popup closes, and also when there is no UIManager to
    // close it.
    OnSelectionChanged.Invoke(currentSelection_);
    UIManager* stack = UIManager::TryGetInstance();
    if (!stack) return;
    auto* popup = GetComponent<CharacterSelectPopupUI>();
    // The popup may sit on this object or on one above it.
    if (!popup) popup = gameObject().GetComponentInParent<CharacterSelectPopupUI>();
    if (popup) stack->CloseSpecificPopup(popup);
}

void CharacterSelectUIController::Open() {
    // Before Awake the paths are unresolved and slotsByType_ is all -1, so there is nothing to
    // refresh.
    if (!awake_) return;
    if (rootCanvas) rootCanvas->SetActive(true);
    RefreshAllSlots();
}

// Only hides the canvas; the selection is kept for the next Open.
void CharacterSelectUIController::Close() {
    if (rootCanvas) rootCanvas->SetActive(false);
}
