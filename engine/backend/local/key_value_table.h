#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/backend/local/sqlite_database.h"
#include "engine/util/result.h"

namespace engine {

// Each player's key-value store: the rows of one player never mix with another's. The caller
// owns the transaction around a group of calls; these run inside whatever is open.
class KeyValueTable {
  public:
    explicit KeyValueTable(SqliteDatabase& database) : database_(database) {}

    // Inserts or replaces each pair, stamped `updatedUtc`.
    Result<void> Put(const std::string& playerId, const std::map<std::string, std::string>& values,
                     const std::string& updatedUtc);
    // The stored value of each key that has one.
    Result<std::map<std::string, std::string>> Get(const std::string& playerId,
                                                   const std::set<std::string>& keys);
    Result<void> Remove(const std::string& playerId, const std::string& key);

  private:
    SqliteDatabase& database_;
};

}  // namespace engine
