#pragma once

#include <cstddef>
#include <type_traits>

// Who added a stat modifier or a condition: blessings, their effect objects, attack effect
// assets, the karma manager. Owners are compared by identity only. The identity is the
// address of the whole object, so an owner handed over through one of its bases is still
// the same owner as when handed over as itself.
class StatSource {
  public:
    constexpr StatSource() = default;
    constexpr StatSource(std::nullptr_t) {}
    template <class T>
    StatSource(const T* owner) : identity_(IdentityOf(owner)) {}

    const void* identity() const { return identity_; }
    explicit operator bool() const { return identity_ != nullptr; }
    bool operator==(const StatSource&) const = default;

  private:
    template <class T>
    static const void* IdentityOf(const T* owner) {
        if constexpr (std::is_polymorphic_v<T>)
            return owner ? dynamic_cast<const void*>(owner) : nullptr;
        else
            return owner;
    }

    const void* identity_ = nullptr;
};
