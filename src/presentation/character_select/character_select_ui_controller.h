#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/data/player_type.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/util/delegate.h"
#include "presentation/character_select/character_select_string_database.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

// The character select popup's logic: one slot per character, the highlighted one's texts on
// the information panel, and a confirm that raises OnSelectionChanged with it and closes the
// popup. Nothing is highlighted until Select; the popup canvas preselects the character in
// play each time it opens the popup.
class CharacterSelectUIController : public engine::Component {
  public:
    struct CharacterSelectSlot {
        PlayerType playerType = PlayerType::Total;
        engine::Ref<engine::GameObject> root;
        engine::Ref<engine::ui::Button> selectButton;
        engine::Ref<engine::ui::Image> portraitImage;
        engine::Ref<engine::GameObject> cursor;
        std::string localizedDisplayKey;
        // Every character is always available, so every portrait shows in full.
        engine::Color activeSlotColor{1, 1, 1, 1};
        engine::Color inactiveSlotColor{0.3f, 0.3f, 0.3f, 1};
        std::function<void(PlayerType)> onSelected;
        engine::HandlerId clickHandler{};
    };

    engine::Ref<engine::GameObject> rootCanvas;
    engine::Ref<engine::GameObject> slotContainer;
    std::vector<CharacterSelectSlot> slotTemplates;
    engine::Ref<engine::ui::Text> subNameText, nameText, passiveTitleText, passiveDescriptionText,
        activeTitleText, activeDescriptionText;
    CharacterSelectStringDatabase stringDatabase;
    bool hasStringDatabase = false;
    engine::Ref<engine::ui::Button> confirmButton;
    engine::Delegate<void(PlayerType)> OnSelectionChanged;

    // Layout files name the parts by child path, looked up when the controller wakes. A
    // slot's button is on its root, its portrait and cursor are the root's children
    // "Portrait" and "Cursor". Empty paths name nothing; rootCanvas "" is the own object.
    struct SlotPath {
        PlayerType playerType = PlayerType::Total;
        std::string root;
        std::string localizedDisplayKey;
        TESSERA_FIELDS(playerType, root, localizedDisplayKey)
    };
    std::vector<SlotPath> slotPaths;
    std::string slotContainerPath, subNamePath, namePath, passiveTitlePath, passiveDescriptionPath,
        activeTitlePath, activeDescriptionPath, confirmButtonPath;

    static bool IsValidType(PlayerType type) {
        return type == PlayerType::Warrior || type == PlayerType::Mage ||
               type == PlayerType::Archer;
    }

    void Select(PlayerType type);
    void ConfirmSelection();
    void Open();
    void Close();
    void RefreshAllSlots();
    PlayerType currentSelection() const { return currentSelection_; }
    // The slot of each character, null where none is defined.
    const CharacterSelectSlot* SlotOf(PlayerType type) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ResolvePaths();
    void BindSlots();
    void UnbindSlots();
    void Highlight();
    void FillPanel(PlayerType type);

    std::array<int, 3> slotsByType_{-1, -1, -1};  // index into slotTemplates
    PlayerType currentSelection_ = PlayerType::Total;
    bool awake_ = false;
};
