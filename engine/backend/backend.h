#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/backend/backend_result.h"
#include "engine/core/task.h"
#include "engine/util/delegate.h"
#include "engine/util/json_record.h"

namespace engine {

template <class T>
using BackendTask = Task<BackendResult<T>>;

enum class BackendState : uint8_t { Uninitialized, Initializing, Initialized };

std::string_view ToString(BackendState state);

// The outside services the game talks to: player accounts, a per-player key-value store and
// server-side functions. Every call returns at once with a task that completes in a later
// frame on the main thread (see Task and MainThreadQueue); failures arrive as values, never
// as exceptions. Calls made before initialization fail with NotInitialized, and the store
// and the functions fail with NotSignedIn while nobody is signed in; those checks are made
// when the call is made, with the state the caller sees then.
//
// The signed-in player is the caller's identity for everything: the store holds the keys of
// that player only, and server functions learn who calls from the session, never from their
// arguments.
class Backend {
  public:
    virtual ~Backend() = default;

    // ---- services
    // Uninitialized -> Initializing (from the call) -> Initialized (when the task succeeds);
    // a failure goes back to Uninitialized. Calling again while initializing hands out the
    // pending task; once initialized it succeeds at once (in a later frame).
    virtual BackendState State() const = 0;
    virtual BackendTask<void> InitializeAsync() = 0;

    // ---- accounts
    // Signs in the player of this device, creating one on the first sign-in; the same data
    // yields the same player id on every launch. The task carries the player id; IsSignedIn
    // turns true and onSignedIn is raised when it completes. Signing in while signed in
    // answers with the current player.
    virtual BackendTask<std::string> SignInAnonymouslyAsync() = 0;
    virtual bool IsSignedIn() const = 0;
    // The signed-in player's id, or empty.
    virtual const std::string& PlayerId() const = 0;
    // Ends the session at once and raises onSignedOut (nothing when nobody was signed in).
    // The device keeps its player: the next anonymous sign-in finds the same one.
    virtual void SignOut() = 0;

    Delegate<void(const std::string& playerId)> onSignedIn;
    Delegate<void()> onSignedOut;

    // ---- the signed-in player's key-value store
    // Values are JSON text (a text value is a quoted JSON string, a record a JSON object).
    // Writes every pair together, replacing what the keys held, with no version check: all
    // or none. An empty key or a value that is not JSON is Rejected.
    virtual BackendTask<void> SaveAsync(std::map<std::string, std::string> values) = 0;
    // The stored text of each key that has a value; keys without one are left out.
    virtual BackendTask<std::map<std::string, std::string>> LoadAsync(
        std::set<std::string> keys) = 0;
    // Removing a key that holds nothing succeeds.
    virtual BackendTask<void> DeleteAsync(std::string key) = 0;

    // ---- server functions
    // Calls `function` of server module `module` with a dictionary of named arguments (a JSON
    // object; null counts as empty) and answers the function's JSON result. An unknown module
    // or function, or arguments the function refuses, are Rejected.
    virtual BackendTask<Json> CallModuleFunctionAsync(std::string module, std::string function,
                                                      Json args) = 0;
};

}  // namespace engine
