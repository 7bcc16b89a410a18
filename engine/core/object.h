#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared between an object and every weak reference to it, so a reference can tell
// "destroyed" (alive false, memory still held until the frame ends) from "freed".
struct LifeState {
    bool alive = true;
    bool freed = false;
};

// Base of everything that lives in a scene and can be destroyed: game objects and
// components. Liveness ends at Destroy; memory ends at the end of that frame.
class Object {
  public:
    Object() : life_(std::make_shared<LifeState>()) {}
    virtual ~Object() { life_->freed = true; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool alive() const { return life_->alive; }
    const std::shared_ptr<LifeState>& life() const { return life_; }

  protected:
    void MarkDead() { life_->alive = false; }

  private:
    std::shared_ptr<LifeState> life_;
};

// A weak reference to a scene object or component. It reads as null as soon as the
// object is destroyed, even while the object's memory is still held, which is what
// game code expects when it asks "is my target still there".
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : ptr_(other.ptr_), life_(other.life_) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing a destroyed or empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return get() == other.get();
    }
    bool operator==(const T* other) const { return get() == other; }

    // True while the referenced memory has not been released, dead or not.
    bool IsAllocated() const { return life_ && !life_->freed; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

  private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeState> life_;
};

}  // namespace engine
