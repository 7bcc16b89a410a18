#pragma once

#include <map>
#include <typeindex>

#include "core/type_name.h"
#include "engine/core/runtime.h"
#include "engine/util/log.h"

// Per-runtime bookkeeping of the one registered instance of each manager type. Kept on the
// runtime rather than in statics so every run of the app (and every test) starts clean.
class SingletonRegistry : public engine::RuntimeService {
public:
    struct Slot {
        engine::Ref<engine::Component> instance;
        bool searchedOnce = false;
        bool isQuitting = false;
    };
    explicit SingletonRegistry(engine::Runtime&) {}
    Slot& SlotOf(std::type_index type) { return slots_[type]; }

private:
    std::map<std::type_index, Slot> slots_;
};

// Base of every manager component: the first instance to wake registers itself and, while
// autoCreateIfMissing is set, keeps its root object across scene loads; a later one
// destroys its own object. Managers put their own set-up in OnSingletonAwake,
// OnSingletonQuit and OnSingletonDestroy, which run in the base's order: awake and quit
// after the base's step, destroy before it.
template <class T>
class Singleton : public engine::Component {
public:
    // The registered instance; else, the first time only, a search of the loaded scenes
    // (inactive objects included); else an error line and null. Null without a line once the
    // app is quitting.
    static T* Instance() {
        engine::Runtime* runtime = engine::Runtime::TryCurrent();
        if (!runtime) return nullptr;
        SingletonRegistry::Slot& slot = SlotFor(*runtime);
        if (slot.isQuitting) return nullptr;
        if (slot.instance) return static_cast<T*>(slot.instance.get());
        if (!slot.searchedOnce) {
            slot.searchedOnce = true;
            if (T* found = runtime->FindFirstObjectByType<T>(engine::FindInactive::Include)) {
                slot.instance = found;
                return found;
            }
        }
        engine::Log::Error("[", ShortTypeName<T>(),
                           "] Instance is null. Ensure it exists in the first scene or allow "
                           "autoCreate.");
        return nullptr;
    }

    // Only the registered instance: never searches, never logs.
    static bool HasInstance() {
        engine::Runtime* runtime = engine::Runtime::TryCurrent();
        return runtime && static_cast<bool>(SlotFor(*runtime).instance);
    }
    static bool TryGetInstance(T*& out) {
        engine::Runtime* runtime = engine::Runtime::TryCurrent();
        out = runtime ? static_cast<T*>(SlotFor(*runtime).instance.get()) : nullptr;
        return out != nullptr;
    }
    static T* TryGetInstance() {
        T* out = nullptr;
        TryGetInstance(out);
        return out;
    }

    bool autoCreateIfMissing = true;

protected:
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonQuit() {}
    virtual void OnSingletonDestroy() {}

    void Awake() final {
        SingletonRegistry::Slot& slot = SlotFor(engine::Runtime::Current());
        engine::Component* registered = slot.instance.get();
        if (registered && registered != this) {
            engine::Runtime::Current().Destroy(gameObject());
            return;
        }
        slot.instance = static_cast<engine::Component*>(this);
        slot.searchedOnce = true;
        registered_ = true;
        if (autoCreateIfMissing) engine::Runtime::Current().DontDestroyOnLoad(gameObject());
        OnSingletonAwake();
    }

    void OnApplicationQuit() final {
        SlotFor(engine::Runtime::Current()).isQuitting = true;
        OnSingletonQuit();
    }

    void OnDestroy() final {
        if (registered_) OnSingletonDestroy();
        SingletonRegistry::Slot& slot = SlotFor(engine::Runtime::Current());
        if (slot.instance.get() == this) slot.instance.Reset();
    }

private:
    static SingletonRegistry::Slot& SlotFor(engine::Runtime& runtime) {
        return runtime.Service<SingletonRegistry>().SlotOf(std::type_index(typeid(T)));
    }
    bool registered_ = false;
};
