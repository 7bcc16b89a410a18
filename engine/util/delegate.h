#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Names one registration on one delegate; None is never handed out.
enum class HandlerId : uint64_t { None = 0 };

namespace delegate_detail {

// One address per member-pointer type, to tell registrations of different method
// types apart before comparing the pointers themselves.
template <class M>
inline constexpr char kMethodTag = 0;

// Member function pointers are two words in the Itanium ABI this project builds for.
inline constexpr size_t kMethodBytes = 2 * sizeof(void*);

}  // namespace delegate_detail

template <class Signature>
class Delegate;

// A multicast delegate, like a C# event: handlers run in the order they were
// attached, attaching twice calls twice, removing an absent handler does nothing.
//
// Dispatch runs over a snapshot of the handler list (the list is copy-on-write), so a
// handler may attach or detach itself or others while it runs: one removed during a
// dispatch is still called in that dispatch, one added is first called by the next.
// The snapshot also keeps the running handlers alive if the delegate itself is
// destroyed by one of them.
//
// For a non-void result, Invoke returns the last handler's result (nullopt when
// there are no handlers); every handler still runs. Main thread only.
template <class R, class... Args>
class Delegate<R(Args...)> {
    static_assert(!std::is_reference_v<R>, "a delegate result is returned by value");

  public:
    using Function = std::function<R(Args...)>;
    using InvokeResult = std::conditional_t<std::is_void_v<R>, void, std::optional<R>>;

    Delegate() = default;
    // A copy gets the same handlers; Subscriptions stay tied to the original.
    Delegate(const Delegate& other) : entries_(other.entries_), nextId_(other.nextId_) {}
    Delegate& operator=(const Delegate& other) {
        entries_ = other.entries_;
        nextId_ = other.nextId_;
        return *this;
    }
    Delegate(Delegate&& other) noexcept
        : entries_(std::move(other.entries_)),
          nextId_(other.nextId_),
          self_(std::move(other.self_)) {
        if (self_) *self_ = this;
    }
    Delegate& operator=(Delegate&& other) noexcept {
        if (this == &other) return *this;
        entries_ = std::move(other.entries_);
        nextId_ = other.nextId_;
        self_ = std::move(other.self_);
        if (self_) *self_ = this;
        return *this;
    }
    ~Delegate() = default;

    // An empty function is not attached and gets HandlerId::None.
    HandlerId Add(Function handler) {
        if (!handler) return HandlerId::None;
        Entry entry;
        entry.function = std::move(handler);
        return Append(std::move(entry));
    }

    // A method of `object`, const or not, with any signature callable with Args.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M> && std::is_invocable_r_v<R, M, T*, Args...>
        HandlerId Add(T* object, M method) {
        static_assert(sizeof(M) <= delegate_detail::kMethodBytes);
        Entry entry;
        entry.function = [object, method](Args... args) -> R {
            if constexpr (std::is_void_v<R>) {
                std::invoke(method, object, std::forward<Args>(args)...);
            } else {
                return std::invoke(method, object, std::forward<Args>(args)...);
            }
        };
        entry.object = static_cast<const void*>(object);
        entry.methodTag = &delegate_detail::kMethodTag<M>;
        std::memcpy(entry.method, &method, sizeof(M));
        return Append(std::move(entry));
    }

    bool Remove(HandlerId id) {
        if (id == HandlerId::None) return false;
        return RemoveLastWhere([id](const Entry& e) { return e.id == id; });
    }

    // Removes the most recent registration of this object and method, as C#'s -= does.
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    bool Remove(T* object, M method) {
        const void* target = static_cast<const void*>(object);
        return RemoveLastWhere([&](const Entry& e) {
            if (e.object != target || e.methodTag != &delegate_detail::kMethodTag<M>) return false;
            M stored;
            std::memcpy(&stored, e.method, sizeof(M));
            return stored == method;
        });
    }

    void Clear() { entries_.reset(); }
    size_t size() const { return entries_ ? entries_->size() : 0; }
    bool empty() const { return size() == 0; }

    InvokeResult Invoke(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = entries_;
        if constexpr (std::is_void_v<R>) {
            if (!snapshot) return;
            for (const Entry& e : *snapshot)
                e.function(args...);
        } else {
            std::optional<R> result;
            if (!snapshot) return result;
            for (const Entry& e : *snapshot)
                result.emplace(e.function(args...));
            return result;
        }
    }
    InvokeResult operator()(Args... args) const { return Invoke(args...); }

  private:
    friend class Subscription;

    struct Entry {
        HandlerId id = HandlerId::None;
        Function function;
        const void* object = nullptr;
        const void* methodTag = nullptr;
        unsigned char method[delegate_detail::kMethodBytes] = {};
    };

    HandlerId Append(Entry entry) {
        entry.id = HandlerId(++nextId_);
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_)
                             : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(entry));
        HandlerId id = next->back().id;
        entries_ = std::move(next);
        return id;
    }

    template <class Pred>
    bool RemoveLastWhere(Pred pred) {
        if (!entries_) return false;
        for (size_t i = entries_->size(); i-- > 0;) {
            if (!pred((*entries_)[i])) continue;
            auto next = std::make_shared<std::vector<Entry>>(*entries_);
            next->erase(next->begin() + std::ptrdiff_t(i));
            entries_ = std::move(next);
            return true;
        }
        return false;
    }

    // Where this delegate lives now, for Subscriptions; follows moves, dies with it.
    std::shared_ptr<Delegate*> Self() {
        if (!self_) self_ = std::make_shared<Delegate*>(this);
        return self_;
    }

    std::shared_ptr<const std::vector<Entry>> entries_;
    uint64_t nextId_ = 0;
    std::shared_ptr<Delegate*> self_;
};

// Removes its handler when it goes out of scope (or on Reset). Safe to outlive the
// delegate: it then does nothing. Move-only.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    template <class Signature>
    Subscription(Delegate<Signature>& delegate, HandlerId id) : id_(id) {
        std::shared_ptr<Delegate<Signature>*> self = delegate.Self();
        remove_ = [weak = std::weak_ptr<Delegate<Signature>*>(self)](HandlerId handler) {
            if (auto alive = weak.lock()) (*alive)->Remove(handler);
        };
    }
    template <class Signature, class Handler>
    static Subscription Attach(Delegate<Signature>& delegate, Handler&& handler) {
        return Subscription(delegate, delegate.Add(std::forward<Handler>(handler)));
    }
    template <class Signature, class T, class M>
    static Subscription Attach(Delegate<Signature>& delegate, T* object, M method) {
        return Subscription(delegate, delegate.Add(object, method));
    }

    Subscription(Subscription&& other) noexcept
        : id_(std::exchange(other.id_, HandlerId::None)), remove_(std::move(other.remove_)) {
        other.remove_ = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this == &other) return *this;
        Reset();
        id_ = std::exchange(other.id_, HandlerId::None);
        remove_ = std::move(other.remove_);
        other.remove_ = nullptr;
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (remove_ && id_ != HandlerId::None) remove_(id_);
        remove_ = nullptr;
        id_ = HandlerId::None;
    }
    // Leaves the handler attached for good.
    HandlerId Release() {
        remove_ = nullptr;
        return std::exchange(id_, HandlerId::None);
    }
    HandlerId Id() const { return id_; }
    bool Active() const { return remove_ != nullptr && id_ != HandlerId::None; }

  private:
    HandlerId id_ = HandlerId::None;
    std::function<void(HandlerId)> remove_;
};

}  // namespace engine
