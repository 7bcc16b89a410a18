#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_template.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/platform/platform.h"
#include "engine/util/delegate.h"

namespace engine {

// Points of the frame where engine systems (triggers, tweens, animators, drawing) run.
enum class FramePhase : uint8_t {
    AfterEvents,    // step 1, after the platform events were handed out (input actions)
    Contacts,       // step 3, before Start and Update (trigger contacts)
    AfterRoutines,  // step 5, after routines resumed (tweens, animators)
    Draw,           // step 7, after the renderer was cleared
};

// Services live as long as the runtime and are created on first use.
class RuntimeService {
  public:
    virtual ~RuntimeService() = default;
};

struct RunLimits {
    int64_t maxFrames = -1;  // negative: no limit
    double maxSeconds = -1;  // unscaled seconds; negative: no limit
};

enum class FindInactive : uint8_t { Exclude, Include };

// The engine: scenes and their objects, the frame loop and the app notifications.
//
// One frame:
//   1. platform events: input handed to listeners, app pause, focus and quit
//   2. clocks: unscaled delta from the platform, scaled delta = unscaled x timeScale
//   3. Contacts hooks (trigger enter and exit)
//   4. Start of components that have not started, then Update in creation order
//   5. routines resume in start order; AfterRoutines hooks (tweens, then animators)
//   6. LateUpdate; end-of-frame waits; a requested scene load; destroyed objects freed
//   7. renderer cleared, Draw hooks, screenshot if requested, present (skipped when frame
//      drawing is off and no screenshot is pending)
//
// One runtime is current at a time (the last constructed); the free functions below and
// components reach it through Runtime::Current().
class Runtime {
  public:
    explicit Runtime(Platform& platform);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    Platform& platform() { return *platform_; }

    // ---- objects
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    // A new object built from the template, at a world position, under `parent` (or a
    // root of the active scene). Its components wake after all of them were added.
    GameObject& Instantiate(const ObjectTemplate& source, Vec3 position,
                            GameObject* parent = nullptr);
    // Liveness ends at once (references read null, hooks OnDisable and OnDestroy run);
    // memory is freed at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Moves a root object into the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject& object);

    template <class T>
    T* FindFirstObjectByType(FindInactive inactive = FindInactive::Exclude) const;
    template <class T>
    std::vector<T*> FindObjectsByType(FindInactive inactive = FindInactive::Exclude) const;
    // The first object with this name, depth first from the roots of the active scene, then
    // the kept scene; an inactive object (or one under an inactive parent) only when asked.
    GameObject* FindGameObject(std::string_view name,
                               FindInactive inactive = FindInactive::Exclude) const;

    // ---- scenes
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    std::vector<std::string> sceneNames() const;
    // Outside a frame the load happens at once; during a frame, at its end (step 6).
    bool LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    Scene& activeScene() { return *activeScene_; }
    // Active scene first, then the scene of objects kept across loads.
    std::vector<Scene*> loadedScenes() const;

    // ---- loop
    void RunFrame();
    // Runs frames until quit or a limit; returns the number of frames run. Does not
    // shut down: call Shutdown afterwards (the destructor does it too).
    int64_t Run(const RunLimits& limits = {});
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // True from the quit notification on.
    bool isQuitting() const { return quitting_; }
    bool inFrame() const { return inFrame_; }
    // Sends OnApplicationQuit, then destroys every scene. Safe to call twice.
    void Shutdown();

    // App notifications, also raised by platform events in step 1.
    void NotifyApplicationPause(bool paused);
    void NotifyApplicationFocus(bool focused);

    RoutineScheduler& routines() { return routines_; }
    // A routine that belongs to the runtime rather than to a component.
    RoutineHandle StartRoutine(Routine routine);

    using HookId = uint64_t;
    // Hooks of one phase run by ascending order, then by registration.
    HookId AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
    void RemoveFrameHook(HookId id);

    // Every platform event of step 1, before the app notifications are sent.
    Delegate<void(const PlatformEvent&)> onPlatformEvent;

    Color clearColor{0.06f, 0.06f, 0.08f, 1};
    // Writes a PNG of the next drawn frame (after its Draw hooks). With frame drawing off,
    // the frame after the request is drawn for it all the same.
    void RequestScreenshot(std::filesystem::path file);
    // Off, step 7 is skipped (no clear, no Draw hooks, no present) unless a screenshot is
    // pending: runs nobody watches spend nothing on pictures. On by default.
    void SetDrawFrames(bool draw) { drawFrames_ = draw; }
    bool drawFrames() const { return drawFrames_; }
    bool lastScreenshotOk() const { return lastScreenshotOk_; }

    template <class T>
    T& Service();
    template <class T>
    T* TryService() const;

  private:
    friend class GameObject;
    friend class Component;

    // The life state is held for the end-of-frame sweep, which must tell dead entries
    // from live ones after their memory went; the frame loop asks the component itself.
    struct ComponentEntry {
        Component* component;
        std::shared_ptr<const LifeState> life;
    };
    // What steps 4 and 6 walk instead of every component: those that may still start,
    // and those whose Update / LateUpdate is not known to be the empty base one. Creation
    // order; only appended to while frames run, pruned when destroyed objects are freed.
    std::vector<Component*> unstarted_, updaters_, lateUpdaters_;
    bool passListsStale_ = false;
    // Kept behind a pointer so a running hook stays where it is while hooks are added,
    // and only marked while hooks run, so one may remove itself.
    struct Hook {
        HookId id;
        FramePhase phase;
        int order;
        std::function<void()> run;
        bool removed = false;
    };
    struct PendingFree {
        Object* object;
        std::shared_ptr<const LifeState> life;
    };

    // Each service type's index into services_, handed out on its first use; one count for
    // the program, so every runtime agrees on it.
    static size_t NextServiceSlot();
    template <class T>
    static size_t ServiceSlot();

    void RegisterComponent(Component& component);
    void PrunePassLists();
    template <class Visit>
    void ForEachLiveComponent(Visit&& visit);
    void RunHooks(FramePhase phase);
    void HandlePlatformEvents();
    void StartAndUpdate();
    void LateUpdateAll();
    void ProcessSceneLoads();
    void PerformSceneLoad(const std::string& name);
    void FreeDestroyed();
    void Draw();
    void DestroyTree(GameObject& root);
    void FreeObject(GameObject& object);
    Scene& KeptScene();

    Platform* platform_;
    RoutineScheduler routines_;
    std::vector<ComponentEntry> components_;
    uint64_t nextComponentIndex_ = 1;
    std::vector<PendingFree> pendingObjects_;
    std::vector<PendingFree> pendingComponents_;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::unique_ptr<Scene> activeSceneOwned_;
    Scene* activeScene_ = nullptr;
    std::unique_ptr<Scene> keptScene_;
    std::string pendingSceneLoad_;
    std::shared_ptr<SceneLoadOperation> asyncLoad_;

    // Sorted by phase, then order, then id (ids grow, ties go by registration).
    std::vector<std::unique_ptr<Hook>> hooks_;
    HookId nextHookId_ = 1;
    uint64_t hooksVersion_ = 0;  // bumped by every add and remove
    int hookRunDepth_ = 0;
    bool hooksRemoved_ = false;  // marked while running, erased when the outermost run ends

    std::vector<PlatformEvent> events_;
    bool quitRequested_ = false;
    bool quitting_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;

    std::filesystem::path screenshotFile_;
    bool lastScreenshotOk_ = false;
    bool drawFrames_ = true;

    // By slot: a service is found by indexing, not by comparing type names.
    std::vector<std::unique_ptr<RuntimeService>> services_;
    std::vector<size_t> serviceOrder_;  // slots in the order the services were made

    Runtime* previous_ = nullptr;
    static inline Runtime* current_ = nullptr;
};

// ---- free functions for game code, on the current runtime

GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
GameObject& Instantiate(const ObjectTemplate& source, Vec3 position, GameObject* parent = nullptr);
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject& object);

template <class T>
T* FindFirstObjectByType(FindInactive inactive = FindInactive::Exclude) {
    return Runtime::Current().FindFirstObjectByType<T>(inactive);
}
template <class T>
std::vector<T*> FindObjectsByType(FindInactive inactive = FindInactive::Exclude) {
    return Runtime::Current().FindObjectsByType<T>(inactive);
}

// ---- templates

template <class T>
T* Runtime::FindFirstObjectByType(FindInactive inactive) const {
    bool include = inactive == FindInactive::Include;
    for (Scene* scene : loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (T* found = root->GetComponentInChildren<T>(include)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> Runtime::FindObjectsByType(FindInactive inactive) const {
    bool include = inactive == FindInactive::Include;
    std::vector<T*> out;
    for (Scene* scene : loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects()) {
            auto found = root->GetComponentsInChildren<T>(include);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}

template <class T>
size_t Runtime::ServiceSlot() {
    static const size_t slot = NextServiceSlot();
    return slot;
}

template <class T>
T& Runtime::Service() {
    static_assert(std::is_base_of_v<RuntimeService, T>, "services derive from RuntimeService");
    const size_t slot = ServiceSlot<T>();
    if (slot < services_.size() && services_[slot]) return static_cast<T&>(*services_[slot]);
    // Made before its slot is filled: its constructor may ask for other services.
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    if (slot >= services_.size()) services_.resize(slot + 1);
    services_[slot] = std::move(service);
    serviceOrder_.push_back(slot);
    return ref;
}

template <class T>
T* Runtime::TryService() const {
    const size_t slot = ServiceSlot<T>();
    return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
}

}  // namespace engine
