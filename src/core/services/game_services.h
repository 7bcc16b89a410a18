#pragma once

#include <map>
#include <typeindex>

#include "engine/core/runtime.h"

// Where the layers above the core plug in what the game flow calls of them (music, wipes,
// popups, the chapter and the stage, analytics, notices...). A layer's manager provides its
// interface when it wakes and withdraws it when it goes; until a layer exists the flow
// finds nothing and logs the step it skips.
class GameServices : public engine::RuntimeService {
  public:
    explicit GameServices(engine::Runtime&) {}

    static GameServices& Current() { return engine::Runtime::Current().Service<GameServices>(); }

    template <class Interface>
    void Provide(Interface& implementation, engine::Component& owner) {
        entries_[std::type_index(typeid(Interface))] = {&implementation, engine::Ref(&owner)};
    }
    template <class Interface>
    void Withdraw(const Interface& implementation) {
        auto it = entries_.find(std::type_index(typeid(Interface)));
        if (it != entries_.end() && it->second.implementation == &implementation)
            entries_.erase(it);
    }
    // The provided implementation while its owner is alive, else null.
    template <class Interface>
    Interface* Find() const {
        auto it = entries_.find(std::type_index(typeid(Interface)));
        if (it == entries_.end() || !it->second.owner) return nullptr;
        return static_cast<Interface*>(it->second.implementation);
    }

  private:
    struct Entry {
        void* implementation = nullptr;
        engine::Ref<engine::Component> owner;
    };
    std::map<std::type_index, Entry> entries_;
};

// Shorthand for optional steps: `if (auto* sound = Neighbour<ISoundManager>()) ...`.
template <class Interface>
Interface* Neighbour() {
    engine::Runtime* runtime = engine::Runtime::TryCurrent();
    return runtime ? runtime->Service<GameServices>().Find<Interface>() : nullptr;
}
