/*
 * Declares the choice data, the widget that shows one choice and the controller that owns the
 * widgets. The widget references must be in place before Awake, which wires the buttons;
 * ShowChoices then brings choices in, and OnChoiceSelected sends the clicked one out whole. Each
 * button's listener holds its widget's address, so choiceWidgets must not be resized or reordered
 * after Awake without initializing the widgets again.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

// A panel of choice buttons, each showing one choice; a click reports it through
// OnChoiceSelected. With a canvas group it hides by fading the group out, else by switching
// its object off.
class KarmaChoiceUIController : public engine::Component {
  public:
    struct KarmaChoiceData {
        std::string id;
        std::string title;
        std::string description;
        std::string icon;
        std::string payload;
    };

    struct ChoiceWidget {
        // Every part may be unset. Without a button the widget can still be filled, but
        // ToggleWidget has no object to switch.
        engine::Ref<engine::ui::Button> button;
        engine::Ref<engine::ui::Text> titleLabel;
        engine::Ref<engine::ui::Text> descriptionLabel;
        engine::Ref<engine::ui::Image> iconImage;

        void Initialize(std::function<void(const KarmaChoiceData&)> onClicked);
        void Bind(const KarmaChoiceData& data);
        void Clear();
        void HandleClick();
        const KarmaChoiceData& data() const { return cachedData_; }

      private:
        // Held by value, so a click reports what was bound even if the source list has changed
        // since.
        KarmaChoiceData cachedData_;
        std::function<void(const KarmaChoiceData&)> callback_;
    };

    engine::Ref<engine::ui::CanvasGroup> rootCanvasGroup;
    std::vector<ChoiceWidget> choiceWidgets;
    engine::Delegate<void(const KarmaChoiceData&)> OnChoiceSelected;

    void ShowChoices(const std::vector<KarmaChoiceData>* choices);
    void SetActive(bool display);
    void Hide() { SetActive(false); }
    void ToggleWidget(ChoiceWidget* widget, bool show);
    void HandleChoiceClicked(const KarmaChoiceData& data) { OnChoiceSelected.Invoke(data); }
    const std::vector<KarmaChoiceData>& visibleChoices() const { return visibleChoices_; }

  protected:
    void Awake() override;

  private:
    std::vector<KarmaChoiceData> visibleChoices_;
};
