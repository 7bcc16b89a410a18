#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/local/key_value_table.h"
#include "engine/backend/local/sqlite_database.h"
#include "engine/util/json_record.h"
#include "engine/util/result.h"

namespace engine {

// What the host lends its modules once the store is open: the database for their own
// tables and the players' key-value store. Good until the host closes.
struct ServerStorage {
    SqliteDatabase& database;
    KeyValueTable& keyValues;
};

// Server-side code the local backend hosts, as a service would: a named module of functions
// the client calls by module and function name. Each call runs inside one transaction of the
// store, so a function that fails leaves nothing half written. The caller's player id comes
// from the signed-in session, never from the arguments.
//
// A function's error becomes the call's failure: InvalidArgument and NotFound are answered as
// Rejected (the request was wrong), anything else as ServiceError.
class ServerModule {
  public:
    using Function =
        std::function<Result<Json>(const std::string& callerPlayerId, const Json& args)>;

    virtual ~ServerModule() = default;

    virtual std::string_view Name() const = 0;
    // The store is open: create the module's tables and keep the storage for the functions.
    virtual Result<void> Open(ServerStorage& storage) = 0;
    // The client wrote or deleted these keys of its own store directly, bypassing the
    // functions. Runs inside that write's transaction: an error undoes the write.
    virtual Result<void> OnClientKeysChanged(const std::string& playerId,
                                             const std::vector<std::string>& keys);

    const Function* FindFunction(std::string_view name) const;
    std::vector<std::string> FunctionNames() const;

  protected:
    void AddFunction(std::string name, Function function);

  private:
    std::map<std::string, Function, std::less<>> functions_;
};

// The modules one host serves, by name.
class ServerModuleRegistry {
  public:
    // False, with a warning, for a module without a name or with the name of one already here.
    bool Add(std::unique_ptr<ServerModule> module);
    ServerModule* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<ServerModule>>& modules() const { return modules_; }

  private:
    std::vector<std::unique_ptr<ServerModule>> modules_;
};

}  // namespace engine
