/*
 * Opens a chest for a key and scatters its loot on free cells. Chest is the object on the grid and
 * passes interactions to ChestController, which holds the opened flag and does the work. The
 * controller notes who is interacting, checks that at least one cell is free, spends the key, then
 * rolls the loot and searches again for as many cells as there are drops. FindDropCells serves
 * both searches and works outward from the chest.
 */
#include "world/features/chest.h"

#include <algorithm>

#include "core/data/loot_table.h"
#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "core/services/neighbours.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tilemap/tilemap.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "world/features/feature_drops.h"
#include "world/grid/grid.h"
#include "world/grid/grid_repository.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"

namespace {

bool IsFreeDropCell(const Grid* cell) {
    // A null cell, as a lookup may give for a missing position, counts as not free.
    return cell && !cell->HasMainObject() && cell->IsWalkable();
}

// The unit step opposite a facing; none for a diagonal or no facing.
bool BehindOffset(Direction facing, engine::Int2& offset) {
    switch (facing) {
        case Direction::Up:
            // Up is +y, so a player at (5, 5) facing up has (5, 4) behind. The offset is written
            // only when the result is true.
            offset = {0, -1};
            return true;
        case Direction::Down:
            offset = {0, 1};
            return true;
        case Direction::Left:
            offset = {1, 0};
            return true;
        case Direction::Right:
            offset = {-1, 0};
            return true;
        default:
            return false;
    }
}

// The player's cell and facing, as the world sees them.
const GridEntity* PlayerEntity(const Player& player) {
    GameManager* game = GameManager::TryGetInstance();
    if (!game) return nullptr;
    for (int i = 0; i < game->playerCount(); ++i)
        if (game->GetCharacterByIndex(i) == &player)
            return dynamic_cast<const GridEntity*>(game->GetCharacterComponentByIndex(i));
    return nullptr;
}

}  // namespace

// ---- Chest

float Chest::SpawnChance() const {
    switch (chestType) {
        case ChestType::Normal:
            return 0.5f;
        case ChestType::Gold:
            return 0.2f;
    }
    return 1.0f;
}

bool Chest::Initialize(Grid* newGrid) {
    bool joined = GridFeature::Initialize(newGrid);
    chestController_ = gameObject().GetComponent<ChestController>();
    return joined;
}

void Chest::Interact(Player& player) {
    if (chestController_) chestController_->Interact(player);
}

void Chest::PlayOpenAnimation() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
        animator->SetTrigger("Open");
}

// ---- ChestController

void ChestController::Awake() {
    chestView_ = gameObject().GetComponent<Chest>();
}

void ChestController::Interact(Player& player) {
    Interact(&player, PlayerEntity(player));
}

void ChestController::Interact(Player*, const GridEntity* playerEntity) {
    if (isOpened_) {
        engine::Log::Info("이미 열린 상자입니다.");
        return;
    }
    interactingEntity_ = playerEntity;
    // The const is cast away only to fill this second reference, which FindDropCells tests before
    // it reads interactingEntity_.
    interactingLife_ = const_cast<GridEntity*>(playerEntity);
    // A key spent on a chest that cannot drop anything would be lost: look for room first.
    if (FindDropCells(1).empty()) {
        engine::Log::Error("아이템을 드랍할 공간이 전혀 없습니다!");
        return;
    }
    auto* items = Neighbour<IItemManager>();
    // A missing item manager is treated like a missing key: the chest stays shut and can be tried
    // again.
    if (items && items->UseKey(1)) {
        engine::Log::Info("열쇠를 사용하여 상자를 엽니다!");
        isOpened_ = true;
        if (Chest* chest = chestView_.get()) chest->PlayOpenAnimation();
        PlayDeathSound();
        DropItems();
        return;
    }
    engine::Log::Info("열쇠가 부족합니다.");
    PlayHitSound();
    feature_drops::ShowMissingToolMessage("UI_No_Key", transform());
}

void ChestController::PlayHitSound() {
    if (auto* sound = Neighbour<ISoundManager>())
        sound->PlayObjectHitSound(gameObject(), "ChestHit");
}

void ChestController::PlayDeathSound() {
    if (auto* sound = Neighbour<ISoundManager>())
        sound->PlayObjectDeathSound(gameObject(), openSoundKey);
}

void ChestController::DropItems() {
    LootTable* table = feature_drops::FindTable(lootTableID);
    if (!table) return;
    std::vector<const Item*> drops = table->RollAndGetDrops();
    if (drops.empty()) return;
    std::vector<Grid*> cells = FindDropCells(drops.size());
    if (cells.empty()) {
        engine::Log::Error("아이템을 드랍할 공간이 전혀 없습니다!");
        return;
    }
    RoomController* room = gameObject().GetComponentInParent<RoomController>();
    // The search may find fewer cells than asked: with three drops and two cells, the first two
    // drops are placed.
    for (size_t i = 0; i < drops.size() && i < cells.size(); ++i)
        feature_drops::SpawnDroppedItem(*drops[i], room, cells[i]->vector3Pos());
}

std::vector<Grid*> ChestController::FindDropCells(size_t count) const {
    std::vector<Grid*> cells;
    Chest* chest = chestView_.get();
    GridRepository* store = GridRepository::TryGetInstance();
    if (!chest || !store || count == 0) return cells;
    const engine::Int2 at = chest->gridPosition();
    auto take = [&](engine::Int2 p) {
        Grid* cell = store->GetGridAt(p);
        // Duplicates are refused because the searches overlap: with the chest at (5, 5) and the
        // player at (5, 4) facing up, the cell behind is (5, 3), which ring 2 visits again.
        if (IsFreeDropCell(cell) && std::find(cells.begin(), cells.end(), cell) == cells.end())
            cells.push_back(cell);
        return cells.size() >= count;
    };

    std::array<engine::Int2, 8> around = {
        {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};
    // Shuffles the eight neighbours by swapping each place with a random one from itself onward,
    // so drops do not favour one side. The last place needs no swap.
    for (int i = 0; i < 7; ++i)
        std::swap(around[size_t(i)], around[size_t(engine::Random::Range(i, 8))]);
    for (engine::Int2 offset : around)
        if (take(at + offset)) return cells;

    engine::Int2 back;
    if (interactingLife_ && BehindOffset(interactingEntity_->direction(), back))
        if (take(interactingEntity_->gridPosition() + back)) return cells;

    // Further out only within the room's floor, so drops never land in a neighbouring room.
    RoomController* room = gameObject().GetComponentInParent<RoomController>();
    if (!room || !room->roomData) return cells;
    const engine::Int2 min = room->roomData->gridPosition;
    // The drawn floor's extent; without the layer, the room's square on the map.
    const engine::Int2 size = room->floorTilemap ? room->floorTilemap->cellBounds().size
                                                 : (room->roomData->centerPos - min) * 2;
    // With min (10, 20) and size (8, 6), max is (18, 26), so x runs from 10 to 17 and y from 20 to
    // 25.
    const engine::Int2 max = min + size;  // exclusive
    auto inside = [&](engine::Int2 p) {
        return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
    };
    // The longer side is enough rings to reach any floor cell from a chest standing on that floor.
    const int reach = std::max(size.x, size.y);
    // Ring 1 was the shuffled neighbours, so this starts at 2.
    for (int r = 2; r <= reach; ++r) {
        // Top row left to right, the two sides row by row downward, the bottom row.
        for (int dy = r; dy >= -r; --dy) {
            // Side rows jump straight from the left edge to the right one. Ring 2 thus visits 5 +
            // 3 × 2 + 5 = 16 cells and none of its inside.
            const int step = (dy == r || dy == -r) ? 1 : 2 * r;
            for (int dx = -r; dx <= r; dx += step) {
                engine::Int2 p = at + engine::Int2(dx, dy);
                if (inside(p) && take(p)) return cells;
            }
        }
    }
    // Fewer cells than asked, perhaps none; Interact and DropItems both check for an empty list.
    return cells;
}
