#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/backend.h"
#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/util/json_record.h"

// Whether a CloudSaveInit runs its demo by itself when it starts. The demo writes sample keys
// into the signed-in player's cloud store, so only a developer build (compiled with
// TESSERA_DEVELOPER_BUILD defined; it is not by default) turns it on.
#ifdef TESSERA_DEVELOPER_BUILD
inline constexpr bool kCloudSaveInitAutoRunDefault = true;
#else
inline constexpr bool kCloudSaveInitAutoRunDefault = false;
#endif

// A developer test panel for the cloud key-value store: signs in to the backend
// (CloudBackend::Current()) and writes, reads and merges sample keys. It belongs in developer
// scenes only: it is not registered with the component factory, so no scene file can hold it.
//
// Every operation starts a routine on this component and answers through its task in a later
// frame (never inside the call); backend failures reach the caller as the task's error, and an
// operation stopped before its end (the object deactivated or destroyed) answers a
// ServiceError. Operations other than EnsureReady, DemoSmokeAsync, Load_SelectedKeysAsync and
// DeleteKeysAsync expect the backend to be ready already and fail as the backend does when it
// is not. Logged values are the stored JSON texts as they are (a text value shows its quotes).
class CloudSaveInit : public engine::Component {
  public:
    // The JSON form of a dictionary of texts: {"keys": [...], "values": [...]}.
    struct SerializableDict {
        std::vector<std::string> keys;
        std::vector<std::string> values;
        TESSERA_FIELDS(keys, values)

        // Pairs keys and values by position up to the shorter list; a repeated key keeps its
        // last value.
        std::map<std::string, std::string> ToDictionary() const;
        // Text that is not such a record (not JSON, not an object, a list that is not all
        // texts) reads as an empty one.
        static SerializableDict ReadOrEmpty(std::string_view text);
    };

    // The backend has no profiles; every sign-in line names this one.
    static constexpr const char* kProfileName = "default";

    bool autoRunOnStart = kCloudSaveInitAutoRunDefault;

    // Initializes the backend unless it is initialized, then signs in anonymously unless a
    // player is signed in. The two names are the same steps.
    engine::BackendTask<void> InitializeAndSignInAsync();
    engine::BackendTask<void> EnsureReady();

    // EnsureReady, force-saves "testKey", "demoTimeUtc" and "profile", loads them back and
    // logs what came back.
    engine::BackendTask<void> DemoSmokeAsync();
    engine::BackendTask<void> Save_Primitives_MergeAsync();
    engine::BackendTask<void> Save_Nested_ForceAsync();
    engine::BackendTask<void> Save_Array_ForceAsync();
    // Reads "currencies" and "profile" in the SerializableDict form; a stored plain object is
    // not in that form and reads as empty, so the save keeps only the one entry it sets.
    engine::BackendTask<void> Save_PartialMergeAsync();
    engine::BackendTask<void> Load_SelectedKeysAsync(std::vector<std::string> keys);
    // The store's client cannot delete keys: warns and deletes nothing.
    engine::BackendTask<void> DeleteKeysAsync(std::vector<std::string> keys);

    // The current UTC time plus `offsetDays`, e.g. "2024-03-01T13:05:07.1234567Z".
    static std::string NowIso(int offsetDays);
    // The same for a given `now`.
    static std::string IsoUtc(std::chrono::system_clock::time_point now, int offsetDays);

  protected:
    void Start() override;

  private:
    // Where a step routine leaves its outcome; it starts out as success.
    using Outcome = std::shared_ptr<engine::BackendResult<void>>;

    engine::BackendTask<void> Launch(const char* operation, engine::Routine steps, Outcome out);
    engine::Routine AutoRun();

    engine::Routine EnsureReadySteps(Outcome out);
    engine::Routine DemoSmokeSteps(Outcome out);
    engine::Routine PrimitivesMergeSteps(Outcome out);
    engine::Routine NestedForceSteps(Outcome out);
    engine::Routine ArrayForceSteps(Outcome out);
    engine::Routine PartialMergeSteps(Outcome out);
    engine::Routine LoadSelectedSteps(Outcome out, std::vector<std::string> keys);
    engine::Routine DeleteKeysSteps(Outcome out, std::vector<std::string> keys);

    // One store call each; a failure lands in `out`.
    engine::Routine SaveSteps(Outcome out, std::map<std::string, std::string> values);
    engine::Routine LoadSteps(Outcome out, std::set<std::string> keys,
                              std::shared_ptr<std::map<std::string, std::string>> loaded);
};
