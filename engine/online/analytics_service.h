#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/task.h"

namespace engine {

// One event parameter: text, a 64-bit integer (booleans are 1 and 0) or a double.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableOther,
};
std::string_view DependencyStatusName(DependencyStatus status);

// The answer of the SDK's dependency check: it completed with a status, faulted with an
// error (empty when the SDK gave none) or was cancelled.
struct DependencyCheck {
    enum class Kind { Completed, Faulted, Cancelled };
    Kind kind = Kind::Completed;
    DependencyStatus status = DependencyStatus::Available;
    std::string error;
};

// The analytics and crash-reporting SDK as the game sees it.
class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    // Answered on the main thread in a later frame.
    virtual Task<DependencyCheck> CheckAndFixDependenciesAsync() = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetCrashCollectionEnabled(bool enabled) = 0;
    virtual void SetCrashCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetCrashUserId(const std::string& userId) = 0;
    // None clears it.
    virtual void SetUserId(const std::optional<std::string>& userId) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    // Whether the SDK's default app object exists (after a successful dependency check).
    virtual bool HasDefaultApp() const = 0;
};

}  // namespace engine
