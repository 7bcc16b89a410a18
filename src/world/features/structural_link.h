#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/enum_names.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

class GridFeature;

// What a feature's neighbour tells it when it breaks.
class IStructuralLink {
  public:
    virtual ~IStructuralLink() = default;
    virtual engine::GameObject& gameObject() const = 0;
    virtual void OnLinkedObjectDestroyed(IStructuralLink& destroyedLink) = 0;
};

// Lets neighbouring features break together: a link lists the links of the features on the
// four cells around its own, and when its feature breaks it tells each of them. A room
// torn down breaks nothing: only a break is passed on.
class StructuralLink : public engine::Component, public IStructuralLink {
  public:
    enum class ReactionType : int { ChainReaction = 0, BreakOnLastLink = 1, None = 2 };

    ReactionType reactionType = ReactionType::None;
    TESSERA_FIELDS(reactionType)

    GridFeature* myEntity() const { return myEntity_.get(); }
    size_t linkCount() const { return links_.size(); }

    // Lists the links on the cells above, below, left and right of the feature, in that
    // order, once each. Run for every link of a room once its contents stand.
    void FindAndRegisterLinks();

    engine::GameObject& gameObject() const override { return Component::gameObject(); }
    // ChainReaction breaks the feature with the first neighbour that breaks, BreakOnLastLink
    // when no listed neighbour is left, None never.
    void OnLinkedObjectDestroyed(IStructuralLink& destroyedLink) override;

  protected:
    void Awake() override;
    // A pooled feature's links belong to the room it stood in.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    struct Entry {
        IStructuralLink* link = nullptr;
        engine::Ref<engine::Component> life;
    };
    void NotifyLinks();

    engine::Ref<GridFeature> myEntity_;
    engine::HandlerId brokenHook_ = engine::HandlerId::None;
    std::vector<Entry> links_;
};

template <>
struct EnumNames<StructuralLink::ReactionType> {
    static constexpr std::string_view typeName = "ReactionType";
    static constexpr std::array entries = {
        std::pair{StructuralLink::ReactionType::ChainReaction, std::string_view("ChainReaction")},
        std::pair{StructuralLink::ReactionType::BreakOnLastLink,
                  std::string_view("BreakOnLastLink")},
        std::pair{StructuralLink::ReactionType::None, std::string_view("None")},
    };
};
