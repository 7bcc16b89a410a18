#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/data/stage_data.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/util/json_record.h"
#include "presentation/transitions/stage_visual_library.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

// One stage on the stage map: its node image (a variant of its kind's group), the icon of its
// kind (or the player's portrait on the current stage) and the icon of its affix, outlined and
// tinted by its state. The outline is the node's own material copy's "_LightingColor".
class StageNodeWidget : public engine::Component {
  public:
    enum class NodeState : int { Locked = 0, Selectable = 1, Current = 2 };
    static constexpr const char* kLightingColor = "_LightingColor";

    engine::Ref<engine::ui::Image> contentsIcon;
    engine::Ref<engine::ui::Image> specialIcon;
    std::shared_ptr<const StageVisualLibrary> visualLibrary;
    engine::Color outlineLocked{0, 0, 0, 0};
    engine::Color outlineSelectable{1, 0.93f, 0.35f, 1};
    engine::Color outlineCurrent{1, 1, 1, 1};
    engine::Color tintLocked{1, 1, 1, 0.4f};
    engine::Color tintNormal{1, 1, 1, 1};

    // Builds a node with its two icons under `parent`, `size` canvas units wide.
    static StageNodeWidget& Create(engine::GameObject& parent, int index, float size, float gap);

    void Initialize(const StageData& data, int linearIndex, bool isCurrent, bool isSelectable,
                    StageAffix affix, int variantSeed, const std::string& playerPortrait);
    void BindOnClick(std::function<void()> handler);
    void RefreshIcons();
    void ApplyState(NodeState state);
    void SetCurrentState(bool isCurrent, const std::string& playerPortrait);
    void SetSelectable(bool selectable);
    void SetOutline(engine::Color colour);
    void SetTint(engine::Color colour);

    int LinearIndex() const { return linearIndex_; }
    const StageData& Data() const { return data_; }
    bool isCurrent() const { return isCurrent_; }
    engine::ui::Image* baseImage() const { return baseImage_.get(); }
    engine::ui::Button* button() const { return button_.get(); }
    // The outline colour last written.
    engine::Color outline() const { return outline_; }

  protected:
    void Awake() override;

  private:
    NodeState StateNow() const;

    engine::Ref<engine::ui::Image> baseImage_;
    engine::Ref<engine::ui::Button> button_;
    int linearIndex_ = 0;
    StageData data_;
    StageAffix affix_ = StageAffix::None;
    bool isCurrent_ = false;
    bool isSelectable_ = false;
    std::string playerPortrait_;
    engine::Color outline_{0, 0, 0, 0};
};

// The stage map between floors: one row of nodes, one per stage of the current chapter, the
// current stage marked. Without rows set, it lays out one row of `nodesPerRow` nodes itself.
class StageMapUI : public engine::Component {
  public:
    struct RowView {
        std::vector<engine::Ref<StageNodeWidget>> nodes;
    };

    std::vector<RowView> uiRows;
    int nodesPerRow = 12;
    float nodeSize = 24;
    float nodeGap = 6;
    // Under the content root; empty: nodes without sprites.
    std::string visualsFile = StageVisualLibrary::kContentFile;
    std::shared_ptr<const StageVisualLibrary> visualLibrary;
    TESSERA_FIELDS(nodesPerRow, nodeSize, nodeGap, visualsFile)

    void InitializeStageMap() { InitializeLinearStageMap(); }
    void InitializeLinearStageMap();
    // The row for these stages with the current one marked (the index is clamped).
    void BuildRow(std::span<const StageData> stages, int currentStageIndex);

  protected:
    void Awake() override;

  private:
    void EnsureVisuals();

    std::vector<int> selectable_;
    bool visualsTried_ = false;
};
