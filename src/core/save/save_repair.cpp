/*
 * Makes a save document fit to continue from, changing it in place and adding a line to the
 * returned report for each field ValidateAndRepair alters. The order matters: the chapter state
 * comes first, negative positions are raised to zero, a run with nothing to continue is ended, and
 * the karma clearing comes last because it reads the run flag that the step before may have
 * switched off. FitBoardArrays works outside this pass and tells of a change only through its
 * result.
 */
#include "core/save/save_repair.h"

#include <limits>
#include <string_view>
#include <type_traits>

#include "engine/util/random.h"

namespace {

constexpr int kFallbackStagesPerChapter = 10;
constexpr int kFallbackFloorsPerStage = 10;

template <class T>
std::string Text(T value) {
    if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else {
        return std::to_string(value);
    }
}

class Repairs {
  public:
    explicit Repairs(RepairReport& report) : report_(report) {}

    // An equal value adds no line, so callers may set without testing first and Changed() stays
    // false for a document that needed nothing. The line is built before the assignment, while the
    // field still holds the old value.
    template <class T>
    void Set(std::string_view path, T& field, T value) {
        if (field == value) return;
        report_.repairs.push_back(std::string(path) + ": " + Text(field) + " -> " + Text(value));
        field = value;
    }
    void Note(std::string line) { report_.repairs.push_back(std::move(line)); }
    void Warn(std::string line) { report_.warnings.push_back(std::move(line)); }

  private:
    RepairReport& report_;
};

void RepairChapterState(ProgressSave& progress, Repairs& repairs) {
    // The seed of 0 given here is replaced by the seed check further down, so a missing state
    // yields two lines: its creation and "chapterSeed: 0 -> n".
    if (!progress.linearChapterState) {
        progress.linearChapterState = LinearChapterState{
            .chapterType = progress.currentChapter,
            .stagesPerChapter = kFallbackStagesPerChapter,
            .defaultFloorsPerStage = kFallbackFloorsPerStage,
            .chapterOrderIndex = 0,
            .chapterSeed = 0,
        };
        repairs.Note("progress.linearChapterState: missing -> created for chapter " +
                     Text(progress.currentChapter));
    }
    LinearChapterState& state = *progress.linearChapterState;
    if (state.stagesPerChapter <= 0) {
        repairs.Set("progress.linearChapterState.stagesPerChapter", state.stagesPerChapter,
                    kFallbackStagesPerChapter);
    }
    if (state.defaultFloorsPerStage <= 0) {
        repairs.Set("progress.linearChapterState.defaultFloorsPerStage",
                    state.defaultFloorsPerStage, kFallbackFloorsPerStage);
    }
    // With a current chapter of None as well, Set finds equal values and the state stays None
    // without a line.
    if (state.chapterType == ChapterType::None) {
        repairs.Set("progress.linearChapterState.chapterType", state.chapterType,
                    progress.currentChapter);
    }
    if (state.chapterSeed == 0) {
        // Range excludes its upper end: [1, 2147483646].
        repairs.Set("progress.linearChapterState.chapterSeed", state.chapterSeed,
                    engine::Random::Range(1, std::numeric_limits<int>::max()));
    }
}

bool HasStageToContinue(const ProgressSave& progress) {
    return progress.currentStageData && !progress.currentStageData->roomSequence.empty();
}

}  // namespace

RepairReport ValidateAndRepair(GameSaveData& data) {
    RepairReport report;
    Repairs repairs(report);
    ProgressSave& progress = data.progress;
    MetaSave& meta = data.meta;

    RepairChapterState(progress, repairs);

    if (progress.currentStageIndex < 0)
        repairs.Set("progress.currentStageIndex", progress.currentStageIndex, 0);
    if (progress.currentFloorInStage < 0)
        repairs.Set("progress.currentFloorInStage", progress.currentFloorInStage, 0);

    if (meta.runInProgress && !HasStageToContinue(progress)) {
        repairs.Warn(
            "[SaveLoad] Inconsistent save: runInProgress=true but current stage data invalid. "
            "Disabling continue.");
        repairs.Set("meta.runInProgress", meta.runInProgress, false);
        if (progress.currentStageData) {
            progress.currentStageData.reset();
            repairs.Note("progress.currentStageData: stage without rooms -> none");
        }
        // A file with the run flag set, no stage, stage index 3 and floor 2 gets the warning and
        // the lines true -> false, 3 -> 0 and 2 -> 0.
        repairs.Set("progress.currentStageIndex", progress.currentStageIndex, 0);
        repairs.Set("progress.currentFloorInStage", progress.currentFloorInStage, 0);
        repairs.Set("meta.runtimeKarmaPoints", meta.runtimeKarmaPoints, 0);
        repairs.Set("meta.runtimeKarmaGrade", meta.runtimeKarmaGrade, 0);
    }

    if (!IsDefinedRoomType(progress.secretRoomType))
        repairs.Set("progress.secretRoomType", progress.secretRoomType, RoomType::Blessing);

    // Also entered for a run ended just above: its karma is already 0 then and adds no line, but
    // its chapter loop is cleared only here.
    if (!meta.runInProgress) {
        repairs.Set("meta.runtimeKarmaPoints", meta.runtimeKarmaPoints, 0);
        repairs.Set("meta.runtimeKarmaGrade", meta.runtimeKarmaGrade, 0);
        repairs.Set("meta.runtimeChapterLoop", meta.runtimeChapterLoop, 0);
    }
    return report;
}

bool FitBoardArrays(PlayerSave& player) {
    // Compared before the resizes, which make both lengths equal to kBoardSlotCount.
    bool changed = player.bingoBoard.size() != size_t(kBoardSlotCount) ||
                   player.cursedSlots.size() != size_t(kBoardSlotCount);
    player.bingoBoard.resize(kBoardSlotCount, 0);
    player.cursedSlots.resize(kBoardSlotCount, false);
    return changed;
}
