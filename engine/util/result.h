#pragma once

#include <cassert>
#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// Lets a caller tell apart the failures it reacts to differently (a missing save
// file starts a fresh game; an unreadable one is reported) without parsing messages.
enum class ErrorKind {
    Failed,
    NotFound,
    InvalidArgument,
};

struct Error {
    std::string message;
    ErrorKind kind = ErrorKind::Failed;

    Error() = default;
    Error(std::string message_, ErrorKind kind_ = ErrorKind::Failed)
        : message(std::move(message_)), kind(kind_) {}
    Error(const char* message_, ErrorKind kind_ = ErrorKind::Failed)
        : message(message_), kind(kind_) {}

    bool IsNotFound() const { return kind == ErrorKind::NotFound; }
};

// A value or the reason there is none. Failures travel as values so that bad input
// never unwinds through game code; asking a failed result for its value (or a good
// one for its error) is a programming fault caught by assert.
template <class T>
class [[nodiscard]] Result {
    static_assert(!std::is_reference_v<T>, "Result holds values, not references");
    static_assert(!std::is_same_v<std::remove_cv_t<T>, Error>, "Result<Error> is ambiguous");

  public:
    template <class U = T>
    requires(std::constructible_from<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Error> &&
             !std::is_same_v<std::remove_cvref_t<U>, Result>) Result(U&& value)
        : value_(std::in_place, std::forward<U>(value)) {}
    Result(Error error) : error_(std::move(error)) {}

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
    template <class U>
    T value_or(U&& fallback) const& {
        return ok() ? *value_ : static_cast<T>(std::forward<U>(fallback));
    }

    const Error& error() const {
        assert(!ok());
        return error_;
    }

  private:
    std::optional<T> value_;
    Error error_;
};

template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : failed_(true), error_(std::move(error)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }

    const Error& error() const {
        assert(!ok());
        return error_;
    }

  private:
    bool failed_ = false;
    Error error_;
};

}  // namespace engine
