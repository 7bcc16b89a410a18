// The chapter's location title shown on room entry, and the other title texts of the
// transition canvas, drawn straight onto its "TextGroup" child.
#include <algorithm>
#include <cctype>
#include <sstream>

#include "core/event_manager.h"
#include "core/save/save_load_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/localization/localization.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "engine/util/text.h"
#include "presentation/transitions/floor_label.h"
#include "presentation/transitions/transition_canvas_manager.h"
#include "presentation/transitions/transition_text_controller.h"
#include "presentation/transitions/typewriter_title.h"
#include "world/stage/room.h"

namespace {

using engine::Log;

// Used when a caller passes a negative hold time.
constexpr float kDefaultTitleHoldSeconds = 3;
constexpr const char* kRegionTable = "LuStringTable";
// Tried as an exact path first, then by name at any depth without regard to case.
constexpr const char* kTextGroupName = "TextGroup";

// Stream formatting keeps log lines short: 3 gives "3" and 1.5 gives "1.5", where std::to_string
// would give "3.000000".
std::string Seconds(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Matches substrings, not whole words, and is case-sensitive; callers lower the name first.
bool HasAny(const std::string& name, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return name.find(w) != std::string::npos; });
}

// True for an empty string as well, since there is no character to fail the test.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

void Info(const std::string& line) {
    Log::Info("[TransitionCanvasManager] ", line);
}

// Depth first: a child is tested, then everything below it, before its next sibling. The first
// match in that order wins; the parent itself is not tested.
engine::Transform* FindByNameIgnoringCase(engine::Transform& parent, const std::string& name) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        engine::Transform* child = parent.GetChild(i);
        if (engine::EqualsIgnoringCase(child->gameObject().name(), name)) return child;
        if (engine::Transform* below = FindByNameIgnoringCase(*child, name)) return below;
    }
    return nullptr;
}

}  // namespace

// ---- subscription -------------------------------------------------------------------------

void TransitionCanvasManager::OnEnable() {
    // A second canvas removes itself as it wakes: it must not listen meanwhile.
    if (TryGetInstance() != this) return;
    // Subscribes at once if the event manager exists; otherwise a routine waits for it. The
    // IsRunning test keeps a second waiting routine from starting.
    if (EventManager::TryGetInstance()) {
        Subscribe();
    } else if (!_waitForEventManagerCoroutine.IsRunning()) {
        _waitForEventManagerCoroutine = StartRoutine(WaitForEventManager());
    }
}

void TransitionCanvasManager::OnDisable() {
    // The waiting routine is stopped first; left running, it could subscribe after the canvas was
    // switched off.
    _waitForEventManagerCoroutine.Stop();
    Unsubscribe();
}

engine::Routine TransitionCanvasManager::WaitForEventManager() {
    // Looks once per frame, with no time limit; OnDisable is what ends a wait that never succeeds.
    while (!EventManager::TryGetInstance())
        co_await engine::NextFrame();
    Subscribe();
}

void TransitionCanvasManager::Subscribe() {
    // Drops an earlier subscription first, so at most one handler is registered and a room entry
    // is announced once.
    Unsubscribe();
    if (auto* events = EventManager::TryGetInstance()) {
        roomEnterHandler_ =
            events->OnRoomEnter.Add([this](const Room* room) { HandleRoomEnter(room); });
        subscribed_ = true;
    }
}

void TransitionCanvasManager::Unsubscribe() {
    if (!subscribed_) return;
    // If the event manager has already gone there is nothing to remove from, but the flag is
    // cleared all the same, so a later Subscribe starts fresh.
    if (auto* events = EventManager::TryGetInstance())
        events->OnRoomEnter.Remove(roomEnterHandler_);
    subscribed_ = false;
}

// ---- the room-entry title -----------------------------------------------------------------

void TransitionCanvasManager::HandleRoomEnter(const Room* room) {
    // Nothing is announced while the canvas is inactive or for an entry without a room.
    if (!isActiveAndEnabled() || !room) return;
    auto* save = SaveLoadDataManager::TryGetInstance();
    ChapterType chapter = save ? save->CurrentChapter() : ChapterType::Prison;
    // The -1 asks AnnounceChapterLocation for the default hold of 3 seconds.
    AnnounceChapterLocation(chapter, BuildFloorLabel(room), -1);
}

// The same announcement without a room, so the floor number comes from the save data alone.
void TransitionCanvasManager::ShowLocationTextOnTransitionStart() {
    auto* save = SaveLoadDataManager::TryGetInstance();
    ChapterType chapter = save ? save->CurrentChapter() : ChapterType::Prison;
    AnnounceChapterLocation(chapter, BuildFloorLabel(nullptr), -1);
}

// Builds the floor part of the title. The room's own floor is preferred; a missing room or a
// negative floor falls back to the save data, and if that has no floor either the label is empty,
// which hides the floor text in ShowTextDirectly. Floors count from 0 and are shown from 1: floor
// 0 with the format "B{0}" gives "B1".
std::string TransitionCanvasManager::BuildFloorLabel(const Room* room) const {
    int floor = 0;
    if (room && room->floor >= 0) {
        floor = room->floor;
    } else {
        auto* save = SaveLoadDataManager::TryGetInstance();
        if (!save || save->CurrentFloorInStage() < 0) return "";
        floor = save->CurrentFloorInStage();
    }
    std::string label;
    if (!floorFormat.empty()) {
        auto formatted = FormatWithOneNumber(floorFormat, floor + 1);
        if (formatted)
            label = formatted.value();
        else
            Log::Warning("[TransitionCanvasManager] floorFormat '" + floorFormat +
                         "'가 잘못되었습니다: " + formatted.error().message);
    }
    // Covers an unset format, a faulty one and one that produces nothing: floor 2 then reads "3".
    if (label.empty()) label = std::to_string(floor + 1);
    return label;
}

// Keys into kRegionTable, looked up exactly as spelled here. A chapter without a key gives an
// empty string, on which LocalizeRegionName keeps the built-in name.
std::string TransitionCanvasManager::GetChapterLocalizationKey(ChapterType chapterType) {
    switch (chapterType) {
        case ChapterType::Prison:
            return "Chapter_Dungeon_Name";
        case ChapterType::Library:
            return "Chapter_Library_Name";
        case ChapterType::Sewer:
            return "Chapter_Sewer_Name";
        case ChapterType::Training:
            return "Chapter_TrainingGround_Name";
        case ChapterType::Kitchen:
            return "Chapter_Kitchen_Name";
        case ChapterType::ClockTower:
            return "Chapter_ClockTower_Name";
        case ChapterType::SanctuaryGarden:
            return "Chapter_SantuaryGarden_Name";
        case ChapterType::Ruins:
            return "Chapter_UndergroundRuins_Name";
        case ChapterType::Palace:
            return "Chapter_RoyalPalace_Name";
        case ChapterType::FrozenPalace:
            return "Chapter_FrigidPalace_Name";
        case ChapterType::BurningPalace:
            return "Chapter_BurningPalace_Name";
        case ChapterType::RadiantPalace:
            return "Chapter_RadiantPalace_Name";
        default:
            return "";
    }
}

// The name AnnounceChapterLocation starts from, shown whenever no localized text replaces it.
std::string TransitionCanvasManager::GetChapterFallbackName(ChapterType chapterType) {
    switch (chapterType) {
        case ChapterType::Prison:
            return "Dungeon";
        case ChapterType::Library:
            return "Library";
        case ChapterType::Sewer:
            return "Sewer";
        case ChapterType::Training:
            return "Training Grounds";
        case ChapterType::Kitchen:
            return "Kitchen";
        case ChapterType::ClockTower:
            return "Clock Tower";
        case ChapterType::SanctuaryGarden:
            return "Sanctuary Garden";
        case ChapterType::Ruins:
            return "Underground Ruins";
        case ChapterType::Cethedral:
            return "Cathedral";
        case ChapterType::Palace:
            return "Royal Palace";
        case ChapterType::FrozenPalace:
            return "Frigid Palace";
        case ChapterType::BurningPalace:
            return "Burning Palace";
        case ChapterType::RadiantPalace:
            return "Radiant Palace";
        case ChapterType::None:
            return "None";
    }
    // A value outside the enum has no name of its own: its number stands in.
    return std::to_string(static_cast<int>(chapterType));
}

// Where the room-entry and transition-start titles meet. It settles the region name and hold time,
// then uses the first display it finds: the typewriter title, the tween title, or the texts set
// directly by the fallback sequence.
void TransitionCanvasManager::AnnounceChapterLocation(ChapterType chapterType,
                                                      const std::string& floorLabel,
                                                      float holdSeconds) {
    std::string region = GetChapterFallbackName(chapterType);
    // Overwrites region just when a non-empty entry is found, so the title always has a name to
    // show.
    LocalizeRegionName(GetChapterLocalizationKey(chapterType), region);
    // Zero is a real hold time and is passed on; only negative values mean the default.
    float hold = holdSeconds < 0 ? kDefaultTitleHoldSeconds : holdSeconds;
    if (TA_AppearWaitDisappear* typed = TypewriterTitle()) {
        // A fallback title still holding would hide the text group when its wait ended, in the
        // middle of this new title.
        StopPendingTextRoutine();
        typed->Play(region, floorLabel, hold);
        return;
    }
    if (TransitionTextController* title = TweenTitle()) {
        StopPendingTextRoutine();
        title->PlaySequence(region, floorLabel, hold, nullptr);
        return;
    }
    StartFallbackSequence(region, floorLabel, hold, nullptr);
}

// Replaces region with the localized name, or leaves it alone. No key, no runtime and no tables
// for the selected locale are silent cases; a loaded locale with no entry, there or in the
// fallback locale, gets a warning.
void TransitionCanvasManager::LocalizeRegionName(const std::string& key, std::string& region) {
    auto* runtime = engine::Runtime::TryCurrent();
    if (key.empty() || !runtime) return;
    auto& strings = runtime->Service<engine::Localization>();
    const std::string& locale = strings.selectedLocale();
    // A run without string tables (tools, most tests) keeps the built-in names quietly.
    if (!strings.HasLocale(locale)) return;
    // Both locales are checked before Get, so the warning below is reached only when neither has
    // the key.
    if (strings.Has(locale, kRegionTable, key) ||
        strings.Has(engine::Localization::kFallbackLocale, kRegionTable, key)) {
        const std::string& text = strings.Get(kRegionTable, key);
        // An entry that exists but is empty keeps the built-in name, without a warning.
        if (!text.empty()) region = text;
        return;
    }
    Log::Warning("[TransitionCanvasManager] 지역명 로드 실패 (key:" + key + ") - no entry in " +
                 std::string(kRegionTable) + " for " + locale);
}

// Found on the TextGroup object itself and then remembered. As long as nothing is found, the
// search is repeated on each call, so a controller added later is still picked up.
TransitionTextController* TransitionCanvasManager::TweenTitle() {
    if (!transitionText)
        if (engine::Transform* group = FindTextGroup())
            transitionText = group->gameObject().GetComponent<TransitionTextController>();
    return transitionText.get();
}

TA_AppearWaitDisappear* TransitionCanvasManager::TypewriterTitle() {
    if (!textAnimatorController) {
        std::vector<TA_AppearWaitDisappear*> found =
            gameObject().GetComponentsInChildren<TA_AppearWaitDisappear>(true);
        // With several typewriter titles below the canvas, the first one found is used from then
        // on.
        if (!found.empty()) textAnimatorController = found.front();
    }
    return textAnimatorController.get();
}

// ---- other titles -------------------------------------------------------------------------

void TransitionCanvasManager::ShowTransitionText(const std::string& locationName,
                                                 std::function<void()> onComplete) {
    Info("ShowTransitionText 호출: " + locationName);
    // Unlike the chapter announcement, this goes straight to the tween title and does not try the
    // typewriter one.
    if (TransitionTextController* title = TweenTitle()) {
        StopPendingTextRoutine();
        title->PlaySequence(locationName, "", locationTextHoldSeconds, std::move(onComplete));
        return;
    }
    Log::Warning("TransitionTextController가 할당되지 않았습니다.");
    // onComplete is still intact here: the move above happens only in the branch that returns.
    StartFallbackSequence(locationName, "", locationTextHoldSeconds, std::move(onComplete));
}

void TransitionCanvasManager::ShowTextSimple(const std::string& text) {
    Info("ShowTextSimple 호출: " + text);
    ShowTransitionText(text, nullptr);
}

void TransitionCanvasManager::HideTransitionText(std::function<void()> onComplete) {
    // Stopped before hiding, so an earlier title's wait cannot end later and hide a title shown in
    // the meantime.
    StopPendingTextRoutine();
    HideTextDirectly();
    RunAction(onComplete, "title hide");
}

// Chains three steps through callbacks: Cover, then the title for holdSeconds, then Uncover, which
// is handed onComplete. It uses the directly set texts even when a typewriter or tween title
// exists.
void TransitionCanvasManager::TransitionWithLocationText(const std::string& locationName,
                                                         TransitionType type, bool flip,
                                                         float holdSeconds,
                                                         std::function<void()> onComplete) {
    Cover(type, flip,
          [this, locationName, type, flip, holdSeconds,
           onComplete = std::move(onComplete)]() mutable {
              StartFallbackSequence(
                  locationName, "", holdSeconds,
                  [this, type, flip, onComplete = std::move(onComplete)]() mutable {
                      Uncover(type, flip, std::move(onComplete));
                  });
          });
}

void TransitionCanvasManager::StartHideTimer(float holdSeconds) {
    // Timers and fallback titles share _hideTextCoroutine, so starting one first ends the other.
    StopPendingTextRoutine();
    Info("StartHideTimer 시작 - " + Seconds(holdSeconds) + "초 후 텍스트 숨기기");
    _hideTextCoroutine = StartRoutine(HideTimer(holdSeconds));
}

engine::Routine TransitionCanvasManager::HideTimer(float holdSeconds) {
    Info("Co_HideTimer 시작 - 유지시간: " + Seconds(holdSeconds) + "초");
    // Zero or a negative time skips the wait.
    if (holdSeconds > 0) {
        co_await engine::WaitForSecondsRealtime(holdSeconds);
        Info("Co_HideTimer 대기 완료 - " + Seconds(holdSeconds) + "초 경과");
    }
    // Without a tween animator there is nothing of its own to hide.
    Info("Co_HideTimer 완료");
    _hideTextCoroutine = {};
}

void TransitionCanvasManager::StopPendingTextRoutine() {
    // Returns before logging when nothing is running, so callers can use it freely ahead of any
    // new title.
    if (!_hideTextCoroutine.IsRunning()) return;
    Info("기존 텍스트 숨기기 타이머 중단");
    _hideTextCoroutine.Stop();
    _hideTextCoroutine = {};
}

// Shows a title by setting the texts directly, with a routine that hides them after the hold. Used
// when no animated title is found and for the title between Cover and Uncover.
void TransitionCanvasManager::StartFallbackSequence(const std::string& primary,
                                                    const std::string& secondary, float holdSeconds,
                                                    std::function<void()> onComplete) {
    // A title still holding would hide the new one part-way through its own hold.
    StopPendingTextRoutine();
    // Done here rather than in the routine, so the text is set before this call returns.
    ShowTextDirectly(primary, secondary);
    _hideTextCoroutine =
        StartRoutine(FallbackSequence(primary, secondary, holdSeconds, std::move(onComplete)));
}

// Parameters are taken by value because a coroutine outlives the call that started it; references
// would dangle after the first wait. The two strings are unnamed as the text has already been
// shown by then.
engine::Routine TransitionCanvasManager::FallbackSequence(std::string, std::string,
                                                          float holdSeconds,
                                                          std::function<void()> onComplete) {
    Info("Co_FallbackSequence 시작 - 유지시간: " + Seconds(holdSeconds) + "초");
    // With a hold of zero or less the title is hidden without waiting.
    if (holdSeconds > 0) {
        co_await engine::WaitForSecondsRealtime(holdSeconds);
        Info("Co_FallbackSequence 대기 완료 - " + Seconds(holdSeconds) + "초 경과");
    }
    Info("텍스트 숨기기 시작");
    // Hidden before the callback runs, so whatever follows, such as Uncover, starts with the title
    // already gone.
    HideTextDirectly();
    RunAction(onComplete, "title");
    Info("Co_FallbackSequence 완료");
    _hideTextCoroutine = {};
}

engine::Transform* TransitionCanvasManager::FindTextGroup() {
    // Remembered after the first find, so the walk through the children is not repeated for each
    // title.
    if (textGroupObject_) return &textGroupObject_->transform();
    engine::Transform* found = transform().Find(kTextGroupName);
    // The fallback search reaches nested groups and names that differ in case, such as
    // "textgroup".
    if (!found) found = FindByNameIgnoringCase(transform(), kTextGroupName);
    if (found) textGroupObject_ = &found->gameObject();
    return found;
}

// Writes the title into the texts below TextGroup and makes them visible. Texts are sorted into
// region and floor by words in their object names, with position as the fallback, and every text
// of a role gets the same value. It has to undo all that HideTextDirectly does: group alpha, text
// alpha and active state.
void TransitionCanvasManager::ShowTextDirectly(const std::string& regionValue,
                                               const std::string& floorValue) {
    Info("ShowTextDirectly 호출: Region='" + regionValue + "', Floor='" + floorValue + "'");
    engine::Transform* group = FindTextGroup();
    if (!group) {
        Log::Error("[TransitionCanvasManager] TextGroup을 찾을 수 없습니다.");
        return;
    }
    if (auto* cg = group->gameObject().GetComponent<engine::ui::CanvasGroup>()) {
        cg->SetAlpha(1);
        // The title is display only: it takes no input and lets clicks reach what lies behind it.
        cg->interactable = false;
        cg->blocksRaycasts = false;
    }
    std::vector<engine::ui::Text*> texts =
        group->gameObject().GetComponentsInChildren<engine::ui::Text>(true);
    std::vector<engine::ui::Text*> regions, floors;
    for (engine::ui::Text* text : texts) {
        std::string name = Lower(text->gameObject().name());
        // Region words are tested first and win when both sets match: "SubTitle" contains "title"
        // as well as "sub" and so counts as a region text.
        if (HasAny(name, {"region", "title", "main", "name"}))
            regions.push_back(text);
        else if (HasAny(name, {"floor", "detail", "sub"}))
            floors.push_back(text);
    }
    // With names that match neither set, order decides: the first text shows the region and the
    // second, if there is one, the floor.
    if (regions.empty() && !texts.empty()) regions.push_back(texts[0]);
    if (floors.empty() && texts.size() >= 2) floors.push_back(texts[1]);
    for (engine::ui::Text* text : regions) {
        text->SetText(regionValue);
        // Only the alpha changes; the colour set in the layout is kept.
        text->SetColor(text->color().WithAlpha(1));
        text->gameObject().SetActive(true);
    }
    for (engine::ui::Text* text : floors) {
        // An empty or all-space floor label empties the text, makes it transparent and switches it
        // off, so nothing of an earlier floor remains.
        bool blank = IsBlank(floorValue);
        text->SetText(blank ? "" : floorValue);
        text->SetColor(text->color().WithAlpha(blank ? 0.0f : 1.0f));
        text->gameObject().SetActive(!blank);
    }
    // The group is switched on after its texts are filled in, so it does not appear with the
    // previous title.
    group->gameObject().SetActive(true);
    // Activating the group is not enough if its parent is off, since an object shows only when its
    // parents are active too. Just the direct parent is handled here.
    if (engine::Transform* parent = group->parent(); parent && !parent->gameObject().activeSelf())
        parent->gameObject().SetActive(true);
}

// The counterpart of ShowTextDirectly. It can be repeated without harm, as it sets fixed end
// states; a missing group is a warning here but an error when showing.
void TransitionCanvasManager::HideTextDirectly() {
    Info("HideTextDirectly 호출됨");
    engine::Transform* group = FindTextGroup();
    if (!group) {
        Log::Warning("[TransitionCanvasManager] HideTextDirectly - TextGroup을 찾을 수 없습니다.");
        return;
    }
    if (auto* cg = group->gameObject().GetComponent<engine::ui::CanvasGroup>()) {
        cg->SetAlpha(0);
        cg->interactable = false;
        cg->blocksRaycasts = false;
        Info("HideTextDirectly - CanvasGroup Alpha를 0으로 설정");
    }
    for (engine::ui::Text* text :
         group->gameObject().GetComponentsInChildren<engine::ui::Text>(true)) {
        // The text's own alpha goes to 0 as well, so switching an object back on does not by
        // itself bring the old title back.
        text->SetColor(text->color().WithAlpha(0));
        text->gameObject().SetActive(false);
    }
    // Switched off last, after the texts inside have been reset.
    group->gameObject().SetActive(false);
    Info("HideTextDirectly 완료 - TextGroup 비활성화");
}
