/*
 * Brings single values of a save document into range: unknown enum values, negative counts,
 * non-finite floats, and lists or texts that are too long. RepairUntrustedValues hands each
 * section to its own helper, and the helpers change fields in place and write their lines through
 * one shared Repairs object into the report that is returned. Each helper cuts a list before
 * looping over its entries, so those loops have a bounded length. Texts come last, in a separate
 * walk over the whole document that counts its cuts and reports them at the end.
 */
#include "core/save/untrusted_save_repair.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/save/player_identity.h"

namespace {

// None is listed, so it passes as a defined chapter here. A chapter added to the enum must be
// added to this list too, or a save standing in it would be moved to Prison by RepairProgress.
constexpr ChapterType kChapters[] = {
    ChapterType::None,          ChapterType::Prison,          ChapterType::Library,
    ChapterType::Sewer,         ChapterType::Training,        ChapterType::Kitchen,
    ChapterType::ClockTower,    ChapterType::SanctuaryGarden, ChapterType::Ruins,
    ChapterType::Cethedral,     ChapterType::Palace,          ChapterType::FrozenPalace,
    ChapterType::BurningPalace, ChapterType::RadiantPalace,
};

bool IsDefinedChapter(ChapterType chapter) {
    return std::find(std::begin(kChapters), std::end(kChapters), chapter) != std::end(kChapters);
}

// Accepts just the values that have an entry in the enum's name table, so an enumerator without a
// name there is treated as unknown.
template <NamedEnum E>
bool IsDefined(E value) {
    for (const auto& [entry, name] : EnumNames<E>::entries)
        if (entry == value) return true;
    return false;
}

template <class T>
std::string Text(T value) {
    if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        // A stream prints 1.5 as "1.5" where std::to_string would give "1.500000", and it keeps
        // very small values from showing as zero.
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return std::to_string(value);
    }
}

std::string Path(std::string_view parent, std::string_view key) {
    return std::string(parent) + "." + std::string(key);
}

// Combines with Path to name nested fields: Element("inventory.items", 2) gives
// "inventory.items[2]", and Path of that with "quantity" gives "inventory.items[2].quantity".
std::string Element(std::string_view list, size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "]";
}

class Repairs {
  public:
    explicit Repairs(RepairReport& report) : report_(report) {}

    // Adds its line even when the value is the same, so callers must first establish that the
    // field is wrong; otherwise a good document would be reported as changed.
    template <class T>
    void Set(const std::string& path, T& field, T value) {
        report_.repairs.push_back(path + ": " + Text(field) + " -> " + Text(value));
        field = value;
    }
    void NotNegative(const std::string& path, int& field) {
        if (field < 0) Set(path, field, 0);
    }
    void Finite(const std::string& path, float& field, float fallback) {
        if (!std::isfinite(field)) Set(path, field, fallback);
    }
    // Finite has to come first: NaN compares false with both bounds and would slip past the range
    // test. NaN and either infinity become 1, while 1.7 is clamped to 1 and -0.2 to 0.
    void Volume(const std::string& path, float& field) {
        Finite(path, field, 1.0f);
        if (field < 0.0f || field > 1.0f) Set(path, field, std::clamp(field, 0.0f, 1.0f));
    }
    void Note(std::string line) { report_.repairs.push_back(std::move(line)); }

  private:
    RepairReport& report_;
};

// Lists no play fills so far, cut so that writing the document back (every record of a list
// written out in full) stays well inside what the loader accepts.
template <class T>
void CapLength(std::string_view path, std::vector<T>& list, size_t max, Repairs& repairs) {
    if (list.size() <= max) return;
    repairs.Note(std::string(path) + ": " + std::to_string(list.size()) + " entries cut to " +
                 std::to_string(max));
    // Reached only when the list is too long, so this drops entries from the end and keeps the
    // first `max` in their order.
    list.resize(max);
}

// Compile-time tests by which TextCapper::Cap chooses its branch for a member's type.
template <class T>
struct IsOptionalField : std::false_type {};
template <class T>
struct IsOptionalField<std::optional<T>> : std::true_type {};
template <class T>
struct IsListField : std::false_type {};
template <class T, class A>
struct IsListField<std::vector<T, A>> : std::true_type {};

// Cuts every text of a record, at any depth, to kMaxSaveTextLength bytes (never inside a
// UTF-8 sequence). One line per field names how many texts of that field were cut, so a
// list of a million long names is one line, not a million.
class TextCapper {
  public:
    explicit TextCapper(Repairs& repairs) : repairs_(repairs) {}

    // Recurses by static type: a text is cut, an optional, list or record is entered, and other
    // types are left alone. List elements are named "[]" without an index, so the same field of
    // all entries in a list shares one count.
    template <class T>
    void Cap(const std::string& field, T& value) {
        if constexpr (std::same_as<T, std::string>) {
            if (value.size() <= kMaxSaveTextLength) return;
            Count& count = counts_[field];
            if (count.cut++ == 0) count.longest = value.size();
            count.longest = std::max(count.longest, value.size());
            // value[end] is the first byte to be dropped, and it exists because the text is longer
            // than the limit. While it is a continuation byte (10xxxxxx) the cut moves back to the
            // start of that character. With a limit of N and a three-byte character starting at
            // N-1, byte N is a continuation, so the cut lands on N-1 and the whole character goes.
            size_t end = kMaxSaveTextLength;
            while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
                --end;
            value.resize(end);
        } else if constexpr (IsOptionalField<T>::value) {
            if (value) Cap(field, *value);
        } else if constexpr (IsListField<T>::value) {
            using Element = typename T::value_type;
            // Lists of numbers (and vector<bool>, whose elements are proxies) hold no text.
            if constexpr (!std::is_arithmetic_v<Element> && !std::is_enum_v<Element>) {
                for (auto& element : value)
                    Cap(field + "[]", element);
            }
        } else if constexpr (engine::JsonRecord<T>) {
            // A named object because Fields takes its visitor by non-const reference. It refers to
            // `field` without copying it, so it must not outlive this call.
            Visitor visitor{*this, field};
            value.Fields(visitor);
        }
    }

    // Cap only counts, so the cuts reach the report through this call, made once after the last
    // Cap. The map puts the lines in order of field name.
    void Report() {
        for (const auto& [field, count] : counts_)
            repairs_.Note(field + ": " + std::to_string(count.cut) +
                          (count.cut == 1 ? " text" : " texts") + " of up to " +
                          std::to_string(count.longest) + " bytes cut to " +
                          std::to_string(kMaxSaveTextLength));
    }

  private:
    // `longest` is the greatest length in bytes before cutting.
    struct Count {
        size_t cut = 0;
        size_t longest = 0;
    };
    struct Visitor {
        TextCapper& capper;
        const std::string& parent;
        template <class T>
        void operator()(std::string_view key, T& member) {
            capper.Cap(parent.empty() ? std::string(key) : Path(parent, key), member);
        }
    };

    Repairs& repairs_;
    std::map<std::string, Count> counts_;
};

void RepairStacks(std::string_view path, std::vector<SharedRecord<ItemStackSave>>& stacks,
                  Repairs& repairs) {
    CapLength(path, stacks, kMaxSaveListEntries, repairs);
    for (size_t i = 0; i < stacks.size(); ++i) {
        CapLength(Path(Element(path, i), "affixes"), stacks[i]->affixes, kMaxAffixesPerStack,
                  repairs);
        // A reference into the shared record, so the repaired values are seen through every handle
        // that shares it. A stack with a negative quantity stays in the list with quantity 0.
        ItemStackSave& stack = *stacks[i];
        std::string at = Element(path, i);
        repairs.NotNegative(Path(at, "quantity"), stack.quantity);
        for (size_t a = 0; a < stack.affixes.size(); ++a)
            repairs.Finite(Path(Element(Path(at, "affixes"), a), "value"), stack.affixes[a].value,
                           0.0f);
    }
}

void RepairBlessing(const std::string& path, BlessSaveData& bless, Repairs& repairs) {
    std::string tagsPath = Path(path, "activeTags");
    // The cut comes before the filter, so unknown tags count towards the limit and the final list
    // can be shorter than it. Known tags keep their order, and repeated ones are kept.
    CapLength(tagsPath, bless.activeTags, kMaxAffixesPerStack, repairs);
    std::vector<BlessTag> kept;
    for (BlessTag tag : bless.activeTags) {
        if (IsDefined(tag)) {
            kept.push_back(tag);
        } else {
            repairs.Note(tagsPath + ": unknown tag " + Text(tag) + " dropped");
        }
    }
    bless.activeTags = std::move(kept);
    repairs.Finite(Path(path, "customStateValue"), bless.customStateValue, 0.0f);
}

void RepairPlayer(std::string_view path, PlayerSave& player, Repairs& repairs) {
    // The lengths are taken beforehand because FitBoardArrays only says that something changed,
    // not which array or from what length.
    size_t boardLength = player.bingoBoard.size();
    size_t curseLength = player.cursedSlots.size();
    if (FitBoardArrays(player)) {
        if (boardLength != player.bingoBoard.size())
            repairs.Note(Path(path, "bingoBoard") + ": " + std::to_string(boardLength) +
                         " entries -> " + std::to_string(kBoardSlotCount));
        if (curseLength != player.cursedSlots.size())
            repairs.Note(Path(path, "cursedSlots") + ": " + std::to_string(curseLength) +
                         " entries -> " + std::to_string(kBoardSlotCount));
    }
    // The range test relies on the player kinds being numbered without gaps from Warrior to
    // Archer; a kind added outside that range would be replaced on repair.
    int kind = static_cast<int>(player.playerType);
    if (kind < static_cast<int>(PlayerType::Warrior) || kind > static_cast<int>(PlayerType::Archer))
        repairs.Set(Path(path, "playerType"), player.playerType, NormalizePlayerType(player));
    repairs.NotNegative(Path(path, "currentHp"), player.currentHp);
    repairs.NotNegative(Path(path, "currentShield"), player.currentShield);
    repairs.NotNegative(Path(path, "currentEnergy"), player.currentEnergy);
    repairs.NotNegative(Path(path, "permanentStatPoints"), player.permanentStatPoints);
    CapLength(Path(path, "ownedBlessings"), player.ownedBlessings, kMaxSaveListEntries, repairs);
    for (size_t i = 0; i < player.ownedBlessings.size(); ++i)
        RepairBlessing(Element(Path(path, "ownedBlessings"), i), *player.ownedBlessings[i],
                       repairs);
}

void RepairProgress(ProgressSave& progress, Repairs& repairs) {
    // Must precede the chapter state, which takes this value as its fallback: if both hold an
    // unknown chapter, this one becomes Prison and the state then gets Prison too.
    if (!IsDefinedChapter(progress.currentChapter))
        repairs.Set("progress.currentChapter", progress.currentChapter, ChapterType::Prison);
    if (progress.linearChapterState) {
        LinearChapterState& state = *progress.linearChapterState;
        if (!IsDefinedChapter(state.chapterType))
            repairs.Set("progress.linearChapterState.chapterType", state.chapterType,
                        progress.currentChapter);
        repairs.NotNegative("progress.linearChapterState.chapterOrderIndex",
                            state.chapterOrderIndex);
    }
    CapLength("progress.rooms", progress.rooms, kMaxSaveListEntries, repairs);
    CapLength("progress.completedStageIndices", progress.completedStageIndices, kMaxSaveListEntries,
              repairs);
    if (progress.currentStageData) {
        StageData& stage = *progress.currentStageData;
        CapLength("progress.currentStageData.roomSequence", stage.roomSequence, kMaxSaveListEntries,
                  repairs);
        if (!IsDefined(stage.stageType))
            repairs.Set("progress.currentStageData.stageType", stage.stageType, StageType::Lobby);
        for (size_t i = 0; i < stage.roomSequence.size(); ++i) {
            // An unknown room is replaced and not removed, so the rooms after it keep their
            // positions in the sequence.
            if (!IsDefinedRoomType(stage.roomSequence[i]))
                repairs.Set(Element("progress.currentStageData.roomSequence", i),
                            stage.roomSequence[i], RoomType::Empty);
        }
    }
    for (size_t i = 0; i < progress.rooms.size(); ++i) {
        RoomType& type = progress.rooms[i].type;
        if (!IsDefinedRoomType(type))
            repairs.Set(Path(Element("progress.rooms", i), "type"), type, RoomType::Empty);
    }
    std::vector<int> completed;
    std::set<int> seen;
    for (int index : progress.completedStageIndices) {
        // The first occurrence wins and the order is kept: 3, -1, 3, 5 becomes 3, 5, with one line
        // for -1 and one for the second 3. Negative indices are dropped before they reach the set.
        if (index < 0 || !seen.insert(index).second) {
            repairs.Note("progress.completedStageIndices: " + std::to_string(index) + " dropped");
            continue;
        }
        completed.push_back(index);
    }
    progress.completedStageIndices = std::move(completed);
}

void RepairInventory(InventorySave& inventory, Repairs& repairs) {
    repairs.NotNegative("inventory.gold", inventory.gold);
    repairs.NotNegative("inventory.keys", inventory.keys);
    repairs.NotNegative("inventory.pickaxes", inventory.pickaxes);
    RepairStacks("inventory.items", inventory.items, repairs);
    RepairStacks("inventory.stones", inventory.stones, repairs);
}

// Counters get a lower bound of 0 but no upper one. The run flag is not consulted: negative karma
// becomes 0 even during a run, whereas tying karma to the flag is done by ValidateAndRepair.
void RepairMeta(MetaSave& meta, Repairs& repairs) {
    repairs.Volume("meta.bgmVolume", meta.bgmVolume);
    repairs.Volume("meta.sfxVolume", meta.sfxVolume);
    repairs.NotNegative("meta.runCount", meta.runCount);
    repairs.NotNegative("meta.deathCount", meta.deathCount);
    CapLength("meta.permanentLevels", meta.permanentLevels, kMaxSaveListEntries, repairs);
    CapLength("meta.pendingGrants", meta.pendingGrants, kMaxSaveListEntries, repairs);
    CapLength("meta.viewedNoticeIds", meta.viewedNoticeIds, kMaxSaveListEntries, repairs);
    CapLength("meta.dontShowNoticeIds", meta.dontShowNoticeIds, kMaxSaveListEntries, repairs);
    for (size_t i = 0; i < meta.permanentLevels.size(); ++i)
        repairs.NotNegative(Path(Element("meta.permanentLevels", i), "level"),
                            meta.permanentLevels[i].level);
    for (size_t i = 0; i < meta.pendingGrants.size(); ++i)
        repairs.NotNegative(Path(Element("meta.pendingGrants", i), "quantity"),
                            meta.pendingGrants[i].quantity);
    repairs.NotNegative("meta.runtimeKarmaPoints", meta.runtimeKarmaPoints);
    repairs.NotNegative("meta.runtimeKarmaGrade", meta.runtimeKarmaGrade);
    repairs.NotNegative("meta.totalPlaySeconds", meta.totalPlaySeconds);
    repairs.NotNegative("meta.runtimePlaySeconds", meta.runtimePlaySeconds);
    repairs.NotNegative("meta.runtimeChapterLoop", meta.runtimeChapterLoop);
}

}  // namespace

RepairReport RepairUntrustedValues(GameSaveData& data) {
    RepairReport report;
    Repairs repairs(report);
    RepairProgress(data.progress, repairs);
    // player2 is never filled and nothing reads it: what a file holds there is kept as read
    // (and the blank record the writer puts there would otherwise be "repaired" every load).
    RepairPlayer("player1", data.player1, repairs);
    RepairInventory(data.inventory, repairs);
    RepairMeta(data.meta, repairs);
    // Texts too, like lists: a long one read from a file just under the size limit would
    // be written back with the rest of the document over it.
    TextCapper texts(repairs);
    texts.Cap("progress", data.progress);
    texts.Cap("player1", data.player1);
    // An absent second player is skipped; a present one has its long texts cut although the value
    // repairs above leave it out.
    texts.Cap("player2", data.player2);
    texts.Cap("inventory", data.inventory);
    texts.Cap("meta", data.meta);
    texts.Report();
    return report;
}
