#pragma once

#include <cassert>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// What went wrong with a backend call, as far as a caller reacts to it: a network error or
// a timeout may go away on retry, a rejection will not, and the two "not" kinds mean the
// caller skipped a step (initialize, sign in).
enum class BackendErrorKind : uint8_t {
    NetworkError,    // the request or its answer was lost
    Timeout,         // no answer within the time allowed
    Rejected,        // the service refused the request: bad arguments, unknown function or key
    NotSignedIn,     // the call needs a signed-in player
    NotInitialized,  // the services were not initialized
    ServiceError,    // the service failed while doing it (its storage, a broken function)
};

// "network error", "timeout", "rejected", "not signed in", "not initialized", "service error".
std::string_view ToString(BackendErrorKind kind);

struct BackendError {
    BackendErrorKind kind = BackendErrorKind::ServiceError;
    std::string message;
};

// The outcome of a backend call: a value, or the error that stopped it.
template <class T>
class [[nodiscard]] BackendResult {
    static_assert(!std::is_reference_v<T>, "BackendResult holds values, not references");
    static_assert(!std::is_same_v<std::remove_cv_t<T>, BackendError>);

  public:
    template <class U = T>
    requires(std::constructible_from<T, U&&> &&
             !std::is_same_v<std::remove_cvref_t<U>, BackendError> &&
             !std::is_same_v<std::remove_cvref_t<U>, BackendResult>) BackendResult(U&& value)
        : value_(std::in_place, std::forward<U>(value)) {}
    BackendResult(BackendError error) : error_(std::move(error)) {}
    static BackendResult Failure(BackendErrorKind kind, std::string message) {
        return BackendResult(BackendError{kind, std::move(message)});
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok());
        return *value_;
    }
    const T& value() const& {
        assert(ok());
        return *value_;
    }
    T&& value() && {
        assert(ok());
        return std::move(*value_);
    }
    const BackendError& error() const {
        assert(!ok());
        return error_;
    }
    // True for a failure of this kind.
    bool Failed(BackendErrorKind kind) const { return !ok() && error_.kind == kind; }

  private:
    std::optional<T> value_;
    BackendError error_;
};

template <>
class [[nodiscard]] BackendResult<void> {
  public:
    BackendResult() = default;
    BackendResult(BackendError error) : failed_(true), error_(std::move(error)) {}
    static BackendResult Failure(BackendErrorKind kind, std::string message) {
        return BackendResult(BackendError{kind, std::move(message)});
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const BackendError& error() const {
        assert(!ok());
        return error_;
    }
    bool Failed(BackendErrorKind kind) const { return failed_ && error_.kind == kind; }

  private:
    bool failed_ = false;
    BackendError error_;
};

}  // namespace engine
