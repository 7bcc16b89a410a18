#include "app/autoplay_bot.h"

#include <array>

#include "core/flow/game_manager.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/platform/null/null_platform.h"
#include "world/grid/grid.h"
#include "world/grid/grid_entity.h"
#include "world/grid/grid_repository.h"

namespace tessera {

namespace {

struct Heading {
    engine::Int2 offset;
    engine::Key key;
};

// Up, right, down, left: the first keyboard scheme's keys.
constexpr std::array<Heading, 4> kHeadings{{{{0, 1}, engine::Key::W},
                                            {{1, 0}, engine::Key::D},
                                            {{0, -1}, engine::Key::S},
                                            {{-1, 0}, engine::Key::A}}};

Grid* PlayerCell() {
    GameManager* game = GameManager::TryGetInstance();
    engine::Component* player = game ? game->GetCharacterComponentByIndex(0) : nullptr;
    if (!player) return nullptr;
    auto* entity = player->gameObject().GetComponent<GridEntity>();
    return entity ? entity->thisGrid() : nullptr;
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Runtime& runtime, engine::NullPlatform& platform, uint32_t seed)
    : runtime_(runtime), platform_(platform), random_(seed ^ 0xB07B07u) {
    hook_ = runtime_.AddFrameHook(engine::FramePhase::AfterRoutines, [this] { OnFrame(); });
}

AutoplayBot::~AutoplayBot() {
    runtime_.RemoveFrameHook(hook_);
}

void AutoplayBot::OnFrame() {
    double now = platform_.ClockTime();
    if (held_) {
        if (now >= releaseAt_) {
            platform_.PushEvent(engine::PlatformEvent::MakeKey(*held_, false));
            held_.reset();
            nextDecisionAt_ = now + kThinkSeconds;
        }
        return;
    }
    if (now < nextDecisionAt_) return;
    Grid* here = PlayerCell();
    if (!here) return;
    auto decision = Decide(*here);
    if (!decision) {
        nextDecisionAt_ = now + kThinkSeconds;
        return;
    }
    platform_.PushEvent(engine::PlatformEvent::MakeKey(decision->first, true));
    held_ = decision->first;
    releaseAt_ = now + kHoldSeconds;
    ++taps_;
}

std::optional<std::pair<engine::Key, AutoplayBot::Intent>> AutoplayBot::Decide(Grid& here) {
    GridRepository* cells = GridRepository::TryGetInstance();
    if (!cells) return std::nullopt;
    GridEntity* self = here.gridEntity();

    // Something to hit or to talk to next to the player comes first.
    for (const Heading& heading : kHeadings) {
        Grid* next = cells->GetGridAt(here.pos() + heading.offset);
        if (!next) continue;
        TileCheckInfo info = next->CheckTileState(MovementType::Ground);
        if (info.Entity == self) continue;
        switch (info.Result) {
            case TileCheckResult::BlockedByCharacter:
            case TileCheckResult::BlockedByAttackBreakable:
            case TileCheckResult::PassableWithSoftBreakable:
                return std::pair{heading.key, Intent::Attack};
            case TileCheckResult::BlockedByInteract:
                if (talkedTo_.insert({next->x(), next->y()}).second)
                    return std::pair{heading.key, Intent::Interact};
                break;
            default:
                break;
        }
    }

    // Otherwise wander: keep a heading for a few steps, turn when the way is shut.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (walkStepsLeft_ <= 0) {
            walkDirection_ = int(random_.NextUInt32() % kHeadings.size());
            walkStepsLeft_ = 1 + int(random_.NextUInt32() % 5);
        }
        const Heading& heading = kHeadings[size_t(walkDirection_)];
        Grid* next = cells->GetGridAt(here.pos() + heading.offset);
        if (next &&
            next->CheckTileState(MovementType::Ground).Result == TileCheckResult::Passable) {
            --walkStepsLeft_;
            return std::pair{heading.key, Intent::Walk};
        }
        walkStepsLeft_ = 0;
    }
    return std::nullopt;
}

}  // namespace tessera
