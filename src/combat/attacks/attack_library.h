#pragma once

#include <memory>
#include <string_view>

#include "engine/core/runtime.h"

class AttackData;
class AttackDatabase;

// The attack assets of the running app, by name, for components whose template files name
// their attacks. The boot hands it the database it loaded; until then nothing is found.
class AttackLibrary : public engine::RuntimeService {
  public:
    explicit AttackLibrary(engine::Runtime&) {}

    // The library of the current runtime.
    static AttackLibrary& Current() { return engine::Runtime::Current().Service<AttackLibrary>(); }
    // The current runtime's library once it holds a database; null before (a layer's own tests
    // read content without the attacks, and keep names to look up later).
    static const AttackLibrary* Loaded() {
        engine::Runtime* runtime = engine::Runtime::TryCurrent();
        const AttackLibrary* library = runtime ? runtime->TryService<AttackLibrary>() : nullptr;
        return library && library->database() ? library : nullptr;
    }

    void Use(std::shared_ptr<const AttackDatabase> database) { database_ = std::move(database); }
    const std::shared_ptr<const AttackDatabase>& database() const { return database_; }
    // Null for an unknown name or without a database.
    const AttackData* Find(std::string_view name) const;

  private:
    std::shared_ptr<const AttackDatabase> database_;
};
