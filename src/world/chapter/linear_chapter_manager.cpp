/*
 * Turns a chapter type into a list of generated stages and steps through it by stage and by floor.
 * Entering or advancing resolves the definition, updates the live stage list and indices, copies
 * them into the progress record and has the stage builder build the current stage.
 * SyncFromProgress goes the other way and refills the live members from the record.
 * PersistProgress must run before RequestSave, which only asks for a checkpoint and copies nothing
 * itself. Without a progress record BeginChapter still generates and builds, but no progress is
 * kept.
 */
#include "world/chapter/linear_chapter_manager.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "core/save/save_load_data_manager.h"
#include "core/services/game_services.h"
#include "engine/core/application.h"
#include "engine/util/log.h"
#include "engine/util/random.h"
#include "world/chapter/chapter_stage_builder.h"

void LinearChapterManager::OnSingletonAwake() {
    // Loading comes before the service is provided, so whoever obtains the interface finds the
    // definitions in place. A failed load does not stop the registration; the manager then serves
    // the content it already had.
    if (loadDefinitionsOnWake) LoadDefinitions();
    GameServices::Current().Provide<ILinearChapterManager>(*this, *this);
}

void LinearChapterManager::OnSingletonDestroy() {
    // The runtime may already be gone when the singleton is destroyed, and then there is no
    // service registry to withdraw from.
    if (engine::Runtime* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<ILinearChapterManager>(*this);
}

bool LinearChapterManager::LoadDefinitions() {
    auto content =
        LoadChapterDefinitions(engine::Application::contentRoot() / kChapterDefinitionsFile);
    if (!content) {
        engine::Log::Error("[LinearChapter] ", content.error().message);
        return false;
    }
    ApplyContent(content.value());
    return true;
}

// Replaces content only. Stages already generated stay as they are until BeginChapter or
// SyncFromProgress generates again, while later ResolveDefinition calls see the new values at
// once.
void LinearChapterManager::ApplyContent(const ChapterCatalogContent& content) {
    chapterSequence = content.chapterSequence;
    fallbackStagesPerChapter = content.fallbacks.stagesPerChapter;
    fallbackFloorsPerStage = content.fallbacks.floorsPerStage;
    fallbackRoomRules = content.fallbacks.roomRules;
}

ChapterFallbacks LinearChapterManager::Fallbacks() const {
    return ChapterFallbacks{fallbackStagesPerChapter, fallbackFloorsPerStage, fallbackRoomRules};
}

ProgressSave* LinearChapterManager::FindProgress() {
    SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance();
    return save ? save->Progress() : nullptr;
}

// ---- the game flow's entries

void LinearChapterManager::BeginChapter(ChapterType chapterType) {
    const LinearChapterDefinition definition = ResolveDefinition(chapterType);
    LinearChapterState* state = GetOrCreateLinearState(definition, chapterType);
    // A new chapter always draws a new seed, replacing one that GetOrCreateLinearState kept or
    // made. The member must be set before PersistProgress, which copies it into the saved state.
    activeChapterSeed_ = CreateSeed();
    if (state) state->chapterSeed = activeChapterSeed_;
    generatedStages_ = GenerateChapterStages(definition, activeChapterSeed_);
    // With no stages the index is -1, so CurrentStage returns null and the build below is skipped.
    currentStageIndex_ = generatedStages_.empty() ? -1 : 0;
    currentFloorIndex_ = 0;
    PersistProgress(definition, chapterType);
    RequestSave(true);
    if (CurrentStage()) BuildCurrentStage(true);
}

void LinearChapterManager::BuildFromSave() {
    SyncFromProgress();
    if (CurrentStage()) BuildCurrentStage(true);
    RequestSave(false);
}

// Rebuilds the live members from the progress record and writes the corrected values back. It does
// nothing without a record, so the members then keep what they held.
void LinearChapterManager::SyncFromProgress() {
    ProgressSave* progress = FindProgress();
    if (!progress) return;
    const ChapterType chapterType = progress->currentChapter;
    const LinearChapterDefinition definition = ResolveDefinition(chapterType);
    LinearChapterState* state = GetOrCreateLinearState(definition, chapterType);
    int seed = state ? state->chapterSeed : 0;
    // Zero means that no seed has been chosen yet, which is why CreateSeed never returns it.
    if (seed == 0) {
        seed = CreateSeed();
        if (state) state->chapterSeed = seed;
    }
    activeChapterSeed_ = seed;
    generatedStages_ = GenerateChapterStages(definition, seed);

    if (!generatedStages_.empty()) {
        const int last = static_cast<int>(generatedStages_.size()) - 1;
        // The saved position may not fit the stages generated now. With 10 stages, a saved index
        // of 12 becomes 9 and one of -3 becomes 0.
        currentStageIndex_ = std::clamp(progress->currentStageIndex, 0, last);
        const int rooms = GetStageRoomCountByIndex(currentStageIndex_, &definition);
        currentFloorIndex_ = std::clamp(progress->currentFloorInStage, 0, std::max(rooms - 1, 0));
        const bool hasSavedStage =
            progress->currentStageData && !progress->currentStageData->roomSequence.empty();
        // A saved stage that has rooms takes the place of the regenerated one, so the stage in
        // play keeps its rooms even if the definitions have changed since. The other stages come
        // from the seed alone.
        if (hasSavedStage) {
            generatedStages_[static_cast<size_t>(currentStageIndex_)] =
                CloneStageData(*progress->currentStageData);
        } else {
            progress->currentStageData =
                CloneStageData(generatedStages_[static_cast<size_t>(currentStageIndex_)]);
        }
    } else {
        progress->currentStageData.reset();
        currentStageIndex_ = -1;
        currentFloorIndex_ = 0;
    }
    PersistProgress(definition, chapterType);
}

// Jumps to a stage and starts it at floor 0. An index out of range lands on the first or last
// stage instead of failing; with no stages generated nothing happens.
void LinearChapterManager::SwitchToStage(int stageIndex) {
    if (generatedStages_.empty()) return;
    currentStageIndex_ = std::clamp(stageIndex, 0, static_cast<int>(generatedStages_.size()) - 1);
    currentFloorIndex_ = 0;
    const ChapterType chapterType = GetActiveChapterType();
    PersistProgress(ResolveDefinition(chapterType), chapterType);
    RequestSave(false);
    BuildCurrentStage(true);
}

// Returns false on the last stage without saving or building, which tells the caller that the
// chapter has no further stage. An index beyond the end, possible through SetCurrentStageIndex, is
// pulled back to the last stage first.
bool LinearChapterManager::TryAdvanceStage() {
    if (generatedStages_.empty()) return false;
    const int last = static_cast<int>(generatedStages_.size()) - 1;
    if (currentStageIndex_ >= last) {
        currentStageIndex_ = last;
        return false;
    }
    ++currentStageIndex_;
    currentFloorIndex_ = 0;
    const ChapterType chapterType = GetActiveChapterType();
    PersistProgress(ResolveDefinition(chapterType), chapterType);
    RequestSave(false);
    BuildCurrentStage(true);
    return true;
}

bool LinearChapterManager::TryAdvanceFloor() {
    if (!CurrentStage()) return false;
    ++currentFloorIndex_;
    // In a stage of 10 rooms, floor 8 moves on to 9, while floor 9 becomes 10 and hands over to
    // TryAdvanceStage, which starts the next stage at floor 0.
    if (currentFloorIndex_ >= FloorsPerStage()) return TryAdvanceStage();
    const ChapterType chapterType = GetActiveChapterType();
    PersistProgress(ResolveDefinition(chapterType), chapterType);
    RequestSave(false);
    // The stage has not changed, so the builder is not cleared first as it is when another stage
    // begins.
    BuildCurrentStage(false);
    return true;
}

void LinearChapterManager::MarkStageCompleted() {
    ProgressSave* progress = FindProgress();
    if (!progress) return;
    std::vector<int>& completed = progress->completedStageIndices;
    // The list holds each index once however often a stage is completed, and -1, meaning no stage,
    // is never added.
    if (currentStageIndex_ >= 0 &&
        std::find(completed.begin(), completed.end(), currentStageIndex_) == completed.end())
        completed.push_back(currentStageIndex_);
    const ChapterType chapterType = GetActiveChapterType();
    PersistProgress(ResolveDefinition(chapterType), chapterType);
    RequestSave(true);
}

// Follows the order of chapterSequence, not the enum's. With two entries and the second active,
// index + 1 is 2, so the result is false and nextChapter stays None; a chapter missing from the
// sequence has no successor either.
bool LinearChapterManager::TryGetNextChapter(ChapterType& nextChapter) const {
    nextChapter = ChapterType::None;
    const int index = GetChapterSequenceIndex(GetActiveChapterType());
    if (index < 0 || index + 1 >= static_cast<int>(chapterSequence.size())) return false;
    nextChapter = chapterSequence[static_cast<size_t>(index) + 1].chapterType;
    return true;
}

ChapterType LinearChapterManager::GetActiveChapterType() const {
    const ProgressSave* progress = FindProgress();
    return progress ? progress->currentChapter : ChapterType::Prison;
}

// ---- state

const StageData* LinearChapterManager::CurrentStage() const {
    // The check is needed because SetCurrentStageIndex stores any value. The pointer returned
    // leads into generatedStages_, so it must not be kept across a call that generates the stages
    // again.
    if (currentStageIndex_ < 0 || currentStageIndex_ >= static_cast<int>(generatedStages_.size()))
        return nullptr;
    return &generatedStages_[static_cast<size_t>(currentStageIndex_)];
}

int LinearChapterManager::FloorsPerStage() const {
    return std::max(GetStageRoomCountByIndex(currentStageIndex_, nullptr), 2);
}

// Counts floors from 0 across the whole chapter. If every stage has 10 rooms, stage 2 floor 3
// gives 10 + 10 + 3 = 23. A floor past the end of its stage counts as that stage's last one, and a
// negative stage counts as stage 0.
int LinearChapterManager::GetGlobalFloorNumber(int stageIndex, int floorIndex) const {
    int total = 0;
    for (int i = 0; i < stageIndex; ++i)
        total += GetStageRoomCountByIndex(i, nullptr);
    int rooms = GetStageRoomCountByIndex(std::max(stageIndex, 0), nullptr);
    if (rooms <= 0) rooms = FloorsPerStage();
    return total + std::clamp(floorIndex, 0, rooms - 1);
}

// ---- steps

LinearChapterDefinition LinearChapterManager::ResolveDefinition(ChapterType chapterType) const {
    // Works on a copy, so filling the gaps never alters chapterSequence. If a chapter is listed
    // twice, the first entry is used.
    const ChapterFallbacks fallbacks = Fallbacks();
    for (const LinearChapterDefinition& entry : chapterSequence) {
        if (entry.chapterType != chapterType) continue;
        LinearChapterDefinition copy = entry;
        // Unset counts take the manager's fallbacks, which have floors of their own: a fallback of
        // 0 still yields 1 stage and 2 floors.
        if (copy.stagesPerChapter <= 0)
            copy.stagesPerChapter = std::max(fallbackStagesPerChapter, 1);
        if (copy.defaultFloorsPerStage <= 1)
            copy.defaultFloorsPerStage = std::max(fallbackFloorsPerStage, 2);
        copy.roomRules = ResolveRoomRules(entry, fallbacks);
        return copy;
    }
    // A chapter that the sequence does not list can still be played, with a definition made wholly
    // from the fallbacks.
    LinearChapterDefinition created;
    created.chapterType = chapterType;
    created.stagesPerChapter = std::max(fallbackStagesPerChapter, 1);
    created.defaultFloorsPerStage = std::max(fallbackFloorsPerStage, 2);
    created.roomRules =
        fallbackRoomRules ? fallbackRoomRules->Clone() : LinearStageRoomRules::CreateDefault();
    return created;
}

// Refreshes the fields that come from the definition on each call but leaves a saved nonzero seed
// alone. The pointer belongs to the progress record or to this manager, so callers must not free
// it.
LinearChapterState* LinearChapterManager::GetOrCreateLinearState(
    const LinearChapterDefinition& definition, ChapterType chapterType) {
    auto fill = [&](LinearChapterState& state) {
        state.chapterType = chapterType;
        state.stagesPerChapter = definition.stagesPerChapter;
        state.defaultFloorsPerStage = definition.defaultFloorsPerStage;
        state.chapterOrderIndex = GetChapterSequenceIndex(chapterType);
    };
    ProgressSave* progress = FindProgress();
    if (!progress) {
        engine::Log::Error(
            "[LinearChapter] SaveLoadDataManager has no CurrentGameData. Creating transient "
            "state.");
        // The transient state starts over on each such call, so its seed lasts only until the next
        // one; the seed in use is held in activeChapterSeed_.
        transientState_ = LinearChapterState{};
        fill(transientState_);
        return &transientState_;
    }
    if (!progress->linearChapterState) progress->linearChapterState = LinearChapterState{};
    LinearChapterState& state = *progress->linearChapterState;
    fill(state);
    if (state.chapterSeed == 0) state.chapterSeed = CreateSeed();
    return &state;
}

std::vector<StageData> LinearChapterManager::GenerateChapterStages(
    const LinearChapterDefinition& definition, int chapterSeed) const {
    std::vector<StageData> stages;
    for (GeneratedStage& generated :
         GenerateChapterStagesWithSeeds(definition, chapterSeed, Fallbacks()))
        stages.push_back(std::move(generated.stage));
    return stages;
}

std::vector<RoomType> LinearChapterManager::BuildRoomSequence(
    const LinearChapterDefinition& definition, StageType stageType,
    SubtractiveRandom& random) const {
    // The leading :: is required: inside the class the plain name finds this member, which hides
    // the free function.
    return ::BuildRoomSequence(definition, stageType, Fallbacks(), random);
}

RoomType LinearChapterManager::SelectCombatRoom(const LinearStageRoomRules& rules,
                                                SubtractiveRandom& random) const {
    return ::SelectCombatRoom(rules, random);
}

void LinearChapterManager::PersistProgress(const LinearChapterDefinition& definition,
                                           ChapterType chapterType) {
    ProgressSave* progress = FindProgress();
    if (!progress) return;
    // The state is fetched first because that call may create it with a seed of its own, which the
    // active seed then replaces. Otherwise a continued run would generate other stages than those
    // being played.
    if (LinearChapterState* state = GetOrCreateLinearState(definition, chapterType))
        state->chapterSeed = activeChapterSeed_;
    progress->currentChapter = chapterType;
    const int lastStage = std::max(static_cast<int>(generatedStages_.size()) - 1, 0);
    // The record never holds -1: with no current stage it stores index 0, and the missing stage
    // data shows that there is none.
    progress->currentStageIndex = std::clamp(currentStageIndex_, 0, lastStage);
    const int rooms = GetStageRoomCountByIndex(progress->currentStageIndex, &definition);
    progress->currentFloorInStage = std::clamp(currentFloorIndex_, 0, std::max(rooms - 1, 0));
    // Stores a separate copy of the stage, or clears the old one so that a stage from an earlier
    // chapter cannot be restored.
    if (const StageData* stage = CurrentStage())
        progress->currentStageData = CloneStageData(*stage);
    else
        progress->currentStageData.reset();
}

// The immediate flag is passed on to the save manager. BeginChapter and MarkStageCompleted set it;
// restoring and stepping between stages or floors do not.
void LinearChapterManager::RequestSave(bool immediate) {
    if (!autoSaveProgress) return;
    if (SaveLoadDataManager* save = SaveLoadDataManager::TryGetInstance())
        save->SaveCheckpoint(SaveMode::MetaOnly, immediate);
}

int LinearChapterManager::GetStageRoomCountByIndex(
    int stageIndex, const LinearChapterDefinition* definition) const {
    // Rooms already generated decide the count, so a stage with 7 rooms gives 7 even where the
    // definition says 10. Only a stage without rooms, or an invalid index treated as a Combat
    // stage, falls back to the definition.
    const bool valid = stageIndex >= 0 && stageIndex < static_cast<int>(generatedStages_.size());
    if (valid && !generatedStages_[static_cast<size_t>(stageIndex)].roomSequence.empty())
        return static_cast<int>(
            generatedStages_[static_cast<size_t>(stageIndex)].roomSequence.size());
    const StageType type =
        valid ? generatedStages_[static_cast<size_t>(stageIndex)].stageType : StageType::Combat;
    if (definition) return definition->GetFloorsForStage(type, fallbackFloorsPerStage);
    // A null definition stands for the active chapter's, which is resolved anew on each call.
    return ResolveDefinition(GetActiveChapterType())
        .GetFloorsForStage(type, fallbackFloorsPerStage);
}

int LinearChapterManager::GetChapterSequenceIndex(ChapterType chapterType) const {
    for (size_t i = 0; i < chapterSequence.size(); ++i)
        if (chapterSequence[i].chapterType == chapterType) return static_cast<int>(i);
    return -1;
}

int LinearChapterManager::ResolveStageFloorCount(const LinearChapterDefinition* definition,
                                                 StageType stageType) const {
    if (!definition) return std::max(2, fallbackFloorsPerStage);
    return definition->GetFloorsForStage(stageType, fallbackFloorsPerStage);
}

int LinearChapterManager::CreateSeed() {
    if (seedSource_ == SeedSource::EngineRandom) {
        // Values above 2147483647 turn negative in the cast, for example 4294967295 becomes -1.
        // Negative seeds are valid; only 0 is replaced.
        const auto seed = static_cast<int32_t>(engine::Random::NextUInt32());
        return seed == 0 ? 1 : seed;
    }
    // A fresh random identity mixed with the clock, as an identifier's hash would be.
    std::random_device device;
    uint32_t hash = 0;
    for (int i = 0; i < 4; ++i)
        hash ^= device();
    const auto ticks =
        static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
    // The arithmetic is unsigned, so an overflowing product wraps instead of being undefined.
    const uint32_t mixed = hash ^ (ticks * 397u);
    const auto seed = static_cast<int32_t>(mixed);
    return seed == 0 ? 1 : seed;
}

void LinearChapterManager::BuildCurrentStage(bool clearFirst) {
    const StageData* stage = CurrentStage();
    if (!stage) return;
    IChapterStageBuilder* builder = Neighbour<IChapterStageBuilder>();
    // A missing builder is not an error: indices and progress were updated before this call, so a
    // chapter can advance without any rooms being built.
    if (!builder) {
        engine::Log::Info("[LinearChapter] No stage builder; skipped building stage ",
                          stage->stageNumber, ".");
        return;
    }
    if (clearFirst) builder->Clear();
    builder->BuildStageFromSave(*stage);
}
