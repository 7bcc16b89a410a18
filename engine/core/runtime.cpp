/*
 * Drives the game one frame at a time and owns its scenes, hooks and routines. RunFrame fixes the
 * order: platform events, clock, Start and Update, routine waits, LateUpdate, scene loads,
 * freeing, drawing. Destroy runs the callbacks and marks things dead at once but only queues their
 * memory, which FreeDestroyed releases near the end of the frame. The pass lists depend on this,
 * as they hold plain component pointers that must stay readable while a pass walks them. Scene
 * changes asked for within a frame likewise wait until the passes are over.
 */
#include "engine/core/runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <tuple>

#include "engine/core/time.h"
#include "engine/util/log.h"

namespace engine {

Runtime::Runtime(Platform& platform) : platform_(&platform) {
    // Runtimes can nest: the one that was current is remembered, and the destructor puts it back.
    previous_ = current_;
    current_ = this;
    Time::Reset();
    // An empty scene stands in until the first load, so objects created without a parent have a
    // scene to go to.
    activeSceneOwned_ = std::make_unique<Scene>("Empty");
    activeScene_ = activeSceneOwned_.get();
}

Runtime::~Runtime() {
    // Objects go before services, so OnDestroy code can still use them. Services are then released
    // by hand, in reverse order, while the other members still exist: MainThreadQueue, for one,
    // calls RemoveFrameHook from its destructor.
    Shutdown();
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it)
        services_[*it].reset();
    if (current_ == this) current_ = previous_;
}

size_t Runtime::NextServiceSlot() {
    // Two service types may be first used on two threads at once.
    static std::atomic<size_t> next{0};
    // Relaxed order is enough, because only the uniqueness of the number matters and no other data
    // is published through it.
    return next.fetch_add(1, std::memory_order_relaxed);
}

Runtime& Runtime::Current() {
    assert(current_ && "no engine runtime exists");
    return *current_;
}

Runtime* Runtime::TryCurrent() {
    return current_;
}

// ---- objects ---------------------------------------------------------------------------

GameObject& Runtime::CreateGameObject(std::string name, GameObject* parent) {
    // A child joins its parent's scene, which may be the kept one; without a parent the object
    // becomes a root of the active scene.
    Scene& scene = parent ? parent->scene() : *activeScene_;
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject& object = *owned;
    object.parent_ = parent;
    (parent ? parent->children_ : scene.roots_).push_back(std::move(owned));
    object.RefreshActiveInHierarchy();
    return object;
}

GameObject& Runtime::Instantiate(const ObjectTemplate& source, Vec3 position, GameObject* parent) {
    GameObject& object = CreateGameObject(source.name(), parent);
    // Built inactive so that no component wakes before all of them exist.
    object.activeSelf_ = false;
    object.RefreshActiveInHierarchy();
    source.BuildInto(object);
    // Placed before activation, so components that wake in SetActive already see the position. An
    // instance of an inactive template stays inactive.
    object.transform().SetPosition(position);
    if (source.active()) object.SetActive(true);
    return object;
}

void Runtime::RegisterComponent(Component& component) {
    component.creationIndex_ = nextComponentIndex_++;
    // This entry shares the life state and can be checked after the component's memory is gone.
    // The three lists below hold bare pointers and must be pruned before that. Appending keeps all
    // four in creation order.
    components_.push_back({&component, component.life()});
    unstarted_.push_back(&component);
    updaters_.push_back(&component);
    lateUpdaters_.push_back(&component);
}

void Runtime::Destroy(GameObject& root) {
    // The destroying_ flag makes a repeated call do nothing, also one made from a callback of the
    // same teardown.
    if (!root.alive() || root.destroying_) return;
    DestroyTree(root);
    // Only the root is queued: its children are owned through it and are freed with it.
    pendingObjects_.push_back({&root, root.life()});
}

void Runtime::DestroyTree(GameObject& root) {
    std::vector<GameObject*> subtree;
    root.CollectSubtree(subtree);
    // The whole tree is flagged before the first callback, so a callback that destroys another
    // object of the tree does not start a second teardown.
    for (GameObject* o : subtree)
        o->destroying_ = true;
    // Every OnDisable of the tree, then every OnDestroy, each parent before its children.
    for (GameObject* o : subtree) {
        if (!o->activeInHierarchy_) continue;
        // Walked by index, since a callback may add components and move the list.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.alive() && !c.destroying_) c.CallOnDisable();
        }
    }
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.alive() || c.destroying_) continue;
            c.destroying_ = true;
            // Routines stop before OnDestroy, so none of them resumes on a component that has
            // already cleaned up. A component that never awoke gets no OnDestroy.
            routines_.StopAllOf(&c);
            if (c.awoken_) c.OnDestroy();
            c.MarkDead();
        }
    }
    // The objects die last: a Ref to any object of the tree still resolves during the OnDestroy
    // calls above.
    for (GameObject* o : subtree) {
        o->activeInHierarchy_ = false;
        o->MarkDead();
    }
}

void Runtime::Destroy(Component& component) {
    if (!component.alive() || component.destroying_) return;
    component.destroying_ = true;
    component.CallOnDisable();
    routines_.StopAllOf(&component);
    if (component.awoken_) component.OnDestroy();
    component.MarkDead();
    // Until FreeDestroyed runs, the component stays in its object's list, dead but readable.
    pendingComponents_.push_back({&component, component.life()});
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    if (root->parent_) {
        Log::Warning("[Scene] DontDestroyOnLoad applies to root objects; keeping the root of '",
                     object.name(), "'");
        while (root->parent_)
            root = root->parent_;
    }
    Scene& kept = KeptScene();
    // Already kept, so there is nothing to move.
    if (root->scene_ == &kept) return;
    auto& from = root->scene_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() != root) continue;
        // Only the owning pointer changes lists. The object keeps its address, so existing
        // pointers and Refs stay valid.
        kept.roots_.push_back(std::move(*it));
        from.erase(it);
        break;
    }
    std::vector<GameObject*> subtree;
    root->CollectSubtree(subtree);
    // Each descendant must name the new scene as well, because CreateGameObject takes a child's
    // scene from its parent. For the root, FreeObject looks in scene_->roots_ and must find it
    // there.
    for (GameObject* o : subtree)
        o->scene_ = &kept;
}

Scene& Runtime::KeptScene() {
    if (!keptScene_) keptScene_ = std::make_unique<Scene>("DontDestroyOnLoad");
    return *keptScene_;
}

// Searches depth first, a parent before its children and the active scene before the kept one, and
// returns the first match. A dead object, or by default an inactive one, hides its whole subtree.
GameObject* Runtime::FindGameObject(std::string_view name, FindInactive inactive) const {
    bool include = inactive == FindInactive::Include;
    auto find = [&](auto&& self, GameObject& node) -> GameObject* {
        if (!node.alive() || (!include && !node.activeInHierarchy())) return nullptr;
        if (node.name() == name) return &node;
        for (const auto& child : node.children_)
            if (GameObject* found = self(self, *child)) return found;
        return nullptr;
    };
    for (Scene* scene : loadedScenes())
        for (GameObject* root : scene->GetRootGameObjects())
            if (GameObject* found = find(find, *root)) return found;
    return nullptr;
}

// Reads the components themselves, so it must run while their memory is still held, and outside
// the passes that index these lists.
void Runtime::PrunePassLists() {
    passListsStale_ = false;
    std::erase_if(unstarted_, [](const Component* c) { return !c->alive() || c->started_; });
    std::erase_if(updaters_, [](const Component* c) { return !c->alive() || c->emptyUpdate_; });
    std::erase_if(lateUpdaters_,
                  [](const Component* c) { return !c->alive() || c->emptyLateUpdate_; });
}

void Runtime::FreeDestroyed() {
    // Before any memory goes: the lists are pruned by asking the components themselves.
    const bool freeing = !pendingComponents_.empty() || !pendingObjects_.empty();
    if (freeing || passListsStale_) PrunePassLists();
    if (!freeing) return;
    // The queue is moved out first, so anything destroyed by a destructor during the freeing is
    // queued for the next call. Components go before objects because the loop reaches each one
    // through its gameObject_.
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (const PendingFree& p : components) {
        if (p.life->freed) continue;
        auto* c = static_cast<Component*>(p.object);
        auto& list = c->gameObject_->components_;
        std::erase_if(list, [c](const auto& owned) { return owned.get() == c; });
    }
    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (const PendingFree& p : objects)
        if (!p.life->freed) FreeObject(*static_cast<GameObject*>(p.object));
    // Pruned after the freeing, which is possible because it asks the shared life state and not
    // the component.
    std::erase_if(components_, [](const ComponentEntry& e) { return !e.life->alive; });
}

void Runtime::FreeObject(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    // Erasing the owning pointer runs the object's destructor and with it those of the children it
    // owns.
    std::erase_if(list, [&object](const auto& owned) { return owned.get() == &object; });
}

// ---- scenes ----------------------------------------------------------------------------

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Runtime::HasScene(const std::string& name) const {
    return sceneBuilders_.count(name) > 0;
}

std::vector<std::string> Runtime::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : sceneBuilders_)
        names.push_back(name);
    return names;
}

std::vector<Scene*> Runtime::loadedScenes() const {
    std::vector<Scene*> out{activeScene_};
    if (keptScene_) out.push_back(keptScene_.get());
    return out;
}

bool Runtime::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("[Scene] no scene named '", name, "' is registered");
        return false;
    }
    if (inFrame_) {
        // There is one pending name, so of two loads asked for in the same frame the later one
        // wins. True then means accepted, not yet loaded; outside a frame the scene is built
        // before the return.
        pendingSceneLoad_ = name;
    } else {
        PerformSceneLoad(name);
    }
    return true;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("[Scene] no scene named '", name, "' is registered");
        return nullptr;
    }
    if (asyncLoad_)
        Log::Warning("[Scene] load of '", asyncLoad_->sceneName_, "' replaced by '", name, "'");
    // One background load is held at a time; a replaced operation is no longer advanced by
    // ProcessSceneLoads.
    asyncLoad_ = std::make_shared<SceneLoadOperation>();
    asyncLoad_->sceneName_ = name;
    asyncLoad_->requestFrame_ = Time::frameCount();
    return asyncLoad_;
}

void Runtime::ProcessSceneLoads() {
    if (!pendingSceneLoad_.empty()) {
        // Taken out before loading, so a LoadScene call made by the builder stays pending for the
        // next frame.
        std::string name = std::move(pendingSceneLoad_);
        pendingSceneLoad_.clear();
        PerformSceneLoad(name);
    }
    if (!asyncLoad_) return;
    SceneLoadOperation& op = *asyncLoad_;
    if (op.progress_ < 0.9f) {
        // A load requested in frame 10 reaches 0.9 in frame 11 and can activate in frame 12 at the
        // earliest. It stays at 0.9 for as long as allowSceneActivation is false.
        if (Time::frameCount() > op.requestFrame_) op.progress_ = 0.9f;
        return;
    }
    if (!op.allowSceneActivation) return;
    // The slot is emptied before the builder runs, so the builder may request another background
    // load without losing it.
    auto finished = std::move(asyncLoad_);
    asyncLoad_.reset();
    PerformSceneLoad(finished->sceneName_);
    // Reported only after the builder has returned, so code watching the operation finds the scene
    // already built.
    finished->progress_ = 1;
    finished->done_ = true;
}

void Runtime::PerformSceneLoad(const std::string& name) {
    // A copy, so the builder can register its own name again without destroying the function being
    // run. The name must be registered, as at() throws otherwise.
    SceneBuilder builder = sceneBuilders_.at(name);
    for (GameObject* root : activeScene_->GetRootGameObjects())
        Destroy(*root);
    // Freed at once, not at the end of the frame: FreeObject removes roots through their scene, so
    // the old scene must still exist here. Kept objects are not touched.
    FreeDestroyed();
    activeSceneOwned_ = std::make_unique<Scene>(name);
    activeScene_ = activeSceneOwned_.get();
    Log::Info("[Scene] loading '", name, "'");
    builder(*activeScene_);
}

// ---- frame -----------------------------------------------------------------------------

Runtime::HookId Runtime::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
    HookId id = nextHookId_++;
    auto h = std::make_unique<Hook>(Hook{id, phase, order, std::move(hook)});
    // A new hook goes after those of equal phase and order. As ids only grow, the list is sorted
    // by phase, order and id, which RunHooks relies on to find its place again.
    auto pos = std::upper_bound(hooks_.begin(), hooks_.end(), h,
                                [](const std::unique_ptr<Hook>& a, const std::unique_ptr<Hook>& b) {
                                    return a->phase != b->phase ? a->phase < b->phase
                                                                : a->order < b->order;
                                });
    hooks_.insert(pos, std::move(h));
    ++hooksVersion_;
    return id;
}

void Runtime::RemoveFrameHook(HookId id) {
    auto it = std::find_if(hooks_.begin(), hooks_.end(),
                           [id](const std::unique_ptr<Hook>& h) { return h->id == id; });
    if (it == hooks_.end() || (*it)->removed) return;
    ++hooksVersion_;
    // While hooks run, the one being removed may be the one executing, so it is only marked; the
    // outermost RunHooks erases it.
    if (hookRunDepth_ > 0) {
        (*it)->removed = true;
        hooksRemoved_ = true;
    } else {
        hooks_.erase(it);
    }
}

void Runtime::RunHooks(FramePhase phase) {
    // A hook may add or remove hooks; the ones present when the phase began run, minus
    // those removed before their turn. Added ones carry ids from `limit` on.
    const HookId limit = nextHookId_;
    auto before = [](const std::unique_ptr<Hook>& h, FramePhase p) { return h->phase < p; };
    size_t i =
        size_t(std::lower_bound(hooks_.begin(), hooks_.end(), phase, before) - hooks_.begin());
    ++hookRunDepth_;
    while (i < hooks_.size() && hooks_[i]->phase == phase) {
        Hook& hook = *hooks_[i];
        if (hook.removed || hook.id >= limit) {
            ++i;
            continue;
        }
        const uint64_t version = hooksVersion_;
        hook.run();
        // With no change to the list, the next index is the next hook and the search below is not
        // needed.
        if (hooksVersion_ == version) {
            ++i;
            continue;
        }
        // The list changed under us: carry on after this hook's place in the order, which
        // it keeps even when marked removed.
        const int order = hook.order;
        const HookId id = hook.id;
        // Say hooks (order 0, id 1) and (order 5, id 2) exist and the first adds (order -1, id 3).
        // Hook 1 moves from index 0 to 1, so a plain increment would run it twice; the search
        // gives index 2, hook 2.
        auto after = std::upper_bound(
            hooks_.begin(), hooks_.end(), std::tuple(phase, order, id),
            [](const std::tuple<FramePhase, int, HookId>& key, const std::unique_ptr<Hook>& h) {
                return key < std::tuple(h->phase, h->order, h->id);
            });
        i = size_t(after - hooks_.begin());
    }
    // Runs can nest, and erasing inside an inner one would free a hook that an outer one is still
    // executing.
    if (--hookRunDepth_ == 0 && hooksRemoved_) {
        hooksRemoved_ = false;
        std::erase_if(hooks_, [](const std::unique_ptr<Hook>& h) { return h->removed; });
    }
}

template <class Visit>
void Runtime::ForEachLiveComponent(Visit&& visit) {
    // By index: a visit may add components, which may move the list.
    size_t count = components_.size();
    // The count is fixed beforehand, so components added by a visit are not visited. A visit must
    // not free components, as that would shrink the list below the count.
    for (size_t i = 0; i < count; ++i) {
        Component& c = *components_[i].component;
        if (c.alive()) visit(c);
    }
}

void Runtime::NotifyApplicationPause(bool paused) {
    ForEachLiveComponent([paused](Component& c) {
        // The enabled flag is not consulted: a disabled component on an active object is told as
        // well.
        if (c.awoken_ && c.gameObject_->activeInHierarchy()) c.OnApplicationPause(paused);
    });
}

void Runtime::NotifyApplicationFocus(bool focused) {
    ForEachLiveComponent([focused](Component& c) {
        if (c.awoken_ && c.gameObject_->activeInHierarchy()) c.OnApplicationFocus(focused);
    });
}

void Runtime::HandlePlatformEvents() {
    events_.clear();
    platform_->PollEvents(events_);
    for (const PlatformEvent& e : events_) {
        // Subscribers see each event before the runtime acts on it.
        onPlatformEvent.Invoke(e);
        switch (e.type) {
            case PlatformEvent::Type::Quit:
                // Only a flag: the current frame runs to its end and Run stops before the next.
                quitRequested_ = true;
                break;
            case PlatformEvent::Type::Pause:
                NotifyApplicationPause(e.paused);
                break;
            case PlatformEvent::Type::Focus:
                NotifyApplicationFocus(e.focused);
                break;
            default:
                break;
        }
    }
    // Runs once after all events, and MainThreadQueue drains its due work here.
    RunHooks(FramePhase::AfterEvents);
}

void Runtime::StartAndUpdate() {
    // By index and without holding entries: hooks may add components, which may move the
    // lists; memory of destroyed ones lasts until the frame ends, so reading them is safe.
    // The lists hold every component that may still start or update, in creation order,
    // so walking them calls exactly what walking every component would.
    const size_t startCount = unstarted_.size();
    const size_t updateCount = updaters_.size();
    auto ready = [](const Component& c) {
        return c.enabled_ && c.awoken_ && c.gameObject_->activeInHierarchy();
    };
    for (size_t i = 0; i < startCount; ++i) {
        Component& c = *unstarted_[i];
        // The component's own flags first: those of a sleeping object (not yet woken) rule
        // it out without a look at its life state or its object.
        if (c.started_ || !c.enabled_ || !c.awoken_ || !c.alive() || !ready(c)) continue;
        // Set before the call, so Start is not called twice. Components that are not ready stay in
        // unstarted_ and are looked at again each frame.
        c.started_ = true;
        passListsStale_ = true;
        c.Start();
    }
    for (size_t i = 0; i < updateCount; ++i) {
        Component& c = *updaters_[i];
        if (c.alive() && c.started_ && ready(c)) {
            c.Update();
            // The flag is read after the call, and the list is pruned later in FreeDestroyed,
            // since removing an entry here would shift the indices being walked.
            if (c.emptyUpdate_) passListsStale_ = true;
        }
    }
}

void Runtime::LateUpdateAll() {
    const size_t count = lateUpdaters_.size();
    for (size_t i = 0; i < count; ++i) {
        Component& c = *lateUpdaters_[i];
        // No check of awoken_ is needed, because started_ is only set on a component that has
        // awoken.
        if (c.alive() && c.started_ && c.enabled_ && c.gameObject_->activeInHierarchy()) {
            c.LateUpdate();
            if (c.emptyLateUpdate_) passListsStale_ = true;
        }
    }
}

void Runtime::Draw() {
    Renderer& renderer = platform_->GetRenderer();
    renderer.Clear(clearColor);
    RunHooks(FramePhase::Draw);
    if (!screenshotFile_.empty()) {
        // Taken after the draw hooks and before Present, so the picture holds the finished frame.
        // The request is cleared even when saving fails, so each one is tried once.
        lastScreenshotOk_ = renderer.SaveScreenshot(screenshotFile_);
        if (lastScreenshotOk_) Log::Info("[Screenshot] wrote ", screenshotFile_.string());
        screenshotFile_.clear();
    }
    platform_->Present();
}

void Runtime::RequestScreenshot(std::filesystem::path file) {
    // A second request before the next draw replaces the first. RunFrame draws for a pending
    // request even when drawFrames_ is off.
    screenshotFile_ = std::move(file);
}

void Runtime::RunFrame() {
    if (shutDown_) return;
    // Makes LoadScene defer: replacing the scene in mid-pass would free components that the pass
    // still points to.
    inFrame_ = true;
    HandlePlatformEvents();
    Time::BeginFrame(platform_->AdvanceClock());
    RunHooks(FramePhase::Contacts);
    StartAndUpdate();
    routines_.ResumeFrameWaits(Time::frameCount(), Time::deltaTime(), Time::unscaledDeltaTime());
    RunHooks(FramePhase::AfterRoutines);
    LateUpdateAll();
    routines_.ResumeEndOfFrame(Time::frameCount());
    // Loading comes before drawing, so a new scene is drawn in this same frame, although its
    // components first start in the next.
    ProcessSceneLoads();
    FreeDestroyed();
    if (drawFrames_ || !screenshotFile_.empty()) Draw();
    inFrame_ = false;
}

int64_t Runtime::Run(const RunLimits& limits) {
    int64_t frames = 0;
    double start = Time::unscaledTime();
    while (!quitRequested_ && !shutDown_) {
        // A negative limit means no limit, and a frame limit of 0 runs nothing. Seconds are
        // counted in unscaled time from this call.
        if (limits.maxFrames >= 0 && frames >= limits.maxFrames) break;
        // A small tolerance so 5 s of 1/60 steps is 300 frames, not 301.
        if (limits.maxSeconds >= 0 && Time::unscaledTime() - start >= limits.maxSeconds - 1e-9)
            break;
        RunFrame();
        ++frames;
    }
    return frames;
}

RoutineHandle Runtime::StartRoutine(Routine routine) {
    // With no owner, no component's destruction ends the routine; it runs until it finishes, is
    // stopped through its handle, or the runtime shuts down.
    return RoutineHandle(routines_.Start(nullptr, std::move(routine)));
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    // Set first, so a nested Shutdown returns at once and RunFrame does nothing from here on.
    shutDown_ = true;
    ForEachLiveComponent([](Component& c) {
        // Unlike the pause and focus calls, this also reaches components on inactive objects. It
        // runs while all objects still exist, before quitting_ is set.
        if (c.awoken_) c.OnApplicationQuit();
    });
    quitting_ = true;
    for (GameObject* root : activeScene_->GetRootGameObjects())
        Destroy(*root);
    if (keptScene_)
        for (GameObject* root : keptScene_->GetRootGameObjects())
            Destroy(*root);
    // Destroying the objects stopped the routines they owned; this ends the ones without an owner.
    routines_.StopAll();
    FreeDestroyed();
}

// ---- free functions ------------------------------------------------------------------

GameObject& CreateGameObject(std::string name, GameObject* parent) {
    return Runtime::Current().CreateGameObject(std::move(name), parent);
}

GameObject& Instantiate(const ObjectTemplate& source, Vec3 position, GameObject* parent) {
    return Runtime::Current().Instantiate(source, position, parent);
}

void Destroy(GameObject* object) {
    // Null is accepted here and ignored, unlike in the member functions, which take references.
    if (object) Runtime::Current().Destroy(*object);
}

void Destroy(Component* component) {
    if (component) Runtime::Current().Destroy(*component);
}

void DontDestroyOnLoad(GameObject& object) {
    Runtime::Current().DontDestroyOnLoad(object);
}

}  // namespace engine
