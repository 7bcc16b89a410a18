/*
 * Wipe requests all pass through Request, which starts one at once or queues it. StartWipe picks
 * the image and material, RunTransition moves the offset frame by frame, and its end runs the
 * request's action before StartNextWaiting takes the next from the queue. The wipeRunning_ flag,
 * the waiting_ queue and _isCovered are the state these steps share, so the order in which they
 * change matters. Scene loads and the panel methods are built on top: they pass their work as the
 * action of a cover and lift the cover by a further request.
 */
#include "presentation/transitions/transition_canvas_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "core/flow/game_manager.h"
#include "core/services/game_services.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/util/log.h"
#include "presentation/transitions/result_ui.h"

namespace {

using engine::Log;

// The engine's float comparison: equal within a millionth of the larger magnitude.
bool Approximately(float a, float b) {
    float scale = std::max(std::abs(a), std::abs(b));
    // The fixed floor lets two zeros compare equal: their scale is 0, and 0 < 0 would be false.
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8);
}

}  // namespace

const char* TransitionCanvasManager::TypeName(TransitionType type) {
    switch (type) {
        case TransitionType::Scroll:
            return "Scroll";
        case TransitionType::Circle:
            return "Circle";
    }
    return "Unknown";
}

// ---- lifecycle ----------------------------------------------------------------------------

void TransitionCanvasManager::ResolvePaths() {
    // An empty path means the part is not wanted and gives null silently; a path that matches no
    // child gives null with a warning.
    auto find = [this](const std::string& path) -> engine::GameObject* {
        if (path.empty()) return nullptr;
        engine::Transform* child = transform().Find(path);
        if (!child)
            Log::Warning("[TransitionCanvasManager] no child '", path, "' under '",
                         gameObject().name(), "'");
        return child ? &child->gameObject() : nullptr;
    };
    for (const EffectPath& path : effectPaths) {
        engine::GameObject* object = find(path.image);
        // An effect whose image was not found is still added, with a null image, so that
        // OnSingletonAwake reports it and later code has to allow for it.
        transitionEffects.push_back({path.type,
                                     object ? object->GetComponent<engine::ui::Image>() : nullptr,
                                     path.hiddenValue, path.shownValue});
    }
    if (engine::GameObject* panel = find(resultPanelPath)) {
        resultPopupCG = panel->GetComponent<engine::ui::CanvasGroup>();
        resultUI = panel->GetComponentInChildren<ResultUI>(true);
    }
    if (engine::GameObject* panel = find(stageMapPanelPath)) {
        stageMapPopupCG = panel->GetComponent<engine::ui::CanvasGroup>();
        stageMapUI = panel->GetComponentInChildren<StageMapUI>(true);
    }
}

void TransitionCanvasManager::OnSingletonAwake() {
    // Must come first: it fills transitionEffects and the panel references that the rest of this
    // method sets up.
    ResolvePaths();
    for (const TransitionEffect& effect : transitionEffects) {
        engine::ui::Image* image = effect.image.get();
        if (!image) {
            Log::Warning(TypeName(effect.type), " 트랜지션에 이미지가 할당되지 않았습니다.");
            continue;
        }
        // An instance of its own, so running the wipe never changes the shared material.
        auto material = image->material() ? std::make_shared<engine::Material>(*image->material())
                                          : std::make_shared<engine::Material>();
        material->properties.SetFloat("_Offset", effect.hiddenValue);
        image->SetMaterial(material);
        // Only effects with an image get an entry here, so finding a type in this map also means
        // that it had an image on waking.
        _transitionMaterials[effect.type] = material;
        image->gameObject().SetActive(false);
    }
    for (engine::ui::CanvasGroup* group : {resultPopupCG.get(), stageMapPopupCG.get()}) {
        if (!group) continue;
        group->SetAlpha(0);
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (engine::Transform* group = FindTextGroup()) group->gameObject().SetActive(false);
    // Puts the wipe straight at its shown value, without a routine or an action. Setting
    // _isCovered lets a later EnsureCovered run its action at once.
    if (coverOnWake) {
        const TransitionEffect* effect = FindEffect(*coverOnWake);
        auto it = _transitionMaterials.find(*coverOnWake);
        if (effect && it != _transitionMaterials.end()) {
            it->second->properties.SetFloat("_Offset", effect->shownValue);
            effect->image->gameObject().SetActive(true);
            _isCovered = true;
        }
    }
    // Provided last, when the wipes and panels are already in their starting state.
    GameServices::Current().Provide<ITransitionCanvasManager>(*this, *this);
}

void TransitionCanvasManager::OnSingletonDestroy() {
    // TryCurrent allows for a runtime that is already gone when the canvas is destroyed; the
    // unsubscribing below happens either way.
    if (auto* runtime = engine::Runtime::TryCurrent())
        runtime->Service<GameServices>().Withdraw<ITransitionCanvasManager>(*this);
    Unsubscribe();
}

// ---- wipes --------------------------------------------------------------------------------

const TransitionCanvasManager::TransitionEffect* TransitionCanvasManager::FindEffect(
    TransitionType type) const {
    for (const TransitionEffect& effect : transitionEffects)
        if (effect.type == type) return &effect;
    return nullptr;
}

// The action runs when the wipe has ended, not when it is requested. It may also run inside this
// call, when the type has no wipe to play.
void TransitionCanvasManager::Cover(TransitionType type, bool flip,
                                    std::function<void()> onCovered) {
    Request({type, true, flip, std::move(onCovered)});
}

void TransitionCanvasManager::Uncover(TransitionType type, bool flip,
                                      std::function<void()> onUncovered) {
    Request({type, false, flip, std::move(onUncovered)});
}

void TransitionCanvasManager::EnsureCovered(TransitionType type, bool flip,
                                            std::function<void()> then) {
    // A cover still running or waiting ends covered too: the action joins the queue behind it.
    if (_isCovered && !wipeRunning_ && waiting_.empty()) {
        RunAction(then, "EnsureCovered");
        return;
    }
    Request({type, true, flip, std::move(then)});
}

void TransitionCanvasManager::Request(WipeRequest request) {
    // The queue is tested as well as the flag because wipeRunning_ is already false while a
    // finished wipe's action runs. A request made by that action must not overtake those already
    // waiting.
    if (wipeRunning_ || !waiting_.empty()) {
        waiting_.push_back(std::move(request));
        return;
    }
    StartWipe(std::move(request), false);
}

// Each early return still runs the request's action, so callers that go on from it, such as
// LoadSceneBehindCover, are not left waiting. The waited flag is true only for requests taken from
// the queue.
void TransitionCanvasManager::StartWipe(WipeRequest request, bool waited) {
    const TransitionEffect* effect = FindEffect(request.type);
    if (!effect) {
        RunAction(request.done, "wipe");
        return;
    }
    auto found = _transitionMaterials.find(request.type);
    if (found == _transitionMaterials.end()) {
        Log::Error(TypeName(request.type), " 타입의 트랜지션이 등록되지 않았습니다.");
        RunAction(request.done, "wipe");
        return;
    }
    // Example: two EnsureCovered calls on a clear screen. The first starts the wipe and the second
    // waits; at its turn _isCovered is true and equals its cover, so only its action runs.
    if (waited && _isCovered == request.cover) {
        RunAction(request.done, "wipe");
        return;
    }
    // Leaves just this wipe's image active. An uncover may use another type than the cover did: it
    // begins at its own shown value, so it takes over as the cover before it opens.
    for (const TransitionEffect& other : transitionEffects)
        if (other.image) other.image->gameObject().SetActive(&other == effect);
    std::shared_ptr<engine::Material> material = found->second;
    if (request.type == TransitionType::Scroll)
        material->properties.SetFloat("_Flip", request.flip ? 1.0f : 0.0f);
    // With hiddenValue 0 and shownValue 1, a cover runs from 0 to 1 and an uncover from 1 to 0.
    float start = request.cover ? effect->hiddenValue : effect->shownValue;
    float end = request.cover ? effect->shownValue : effect->hiddenValue;
    // Set before the routine starts because the routine clears it at its end. In the other order,
    // a routine that finished at once would leave the flag set and the queue stuck.
    wipeRunning_ = true;
    // Copied first because the call below also moves request, and C++ does not fix the order in
    // which arguments are evaluated.
    TransitionType type = request.type;
    _currentTransitionCoroutine =
        StartRoutine(RunTransition(type, std::move(material), start, end, std::move(request)));
}

void TransitionCanvasManager::StartNextWaiting() {
    // A loop, because a request that needs no wipe finishes inside StartWipe and the next one must
    // follow. It stops once a wipe really starts; that wipe's end calls this method again.
    while (!wipeRunning_ && !waiting_.empty()) {
        WipeRequest next = std::move(waiting_.front());
        waiting_.pop_front();
        StartWipe(std::move(next), true);
    }
}

void TransitionCanvasManager::RunAction(const std::function<void()>& action, const char* what) {
    // An empty action is normal: callers pass nullptr when nothing is to follow.
    if (!action) return;
    // A failing action must not leave the screen covered with the queue stuck behind it.
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error("[TransitionCanvasManager] the ", what, " action failed: ", e.what());
    }
}

engine::Routine TransitionCanvasManager::RunTransition(TransitionType type,
                                                       std::shared_ptr<engine::Material> material,
                                                       float startValue, float endValue,
                                                       WipeRequest request) {
    float elapsed = 0;
    // A duration of 0 skips the loop, and with it the division. Example: with a duration of 1 and
    // a first frame of 0.25 seconds, an uncover from 1 to 0 sets 1 + (0 - 1) * 0.25 = 0.75.
    while (elapsed < transitionDuration) {
        elapsed += engine::Time::deltaTime();
        float t = std::clamp(elapsed / transitionDuration, 0.0f, 1.0f);
        material->properties.SetFloat("_Offset", startValue + (endValue - startValue) * t);
        co_await engine::NextFrame();
    }
    // Sets the exact end value, also when the loop never ran.
    material->properties.SetFloat("_Offset", endValue);
    // Looked up again instead of keeping a pointer into the transitionEffects vector across
    // frames.
    const TransitionEffect* effect = FindEffect(type);
    if (effect) {
        // The end value alone decides the state, so an effect's hidden and shown values must
        // differ.
        _isCovered = Approximately(endValue, effect->shownValue);
        if (Approximately(endValue, effect->hiddenValue) && effect->image)
            effect->image->gameObject().SetActive(false);
    }
    // Cleared before the action runs, so that an action asking for the next wipe, as
    // TransitionOnly's does, can start it directly when nothing else waits.
    wipeRunning_ = false;
    RunAction(request.done, request.cover ? "cover" : "uncover");
    StartNextWaiting();
}

void TransitionCanvasManager::TransitionOnly(std::function<void()> midAction, float holdSeconds,
                                             TransitionType type, bool flip) {
    // The lambda is the cover's action, so midAction runs on a covered screen. The uncover is a
    // separate request and goes behind any wipe that is already waiting.
    Cover(type, flip, [this, midAction = std::move(midAction), holdSeconds, type, flip] {
        RunAction(midAction, "midpoint");
        if (holdSeconds > 0)
            StartRoutine(HoldThenUncover(holdSeconds, type, flip));
        else
            Uncover(type, flip, nullptr);
    });
}

engine::Routine TransitionCanvasManager::HoldThenUncover(float holdSeconds, TransitionType type,
                                                         bool flip) {
    co_await engine::WaitForSecondsRealtime(holdSeconds);
    Uncover(type, flip, nullptr);
}

void TransitionCanvasManager::TransitionToScene(TransitionType type, const std::string& sceneName,
                                                float holdSeconds, bool flip,
                                                std::function<void()> beforeActivate,
                                                std::function<void()> afterActivate,
                                                bool keepCovered) {
    StartRoutine(LoadSceneBehindCover(type, sceneName, holdSeconds, flip, std::move(beforeActivate),
                                      std::move(afterActivate), keepCovered));
}

// The strings and actions are taken by value because the routine outlives the call that started
// it.
engine::Routine TransitionCanvasManager::LoadSceneBehindCover(
    TransitionType type, std::string sceneName, float holdSeconds, bool flip,
    std::function<void()> beforeActivate, std::function<void()> afterActivate, bool keepCovered) {
    // Shared between this routine and the queued action, so the flag lives as long as either of
    // them needs it.
    auto covered = std::make_shared<bool>(false);
    Cover(type, flip, [covered] { *covered = true; });
    while (!*covered)
        co_await engine::NextFrame();
    if (holdSeconds > 0) co_await engine::WaitForSecondsRealtime(holdSeconds);
    RunAction(beforeActivate, "before-activation");
    auto load = engine::Runtime::Current().LoadSceneAsync(sceneName);
    // By now beforeActivate has run. On this path afterActivate does not run, and the screen is
    // uncovered even if keepCovered was asked for.
    if (!load) {
        // Nothing will come to lift the cover: the player would face a blank screen.
        Log::Error("[TransitionCanvasManager] scene '", sceneName,
                   "' could not be loaded; uncovering the current scene");
        Uncover(type, flip, nullptr);
        co_return;
    }
    // Activation is held back until progress reaches 0.9, then allowed; afterActivate runs one
    // frame later, still under the cover.
    load->allowSceneActivation = false;
    while (load->progress() < 0.9f)
        co_await engine::NextFrame();
    load->allowSceneActivation = true;
    co_await engine::NextFrame();
    RunAction(afterActivate, "after-activation");
    if (!keepCovered) Uncover(type, flip, nullptr);
}

// ---- panels -------------------------------------------------------------------------------

void TransitionCanvasManager::ShowResultWithTransition(std::function<void()> preAction,
                                                       std::function<void()> postAction,
                                                       std::function<void()> onConfirm) {
    // The lambda is mutable because it moves onConfirm out, so it serves for one run. The fade
    // gets no completion action: postAction runs as soon as the fade has been started. The screen
    // stays covered behind the panel.
    EnsureCovered(TransitionType::Circle, true,
                  [this, preAction = std::move(preAction), postAction = std::move(postAction),
                   onConfirm = std::move(onConfirm)]() mutable {
                      RunAction(preAction, "result pre");
                      if (resultUI) resultUI->SetOnConfirm(std::move(onConfirm));
                      FadePanel(resultPopupCG.get(), 1, true, nullptr);
                      RunAction(postAction, "result post");
                  });
}

void TransitionCanvasManager::HideResultWithTransition(std::function<void()> midAction,
                                                       std::function<void()> postAction) {
    // The confirm action is dropped first, before the panel starts to fade. The fade and the
    // uncover then run side by side, and postAction waits for the uncover to end.
    EnsureCovered(
        TransitionType::Circle, true,
        [this, midAction = std::move(midAction), postAction = std::move(postAction)]() mutable {
            if (resultUI) resultUI->ClearOnConfirm();
            RunAction(midAction, "result mid");
            FadePanel(resultPopupCG.get(), 0, false, nullptr);
            Uncover(TransitionType::Circle, true, std::move(postAction));
        });
}

// Leaves the wipe state alone: a covered screen stays covered.
void TransitionCanvasManager::JustHideResultUI() {
    if (resultUI) resultUI->ClearOnConfirm();
    FadePanel(resultPopupCG.get(), 0, false, nullptr);
}

void TransitionCanvasManager::ShowStageMapWithTransition(bool flip, std::function<void()> preAction,
                                                         std::function<void()> postAction) {
    EnsureCovered(TransitionType::Scroll, flip,
                  [this, preAction = std::move(preAction), postAction = std::move(postAction)] {
                      if (stageMapUI) stageMapUI->InitializeLinearStageMap();
                      // The pause begins before preAction and lasts until
                      // HideStageMapWithTransition releases it with the same this, so the two
                      // calls belong together.
                      if (auto* game = GameManager::TryGetInstance())
                          game->SetPopupPause(this, true);
                      RunAction(preAction, "stage map pre");
                      FadePanel(stageMapPopupCG.get(), 1, true, nullptr);
                      RunAction(postAction, "stage map post");
                  });
}

void TransitionCanvasManager::HideStageMapWithTransition(bool flip, std::function<void()> midAction,
                                                         std::function<void()> postAction) {
    EnsureCovered(TransitionType::Scroll, flip,
                  [this, flip, midAction = std::move(midAction),
                   postAction = std::move(postAction)]() mutable {
                      RunAction(midAction, "stage map mid");
                      FadePanel(stageMapPopupCG.get(), 0, false, nullptr);
                      if (auto* game = GameManager::TryGetInstance())
                          game->SetPopupPause(this, false);
                      Uncover(TransitionType::Scroll, flip, std::move(postAction));
                  });
}

void TransitionCanvasManager::FadePanel(engine::ui::CanvasGroup* group, float targetAlpha,
                                        bool interactable, std::function<void()> onComplete) {
    // Without a panel nothing is faded and onComplete is not run.
    if (!group) return;
    // Two fades of one panel would fight over its alpha: the newer one wins.
    if (auto it = fades_.find(group); it != fades_.end()) it->second.Stop();
    fades_[group] = StartRoutine(Fade(group, targetAlpha, interactable, std::move(onComplete)));
}

engine::Routine TransitionCanvasManager::Fade(engine::Ref<engine::ui::CanvasGroup> group,
                                              float targetAlpha, bool interactable,
                                              std::function<void()> onComplete) {
    if (targetAlpha > 0) group->gameObject().SetActive(true);
    // While fading, the panel takes no input of its own but still blocks clicks from reaching what
    // lies behind it.
    group->interactable = false;
    group->blocksRaycasts = true;
    // Starting from the current alpha avoids a jump when this fade replaces an unfinished one.
    const float start = group->alpha();
    float elapsed = 0;
    while (elapsed < popupFadeDuration) {
        elapsed += engine::Time::deltaTime();
        float t = std::clamp(elapsed / popupFadeDuration, 0.0f, 1.0f);
        group->SetAlpha(start + (targetAlpha - start) * t);
        co_await engine::NextFrame();
        // The panel can be destroyed between frames, so the reference is tested after each wait,
        // before it is used again.
        if (!group) co_return;
    }
    group->SetAlpha(targetAlpha);
    group->interactable = interactable;
    // A panel faded out stops blocking clicks and is switched off; the next fade to a positive
    // alpha switches it on again.
    if (Approximately(targetAlpha, 0)) {
        group->blocksRaycasts = false;
        group->gameObject().SetActive(false);
    }
    RunAction(onComplete, "panel fade");
}
