#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/chapter_type.h"
#include "core/services/neighbours.h"
#include "core/singleton.h"
#include "engine/core/routine.h"
#include "engine/render/material.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/util/delegate.h"

class ResultUI;
class StageMapUI;
class TransitionTextController;
class TA_AppearWaitDisappear;

// The full-screen transition canvas: wipes that cover and uncover the screen, an action run
// under the cover, a scene loaded behind it, the result and stage map panels shown over it,
// and the chapter's location title announced on every room entry. One instance serves the
// whole program: it keeps its object across scene loads, so a cover begun in one scene is
// lifted in the next, and a second canvas in a later scene removes itself.
//
// Its objects draw in the interface's top pass (its root carries an OverlayCanvas), over
// the on-screen pad. Each wipe is an Image whose material is a screen wipe; the manager
// gives every wipe image a material instance of its own and drives its "_Offset" (and the
// Scroll's "_Flip").
//
// At most one wipe runs. A wipe asked for while another runs waits behind it and starts
// when it ends; a waiting wipe whose end state the screen is already in (a cover on a
// covered screen) does not replay, its action runs at once. A kind without a wipe runs its
// action at once, so a caller waiting for it always continues.
class TransitionCanvasManager : public Singleton<TransitionCanvasManager>,
                                public ITransitionCanvasManager {
  public:
    static constexpr const char* LocationStringTableName = "LuStringTable";

    struct TransitionEffect {
        TransitionType type = TransitionType::Scroll;
        engine::Ref<engine::ui::Image> image;
        float hiddenValue = 0;
        float shownValue = 1;
    };

    std::vector<TransitionEffect> transitionEffects;
    engine::Ref<engine::ui::CanvasGroup> resultPopupCG;
    engine::Ref<ResultUI> resultUI;
    engine::Ref<engine::ui::CanvasGroup> stageMapPopupCG;
    engine::Ref<StageMapUI> stageMapUI;
    // The tween title on the text group, found there when first needed; without one the
    // titles are drawn straight onto the group's texts.
    engine::Ref<TransitionTextController> transitionText;
    // The typed title, found among the canvas's children (inactive ones too) when first
    // needed; the location titles use it before the tween one.
    engine::Ref<TA_AppearWaitDisappear> textAnimatorController;
    float locationTextHoldSeconds = 10;
    std::string floorFormat = "B{0}";
    float transitionDuration = 1;
    float popupFadeDuration = 0.5f;
    // The screen starts covered by this kind's wipe (for a first scene that the bootstrap
    // uncovers); none leaves it clear.
    std::optional<TransitionType> coverOnWake;

    // Scene files name the wipe images and panels by child path; they are looked up when the
    // manager wakes, before anything else happens there.
    struct EffectPath {
        TransitionType type;
        std::string image;
        float hiddenValue;
        float shownValue;
    };
    std::vector<EffectPath> effectPaths;
    std::string resultPanelPath;
    std::string stageMapPanelPath;

    // ---- wipes
    void Cover(TransitionType type, bool flip, std::function<void()> onCovered);
    void Uncover(TransitionType type, bool flip, std::function<void()> onUncovered) override;
    void EnsureCovered(TransitionType type, bool flip, std::function<void()> then);
    bool IsCovered() const { return _isCovered; }
    void TransitionOnly(std::function<void()> midAction, float holdSeconds, TransitionType type,
                        bool flip) override;
    void TransitionToScene(TransitionType type, const std::string& sceneName, float holdSeconds,
                           bool flip, std::function<void()> beforeActivate,
                           std::function<void()> afterActivate, bool keepCovered) override;
    bool wipeRunning() const { return wipeRunning_; }

    // ---- panels
    void ShowResultWithTransition(std::function<void()> preAction, std::function<void()> postAction,
                                  std::function<void()> onConfirm) override;
    void HideResultWithTransition(std::function<void()> midAction,
                                  std::function<void()> postAction) override;
    void JustHideResultUI();
    void ShowStageMapWithTransition(bool flip, std::function<void()> preAction,
                                    std::function<void()> postAction);
    void HideStageMapWithTransition(bool flip, std::function<void()> midAction,
                                    std::function<void()> postAction);

    // ---- location titles
    void HandleRoomEnter(const Room* room);
    void ShowLocationTextOnTransitionStart();
    void AnnounceChapterLocation(ChapterType chapterType, const std::string& floorLabel,
                                 float holdSeconds);
    std::string BuildFloorLabel(const Room* room) const;
    static std::string GetChapterLocalizationKey(ChapterType chapterType);
    static std::string GetChapterFallbackName(ChapterType chapterType);
    void ShowTransitionText(const std::string& locationName, std::function<void()> onComplete);
    void ShowTextSimple(const std::string& text);
    void HideTransitionText(std::function<void()> onComplete);
    void StartHideTimer(float holdSeconds);
    // Covers, shows the title for holdSeconds, then uncovers and calls onComplete.
    void TransitionWithLocationText(const std::string& locationName, TransitionType type, bool flip,
                                    float holdSeconds, std::function<void()> onComplete);
    void DebugCanvasGroupStates() {}

    static const char* TypeName(TransitionType type);

  protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct WipeRequest {
        TransitionType type;
        bool cover;
        bool flip;
        std::function<void()> done;
    };

    void ResolvePaths();
    // Replaces the built-in region name with the string table's, when the tables have it.
    static void LocalizeRegionName(const std::string& key, std::string& region);
    const TransitionEffect* FindEffect(TransitionType type) const;
    void Request(WipeRequest request);
    void StartWipe(WipeRequest request, bool waited);
    void StartNextWaiting();
    void RunAction(const std::function<void()>& action, const char* what);
    engine::Routine RunTransition(TransitionType type, std::shared_ptr<engine::Material> material,
                                  float startValue, float endValue, WipeRequest request);
    engine::Routine HoldThenUncover(float holdSeconds, TransitionType type, bool flip);
    engine::Routine LoadSceneBehindCover(TransitionType type, std::string sceneName,
                                         float holdSeconds, bool flip,
                                         std::function<void()> beforeActivate,
                                         std::function<void()> afterActivate, bool keepCovered);

    void FadePanel(engine::ui::CanvasGroup* group, float targetAlpha, bool interactable,
                   std::function<void()> onComplete);
    engine::Routine Fade(engine::Ref<engine::ui::CanvasGroup> group, float targetAlpha,
                         bool interactable, std::function<void()> onComplete);

    void Subscribe();
    void Unsubscribe();
    engine::Routine WaitForEventManager();
    engine::Transform* FindTextGroup();
    TransitionTextController* TweenTitle();
    TA_AppearWaitDisappear* TypewriterTitle();
    void ShowTextDirectly(const std::string& regionValue, const std::string& floorValue);
    void HideTextDirectly();
    void StartFallbackSequence(const std::string& primary, const std::string& secondary,
                               float holdSeconds, std::function<void()> onComplete);
    engine::Routine FallbackSequence(std::string primary, std::string secondary, float holdSeconds,
                                     std::function<void()> onComplete);
    engine::Routine HideTimer(float holdSeconds);
    void StopPendingTextRoutine();

    std::map<TransitionType, std::shared_ptr<engine::Material>> _transitionMaterials;
    engine::RoutineHandle _currentTransitionCoroutine;
    engine::RoutineHandle _hideTextCoroutine;
    engine::RoutineHandle _waitForEventManagerCoroutine;
    std::map<const engine::ui::CanvasGroup*, engine::RoutineHandle> fades_;
    engine::Ref<engine::GameObject> textGroupObject_;
    bool _isCovered = false;
    bool wipeRunning_ = false;
    std::deque<WipeRequest> waiting_;
    engine::HandlerId roomEnterHandler_{};
    bool subscribed_ = false;
};
