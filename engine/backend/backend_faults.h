#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/backend/backend_result.h"

namespace engine {

// The calls of a Backend, as fault scripts name them.
enum class BackendOperation : uint8_t {
    Initialize,
    SignIn,
    Save,
    Load,
    Delete,
    CallFunction,
};
inline constexpr size_t kBackendOperationCount = 6;

std::string_view ToString(BackendOperation operation);

// One scripted misbehaviour of one call.
struct BackendFault {
    enum class Kind : uint8_t {
        Fail,   // the request never reaches the service; the call fails with `error`
        Hang,   // the request is held until released, then reaches the service
        Delay,  // the service does the work at once; its answer arrives `delaySeconds` late
    };
    Kind kind = Kind::Fail;
    BackendErrorKind error = BackendErrorKind::NetworkError;
    double delaySeconds = 0;  // unscaled
};

// A script of faults for tests, kept per operation: each call of that operation takes the
// next fault in the order they were scripted, and calls beyond the script behave normally.
// Calls that fail on the caller's side (not initialized, not signed in) never reach the
// network and take no fault.
//
// A backend holds hung calls here; releasing them lets each one go on as if its request had
// only now reached the service.
class BackendFaults {
  public:
    void FailNext(BackendOperation operation, BackendErrorKind error, int calls = 1);
    void HangNext(BackendOperation operation, int calls = 1);
    void DelayNext(BackendOperation operation, double unscaledSeconds, int calls = 1);
    // Forgets the faults not yet taken; held calls stay held.
    void ClearScript();
    size_t scriptedCount(BackendOperation operation) const;

    // For backends: the fault of the call being made, if the script has one.
    std::optional<BackendFault> TakeNext(BackendOperation operation);
    void Hold(BackendOperation operation, std::function<void()> resume);

    size_t heldCount() const { return held_.size(); }
    size_t heldCount(BackendOperation operation) const;
    // Lets the held calls of one operation go on, oldest first; returns how many.
    int Release(BackendOperation operation);
    int ReleaseAll();

  private:
    struct HeldCall {
        BackendOperation operation;
        std::function<void()> resume;
    };
    void Append(BackendOperation operation, const BackendFault& fault, int calls);
    int ReleaseWhere(const std::function<bool(BackendOperation)>& match);

    std::array<std::deque<BackendFault>, kBackendOperationCount> script_;
    std::vector<HeldCall> held_;
};

}  // namespace engine
