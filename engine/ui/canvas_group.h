#pragma once

#include "engine/core/component.h"

namespace engine::ui {

// Fades a whole UI tree: everything drawn by this object and the objects under it has its
// alpha multiplied by `alpha`; groups inside groups multiply. At alpha 0 the tree is not
// drawn at all. It acts on the UI tree its object belongs to, so it needs a RectTransform
// beside it.
//
// `interactable` and `blocksRaycasts` are read by the controls below the group (Button):
// a control takes input only while every group above it allows it.
class CanvasGroup final : public Component {
  public:
    bool interactable = true;
    bool blocksRaycasts = true;

    float alpha() const { return alpha_; }
    // Clamped to 0..1; NaN reads as 0.
    void SetAlpha(float alpha);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float alpha_ = 1;
};

// Whether the controls of `object` may take input: it is active in the hierarchy and no
// canvas group on it or above it is faded out, not interactable or not blocking raycasts.
bool GroupsAllowInput(const GameObject& object);

}  // namespace engine::ui
