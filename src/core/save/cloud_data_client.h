#pragma once

#include <optional>
#include <string>

#include "core/save/cloud_save_records.h"
#include "engine/backend/backend.h"
#include "engine/core/routine.h"

// The snapshot of the save through the server functions of module "save", with a version
// tag that the server checks before it accepts a write.
class CloudDataClient {
  public:
    static constexpr const char* MODULE = "save";
    static constexpr const char* EP_GET = "get_snapshot";
    static constexpr const char* EP_PUT = "put_snapshot";
    using PutResult = ::PutResult;

    // Backend ready and a player signed in: initializes the services when they are not,
    // waits while they initialize, then signs in anonymously when nobody is.
    static engine::BackendTask<void> EnsureCloudReadyAsync();

    // The server's answer as it is: ok false (a stale tag) is a value here, so the caller can
    // resolve the conflict; a failed call is the error.
    static engine::BackendTask<PutResult> PutSnapshotRawAsync(std::string json,
                                                              std::string metaUpdatedAtUtc,
                                                              std::optional<std::string> etag);
    // The new version tag; a refused write (ok false or no answer) is an error.
    static engine::BackendTask<std::string> PutSnapshotAsync(std::string json,
                                                             std::string metaUpdatedAtUtc,
                                                             std::optional<std::string> etag);
    static engine::BackendTask<std::optional<SnapshotDto>> GetSnapshotAsync();
};
