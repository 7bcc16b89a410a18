/*
 * Reads the live game once and builds a single JSON object from it. DescribeRun finds player 0
 * through the game manager and passes it to the helpers that need it; the other helpers here look
 * up their own managers. Those lookups may come back empty, and a missing object then becomes null
 * in the output, so a scene without a run can still be summarised. DescribeStage and
 * DescribeCurrentRoom write several top-level keys straight into the result, while the rest return
 * one value for the caller to place.
 */
#include "app/run_summary.h"

#include "app/current_room.h"
#include "app/run_tally.h"
#include "audio/audio_summary.h"
#include "blessings/bless/bingo_manager.h"
#include "blessings/bless/bless_instance.h"
#include "blessings/bless/player_blesses.h"
#include "combat/attacks/attack_data.h"
#include "combat/attacks/attack_instance.h"
#include "combat/attacks/attack_system.h"
#include "combat/health/health_system.h"
#include "combat/player/player.h"
#include "combat/stats/attribute_system.h"
#include "core/data/enum_names.h"
#include "core/data/player_type.h"
#include "core/flow/game_manager.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/runtime.h"
#include "engine/localization/localization.h"
#include "meta/karma/karma_manager.h"
#include "presentation/hud/hud_summary.h"
#include "presentation/messages/message_summary.h"
#include "presentation/popups/popup_ui.h"
#include "presentation/popups/ui_manager.h"
#include "presentation/shop/shop_summary.h"
#include "world/chapter/linear_chapter_manager.h"
#include "world/grid/grid.h"
#include "world/room/room_controller.h"
#include "world/stage/room.h"
#include "world/stage/stage_generator.h"

namespace tessera {

namespace {

// No attack data gives null for the whole entry. Data without a registered instance, or a player
// without an attack system, still gives the name, with a null start time.
engine::Json DescribeAttack(const AttackSystem* attacks, const AttackData* data) {
    if (!data) return nullptr;
    engine::Json out = engine::Json::object();
    out["name"] = data->name;
    auto instance = attacks ? attacks->GetAttackInstance(*data) : nullptr;
    // Registering an attack starts its cooldown, and so does each use.
    out["cooldownStartedAt"] =
        instance ? engine::Json(instance->LastAttackTime) : engine::Json(nullptr);
    return out;
}

engine::Json DescribePlayer(Player& player) {
    engine::Json out = engine::Json::object();
    out["type"] = EnumName(player.playerType);
    // A player who stands on no cell gets a null cell, which differs from having no player, where
    // the whole "player" entry is null.
    if (Grid* cell = player.thisGrid())
        out["cell"] = engine::Json::array({cell->x(), cell->y()});
    else
        out["cell"] = nullptr;
    // Health and shield come from the same component, so they are null together.
    HealthSystem* health = player.healthSystem();
    out["health"] = health ? engine::Json(health->CurrentHp()) : engine::Json(nullptr);
    out["shield"] = health ? engine::Json(health->CurrentShield()) : engine::Json(nullptr);
    out["state"] = EnumName(player.currentState());
    auto* attacks = player.gameObject().GetComponent<AttackSystem>();
    out["normalAttack"] = DescribeAttack(attacks, player.NormalAttack());
    out["chargeAttack"] = DescribeAttack(attacks, player.ChargeAttack());
    return out;
}

// The chapter seed, the stage's number and the template of each floor's room: what makes one
// run's stage the same as another's.
void DescribeStage(engine::Json& out) {
    LinearChapterManager* chapter = LinearChapterManager::TryGetInstance();
    // The two values fail separately: a chapter manager with no current stage still reports its
    // seed, beside a null stage.
    const StageData* stage = chapter ? chapter->CurrentStage() : nullptr;
    out["chapterSeed"] =
        chapter ? engine::Json(chapter->ActiveChapterSeed()) : engine::Json(nullptr);
    out["stage"] = stage ? engine::Json(stage->stageNumber) : engine::Json(nullptr);
    StageGenerator* builder = StageGenerator::TryGetInstance();
    // Null means there is no stage generator; an empty array means there is one that holds no
    // rooms.
    engine::Json rooms = builder ? engine::Json::array() : engine::Json(nullptr);
    for (int floor = 0; builder && floor < builder->roomCount(); ++floor) {
        const Room* room = builder->GetRoom(floor);
        const std::string* name = room ? room->PrefabName() : nullptr;
        // A room without a template name still takes its place as null, so the position in the
        // list stays the floor number: three floors with the middle one unnamed give [name, null,
        // name].
        rooms.push_back(name ? engine::Json(*name) : engine::Json(nullptr));
    }
    out["stageRooms"] = std::move(rooms);
}

void DescribeCurrentRoom(engine::Json& out, const GameManager* game) {
    // The enemy count needs only the controller, while floor and room type also need its room
    // data, so the count can be present beside two nulls.
    RoomController* room = game ? CurrentRoomController(*game) : nullptr;
    const Room* data = room ? room->roomData : nullptr;
    out["floor"] = data ? engine::Json(data->floor) : engine::Json(nullptr);
    out["roomType"] = data ? engine::Json(EnumName(data->roomType)) : engine::Json(nullptr);
    out["aliveEnemies"] = room ? engine::Json(room->GetAliveEnemyCount()) : engine::Json(nullptr);
}

// The run inventory as the live run mirror holds it (null without a save manager).
engine::Json DescribeInventory() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    if (!save) return nullptr;
    const SaveLoadDataManager::InventoryRuntime& inventory = save->Runtime().inventory;
    engine::Json out = engine::Json::object();
    out["gold"] = inventory.gold;
    out["keys"] = inventory.keys;
    out["pickaxes"] = inventory.pickaxes;
    // Stays an empty array when nothing is carried; null is kept for the whole inventory when
    // there is no save manager.
    engine::Json stacks = engine::Json::array();
    for (const auto& stack : inventory.items)
        stacks.push_back(engine::Json{{"itemId", stack->itemId}, {"quantity", stack->quantity}});
    out["stacks"] = std::move(stacks);
    return out;
}

// The run's karma as the karma manager reads the live run mirror (null without either).
engine::Json DescribeKarma() {
    KarmaManager* karma = KarmaManager::TryGetInstance();
    // The save manager is tested although its result is not used, because the karma getters depend
    // on the run data it holds.
    if (!karma || !SaveLoadDataManager::TryGetInstance()) return nullptr;
    return engine::Json{{"points", karma->CurrentKarmaPoints()},
                        {"grade", karma->CurrentKarmaGrade()},
                        {"remainder", karma->CurrentRemainderPoints()}};
}

// Player 0's blessings in acquisition order: id, tags, grade per tag, counter, and the board
// slots that show it (a second copy of an id stands on two).
engine::Json DescribeBlessings(Player* player) {
    // No player or no blessing component gives null; a component that holds nothing gives an empty
    // array.
    PlayerBlesses* holder = player ? player->gameObject().GetComponent<PlayerBlesses>() : nullptr;
    if (!holder) return nullptr;
    BingoManager* bingo = BingoManager::TryGetInstance();
    engine::Json out = engine::Json::array();
    for (const PlayerBlesses::Held& held : holder->MyArtifacts()) {
        const BlessInstance& copy = *held.instance;
        engine::Json tags = engine::Json::array();
        engine::Json grades = engine::Json::object();
        for (BlessTag tag : copy.ActiveTags()) {
            tags.push_back(EnumName(tag));
            // Keyed by the tag's name, so a script can look up a grade without matching positions
            // in "tags".
            grades[EnumName(tag)] = copy.GetGradeForTag(tag);
        }
        engine::Json slots = engine::Json::array();
        // Without a board manager the slot list stays empty rather than null, the same as for a
        // blessing that is not on the board.
        if (bingo) {
            const std::vector<int>& ids = bingo->BoardIds();
            // Slots count from 0 and match by id, not by copy: with board ids 7, 3, 7 a held 7
            // lists slots 0 and 2, and if two copies are held, both entries list both slots.
            for (size_t slot = 0; slot < ids.size(); ++slot)
                if (ids[slot] == held.itemID) slots.push_back(slot);
        }
        out.push_back(engine::Json{{"id", held.itemID},
                                   {"tags", std::move(tags)},
                                   {"grades", std::move(grades)},
                                   {"customStateValue", copy.customStateValue()},
                                   {"slots", std::move(slots)}});
    }
    return out;
}

// Player 0's ten final stats by name.
engine::Json DescribeStats(Player* player) {
    AttributeSystem* stats = player ? player->attributeSystem() : nullptr;
    if (!stats) return nullptr;
    engine::Json out = engine::Json::object();
    // The name table drives the loop, so the keys follow its entries and a stat added there
    // appears here with no further change.
    for (const auto& [stat, name] : EnumNames<StatType>::entries)
        out[std::string(name)] = stats->GetCalculateStat(stat);
    return out;
}

// The popup stack by object name, bottom first; null without one.
engine::Json DescribePopups() {
    UIManager* stack = UIManager::TryGetInstance();
    if (!stack) return nullptr;
    engine::Json out = engine::Json::array();
    // Empty entries are skipped, so the list can be shorter than the stack itself.
    for (const auto& popup : stack->popupStack())
        if (popup) out.push_back(popup->gameObject().name());
    return out;
}

}  // namespace

engine::Json DescribeRun(int64_t frames, double seconds, uint32_t seed, const std::string& scene,
                         const RunTally* tally) {
    engine::Json out = engine::Json::object();
    out["frames"] = frames;
    out["seconds"] = seconds;
    out["seed"] = seed;
    out["scene"] = scene;
    GameManager* game = GameManager::TryGetInstance();
    // The manager returns a general component for index 0, so the Player is looked up on its game
    // object. Any gap in this chain leaves `player` null, and the player, blessings and stats
    // entries all become null with it.
    engine::Component* component = game ? game->GetCharacterComponentByIndex(0) : nullptr;
    Player* player = component ? component->gameObject().GetComponent<Player>() : nullptr;
    out["player"] = player ? DescribePlayer(*player) : engine::Json(nullptr);
    DescribeStage(out);
    DescribeCurrentRoom(out, game);
    // A 0 here can mean either that nothing was counted or that no tally was passed in.
    out["roomsCleared"] = tally ? tally->roomsCleared() : 0;
    out["enemiesKilled"] = tally ? tally->enemiesKilled() : 0;
    out["deepestStage"] = tally ? tally->deepestStage() : 0;
    out["deepestFloor"] = tally ? tally->deepestFloor() : 0;
    out["defeats"] = tally ? tally->defeats() : 0;
    out["inventory"] = DescribeInventory();
    out["blessings"] = DescribeBlessings(player);
    out["stats"] = DescribeStats(player);
    out["karma"] = DescribeKarma();
    out["popupStack"] = DescribePopups();
    out["paused"] = game ? engine::Json(game->InGamePlayPauseCheck()) : engine::Json(nullptr);
    out["audio"] = DescribeAudio();
    // Locale and glyph count both need the runtime but fall back differently: null for the locale,
    // 0 for the count, so that the count is always a number.
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    out["locale"] = runtime ? engine::Json(runtime->Service<engine::Localization>().selectedCode())
                            : engine::Json(nullptr);
    out["missingGlyphs"] =
        runtime ? runtime->platform().GetRenderer().MissingGlyphCount() : int64_t(0);
    out["hud"] = DescribeHud();
    out["shop"] = DescribeShop();
    out["worldMessages"] = DescribeWorldMessages();
    return out;
}

}  // namespace tessera
