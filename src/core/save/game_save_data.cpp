/*
 * Builds the starting save document and makes copies whose list entries belong to the copy alone.
 */
#include "core/save/game_save_data.h"

GameSaveData CreateDefaultGameData() {
    GameSaveData data;
    data.progress.currentChapter = ChapterType::Prison;
    data.progress.secretRoomType = RoomType::Blessing;
    data.progress.linearChapterState = LinearChapterState{
        .chapterType = ChapterType::Prison,
        .stagesPerChapter = 10,
        .defaultFloorsPerStage = 10,
        .chapterOrderIndex = 0,
        .chapterSeed = 0,
    };
    data.player1.playerId = "PlayerTypeWarrior";
    data.inventory.keys = 3;
    data.inventory.pickaxes = 15;
    return data;
}

namespace {

template <class R>
void Unshare(std::vector<SharedRecord<R>>& list) {
    // Iterates by reference, so the clone replaces the list's own entry.
    for (SharedRecord<R>& entry : list)
        entry = entry.Clone();
}

void Unshare(PlayerSave& player) {
    Unshare(player.ownedBlessings);
}

}  // namespace

GameSaveData CloneGameSaveData(const GameSaveData& data) {
    // This copy still shares its list entries with the source, so a SharedRecord list not unshared
    // below would let edits to one document show in the other.
    GameSaveData copy = data;
    Unshare(copy.player1);
    if (copy.player2) Unshare(*copy.player2);
    Unshare(copy.inventory.items);
    Unshare(copy.inventory.stones);
    return copy;
}
