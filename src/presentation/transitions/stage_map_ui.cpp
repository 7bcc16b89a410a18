/*
 * Draws a chapter as a row of stage nodes and marks the current one. InitializeLinearStageMap
 * takes the stages and index from the chapter manager and passes them to BuildRow, which loads the
 * sprite library on first use, shares it with the nodes, then shows and initializes one node per
 * stage. A node keeps its flags and derives its outline and tint from them through StateNow and
 * ApplyState. Nodes are reused between builds, so Initialize overwrites what the last build left.
 */
#include "presentation/transitions/stage_map_ui.h"

#include <algorithm>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/util/log.h"
#include "world/chapter/linear_chapter_manager.h"

namespace {

// The icon ignores raycasts, so it does not take pointer hits meant for the button of the node
// below it.
engine::ui::Image& Icon(engine::GameObject& parent, const char* name, engine::Vec2 anchor,
                        float size) {
    engine::GameObject& object = engine::CreateGameObject(name, &parent);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = {size, size};
    auto& image = object.AddComponent<engine::ui::Image>();
    image.raycastTarget = false;
    return image;
}

}  // namespace

// ---- node

StageNodeWidget& StageNodeWidget::Create(engine::GameObject& parent, int index, float size,
                                         float gap) {
    engine::GameObject& object = engine::CreateGameObject("Node" + std::to_string(index), &parent);
    object.SetActive(false);
    auto& rect = object.AddComponent<engine::ui::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 0.5f};
    rect.pivot = {0, 0.5f};
    rect.sizeDelta = {size, size};
    // Anchor and pivot sit on the left edge, so x is the node's left side: with size 24 and gap 6,
    // node 0 starts at 6, node 1 at 36 and node 2 at 66.
    rect.SetAnchoredPosition({gap + static_cast<float>(index) * (size + gap), 0});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetMaterial(std::make_shared<engine::Material>(engine::Material{"UI/Outline", {}}));
    object.AddComponent<engine::ui::Button>();
    // Added after the Image and the Button, because Awake looks both up on this same object.
    auto& node = object.AddComponent<StageNodeWidget>();
    node.contentsIcon = &Icon(object, "Contents", {0.5f, 0.5f}, size * 0.5f);
    node.specialIcon = &Icon(object, "Special", {1, 1}, size * 0.4f);
    return node;
}

void StageNodeWidget::Awake() {
    baseImage_ = GetComponent<engine::ui::Image>();
    button_ = GetComponent<engine::ui::Button>();
    // A copy of its own, so that each node's outline colour is independent.
    if (baseImage_ && baseImage_->material())
        baseImage_->SetMaterial(std::make_shared<engine::Material>(*baseImage_->material()));
}

// Drops the click handlers of the previous use, so BindOnClick has to come after this call. A
// negative variantSeed selects the sprite by stage number instead. Without a library or a base
// image the sprite is left unchanged, while state and flags still apply.
void StageNodeWidget::Initialize(const StageData& data, int linearIndex, bool isCurrent,
                                 bool isSelectable, StageAffix affix, int variantSeed,
                                 const std::string& playerPortrait) {
    data_ = data;
    linearIndex_ = linearIndex;
    isCurrent_ = isCurrent;
    isSelectable_ = isSelectable;
    affix_ = affix;
    playerPortrait_ = playerPortrait;
    if (visualLibrary && baseImage_)
        baseImage_->SetSprite(visualLibrary->GetStageSprite(
            data.stageType, variantSeed < 0 ? data.stageNumber : variantSeed));
    RefreshIcons();
    ApplyState(StateNow());
    if (button_) {
        button_->onClick.Clear();
        button_->interactable = isSelectable;
    }
}

StageNodeWidget::NodeState StageNodeWidget::StateNow() const {
    // Current wins over selectable: a node with both flags is drawn as current.
    if (isCurrent_) return NodeState::Current;
    return isSelectable_ ? NodeState::Selectable : NodeState::Locked;
}

void StageNodeWidget::BindOnClick(std::function<void()> handler) {
    if (!button_) return;
    button_->onClick.Clear();
    // A handler given while the button is not interactable is dropped, not kept for later. Call
    // SetSelectable(true) first, then bind; a node made selectable afterwards needs a new bind.
    if (handler && button_->interactable) button_->onClick.Add(std::move(handler));
}

void StageNodeWidget::RefreshIcons() {
    if (contentsIcon && visualLibrary) {
        std::string sprite =
            visualLibrary->GetContentIcon(data_.stageType, isCurrent_, playerPortrait_);
        // Emptiness is tested before the string is moved into the image. An icon without a sprite
        // is switched off.
        contentsIcon->gameObject().SetActive(!sprite.empty());
        contentsIcon->SetSprite(std::move(sprite));
    }
    if (specialIcon && visualLibrary) {
        // The current stage shows no affix icon, whatever its affix is.
        std::string sprite = isCurrent_ ? std::string() : visualLibrary->GetAffixIcon(affix_);
        specialIcon->gameObject().SetActive(!sprite.empty());
        specialIcon->SetSprite(std::move(sprite));
    }
}

void StageNodeWidget::ApplyState(NodeState state) {
    switch (state) {
        case NodeState::Current:
            SetOutline(outlineCurrent);
            SetTint(tintNormal);
            break;
        case NodeState::Selectable:
            SetOutline(outlineSelectable);
            SetTint(tintNormal);
            break;
        case NodeState::Locked:
            SetOutline(outlineLocked);
            SetTint(tintLocked);
            break;
    }
}

void StageNodeWidget::SetCurrentState(bool isCurrent, const std::string& playerPortrait) {
    isCurrent_ = isCurrent;
    // An empty portrait keeps the one already stored, so moving the marker does not need to pass
    // it again.
    if (!playerPortrait.empty()) playerPortrait_ = playerPortrait;
    RefreshIcons();
    ApplyState(StateNow());
}

void StageNodeWidget::SetSelectable(bool selectable) {
    isSelectable_ = selectable;
    if (button_) button_->interactable = selectable;
    ApplyState(StateNow());
}

void StageNodeWidget::SetOutline(engine::Color colour) {
    outline_ = colour;
    if (!baseImage_) return;
    // Writing to the material is confined to this node because Awake gave it its own copy; on a
    // shared one the last node written would colour them all.
    if (baseImage_->material()) baseImage_->material()->properties.SetColor(kLightingColor, colour);
    // The plain image look draws the same colour as its outline line.
    baseImage_->SetOutline(colour.a > 0 ? std::optional<engine::Color>(colour) : std::nullopt);
}

void StageNodeWidget::SetTint(engine::Color colour) {
    if (baseImage_) baseImage_->SetColor(colour);
}

// ---- map

void StageMapUI::Awake() {
    // Rows that were set beforehand are kept, and a nodesPerRow of zero or less creates none, in
    // which case BuildRow warns and returns.
    if (uiRows.empty() && nodesPerRow > 0) {
        RowView row;
        for (int i = 0; i < nodesPerRow; ++i)
            row.nodes.push_back(&StageNodeWidget::Create(gameObject(), i, nodeSize, nodeGap));
        uiRows.push_back(std::move(row));
    }
}

void StageMapUI::EnsureVisuals() {
    // Read when the map is first shown, from the content the app runs on.
    if (!visualLibrary && !visualsFile.empty() && !visualsTried_) {
        // Set before loading, so a file that fails is reported once and not read again on every
        // build.
        visualsTried_ = true;
        auto loaded = StageVisualLibrary::Load(engine::Application::contentRoot(), visualsFile);
        if (loaded)
            visualLibrary = std::make_shared<StageVisualLibrary>(std::move(loaded).value());
        else
            engine::Log::Warning("[StageMapUI] ", loaded.error().message);
    }
    // Runs on each build, so nodes added since the last one get the library too. A node that
    // already has its own keeps it.
    for (RowView& row : uiRows)
        for (auto& node : row.nodes)
            if (node && !node->visualLibrary) node->visualLibrary = visualLibrary;
}

void StageMapUI::InitializeLinearStageMap() {
    selectable_.clear();
    LinearChapterManager* chapters = LinearChapterManager::TryGetInstance();
    if (!chapters || uiRows.empty()) {
        engine::Log::Warning("[StageMapUI] Linear chapter manager or UI rows not available.");
        return;
    }
    BuildRow(chapters->ChapterStages(), chapters->CurrentStageIndex());
}

void StageMapUI::BuildRow(std::span<const StageData> stages, int currentStageIndex) {
    selectable_.clear();
    EnsureVisuals();
    if (uiRows.empty()) {
        engine::Log::Warning("[StageMapUI] Linear chapter manager or UI rows not available.");
        return;
    }
    // Only the first row is used; nodes in further rows are hidden.
    for (size_t r = 1; r < uiRows.size(); ++r)
        for (auto& node : uiRows[r].nodes)
            if (node) node->gameObject().SetActive(false);
    if (uiRows[0].nodes.empty()) {
        engine::Log::Warning("[StageMapUI] No widgets configured for the first row.");
        return;
    }
    const int count = static_cast<int>(stages.size());
    // With no stages there is no index to clamp to, and no node shows.
    const int current = count > 0 ? std::clamp(currentStageIndex, 0, count - 1) : -1;
    for (size_t i = 0; i < uiRows[0].nodes.size(); ++i) {
        StageNodeWidget* node = uiRows[0].nodes[i].get();
        if (!node) continue;
        // Nodes past the last stage are hidden: 5 stages on 12 nodes show nodes 0 to 4. Stages
        // beyond the number of nodes get no node.
        const bool shown = static_cast<int>(i) < count;
        node->gameObject().SetActive(shown);
        if (!shown) continue;
        // No node is selectable here, so each is either current or locked and its button takes no
        // clicks. The -1 picks the sprite variant by stage number, and the empty portrait leaves
        // the current stage with its kind's icon.
        node->Initialize(stages[i], static_cast<int>(i), static_cast<int>(i) == current, false,
                         StageAffix::None, -1, std::string());
        node->BindOnClick(nullptr);
    }
}
