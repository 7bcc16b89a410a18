#pragma once

#include <span>
#include <vector>

#include "core/chapter_type.h"
#include "core/data/stage_data.h"
#include "core/save/progress_save.h"
#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "world/chapter/chapter_definitions_file.h"
#include "world/chapter/chapter_generation.h"
#include "world/chapter/linear_chapter_definition.h"
#include "world/chapter/subtractive_random.h"

// Decides, from the chapter definitions and one seed per chapter, the stages of a chapter
// and the room kind of every floor; keeps the current stage and floor in the progress
// record so a continued run regenerates the same chapter from the saved seed.
class LinearChapterManager : public Singleton<LinearChapterManager>, public ILinearChapterManager {
  public:
    using LinearStageRoomRules = ::LinearStageRoomRules;
    using LinearChapterDefinition = ::LinearChapterDefinition;

    // ---- content (the chapter file fills these on wake when loadDefinitionsOnWake is set)
    std::vector<LinearChapterDefinition> chapterSequence;
    int fallbackStagesPerChapter = 10;
    int fallbackFloorsPerStage = 10;
    std::optional<LinearStageRoomRules> fallbackRoomRules = LinearStageRoomRules::CreateDefault();
    bool autoSaveProgress = true;
    bool loadDefinitionsOnWake = true;

    // Replaces the content with the chapter file's; a bad file is logged and keeps the
    // current content.
    bool LoadDefinitions();
    void ApplyContent(const ChapterCatalogContent& content);

    // ---- the game flow's entries
    void BeginChapter(ChapterType chapterType) override;
    void BuildBootMap(ChapterType chapterType) { BeginChapter(chapterType); }
    void BeginNewChapter(ChapterType newChapter, bool /*passageStart*/) {
        BeginChapter(newChapter);
    }
    void BuildFromSave() override;
    void SyncFromProgress() override;
    void SwitchToStage(int stageIndex) override;
    bool TryAdvanceStage() override;
    bool TryAdvanceFloor();
    void MarkStageCompleted() override;
    bool TryGetNextChapter(ChapterType& nextChapter) const override;
    ChapterType GetActiveChapterType() const;

    // ---- state
    const StageData* CurrentStage() const override;
    std::span<const StageData> ChapterStages() const { return generatedStages_; }
    int CurrentStageIndex() const { return currentStageIndex_; }
    void SetCurrentStageIndex(int index) { currentStageIndex_ = index; }
    int CurrentFloorIndex() const { return currentFloorIndex_; }
    void SetCurrentFloorIndex(int index) { currentFloorIndex_ = index; }
    int ActiveChapterSeed() const { return activeChapterSeed_; }
    int FloorsPerStage() const;
    int GetGlobalFloorNumber(int stageIndex, int floorIndex) const;

    // ---- steps
    LinearChapterDefinition ResolveDefinition(ChapterType chapterType) const;
    // Null only when there is neither a save document nor a transient state to hand out.
    LinearChapterState* GetOrCreateLinearState(const LinearChapterDefinition& definition,
                                               ChapterType chapterType);
    std::vector<StageData> GenerateChapterStages(const LinearChapterDefinition& definition,
                                                 int chapterSeed) const;
    std::vector<RoomType> BuildRoomSequence(const LinearChapterDefinition& definition,
                                            StageType stageType, SubtractiveRandom& random) const;
    RoomType SelectCombatRoom(const LinearStageRoomRules& rules, SubtractiveRandom& random) const;
    void PersistProgress(const LinearChapterDefinition& definition, ChapterType chapterType);
    void RequestSave(bool immediate);
    int GetStageRoomCountByIndex(int stageIndex, const LinearChapterDefinition* definition) const;
    int GetChapterSequenceIndex(ChapterType chapterType) const;
    int ResolveStageFloorCount(const LinearChapterDefinition* definition,
                               StageType stageType) const;
    // Where CreateSeed draws from. A window starts every chapter anew from the clock and a
    // fresh random identity; headless runs draw from the engine's seeded random source, so one
    // --seed gives one chapter and one set of rooms. The program sets it once at start.
    enum class SeedSource { ClockAndIdentity, EngineRandom };
    static void SetSeedSource(SeedSource source) { seedSource_ = source; }
    static SeedSource seedSource() { return seedSource_; }
    static int CreateSeed();
    static StageData CloneStageData(const StageData& stage) { return stage; }

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;

  private:
    ChapterFallbacks Fallbacks() const;
    static ProgressSave* FindProgress();
    void BuildCurrentStage(bool clearFirst);

    std::vector<StageData> generatedStages_;
    int activeChapterSeed_ = 0;
    int currentStageIndex_ = -1;
    int currentFloorIndex_ = 0;
    LinearChapterState transientState_;
    static inline SeedSource seedSource_ = SeedSource::ClockAndIdentity;
};
