/*
 * Checks how the local backend hosts server modules. It finds a function by module and function
 * name, passes the signed-in player as the caller, turns errors and exceptions into backend error
 * kinds, and tells modules about client writes. ProbeModule supplies functions that succeed, fail
 * or throw, and records what it is told. The backend owns the module, while the test fixture keeps
 * a plain pointer to read those records.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/engine/backend/local/local_backend_fixture.h"

namespace engine::testing {
namespace {

// A module that shows what the host hands it.
class ProbeModule final : public ServerModule {
  public:
    int opened = 0;
    // One entry per notification, holding the keys of that write.
    std::vector<std::vector<std::string>> changedKeys;

    ProbeModule() {
        AddFunction("whoami", [](const std::string& caller, const Json& args) -> Result<Json> {
            return Json{{"caller", caller}, {"args", args}};
        });
        // Writes first and fails afterwards, so a test can see whether the host takes the write
        // back.
        AddFunction("write_then_refuse",
                    [this](const std::string& caller, const Json&) -> Result<Json> {
                        Result<void> put = storage_->keyValues.Put(caller, {{"scratch", "1"}}, "t");
                        if (!put) return put.error();
                        return Error("no such thing", ErrorKind::NotFound);
                    });
        // This error names no kind, unlike the NotFound above, and the host reports the two
        // differently.
        AddFunction("broken", [](const std::string&, const Json&) -> Result<Json> {
            return Error("the disk is full");
        });
        // Leaves by an exception instead of a returned error, so the host has to catch it.
        AddFunction("throws", [](const std::string&, const Json&) -> Result<Json> {
            throw std::runtime_error("boom");
        });
    }

    std::string_view Name() const override { return "probe"; }
    Result<void> Open(ServerStorage& storage) override {
        // Kept for later function calls, so Open must run before them and the storage must outlive
        // them.
        storage_ = &storage;
        ++opened;
        return {};
    }
    Result<void> OnClientKeysChanged(const std::string&,
                                     const std::vector<std::string>& keys) override {
        changedKeys.push_back(keys);
        return {};
    }

  private:
    ServerStorage* storage_ = nullptr;
};

class LocalBackendFunctionsTest : public LocalBackendFixture {
  protected:
    ProbeModule* probe = nullptr;

    void SetUp() override {
        auto module = std::make_unique<ProbeModule>();
        // Taken before the move, which leaves the unique_ptr null. It stays valid as long as the
        // backend keeps the module.
        probe = module.get();
        // Added before initialization; the tests then expect exactly one Open.
        ASSERT_TRUE(backend->AddModule(std::move(module)));
        InitializeAndSignIn();
    }

    BackendResult<Json> Call(std::string module, std::string function, Json args) {
        return Await(
            backend->CallModuleFunctionAsync(std::move(module), std::move(function), args));
    }
};

TEST_F(LocalBackendFunctionsTest, IdentityComesFromTheSessionNotTheArguments) {
    EXPECT_EQ(probe->opened, 1);
    // A "playerId" among the arguments is plain data: it comes back in "args" and does not change
    // the caller.
    BackendResult<Json> answer = Call("probe", "whoami", Json{{"playerId", "someone else"}});
    ASSERT_TRUE(answer.ok()) << answer.error().message;
    EXPECT_EQ(answer.value()["caller"], backend->PlayerId());
    EXPECT_EQ(answer.value()["args"], (Json{{"playerId", "someone else"}}));

    // Null arguments reach the function as an empty object, so a function need not handle null.
    BackendResult<Json> noArgs = Call("probe", "whoami", nullptr);
    ASSERT_TRUE(noArgs.ok());
    EXPECT_EQ(noArgs.value()["args"], Json::object());
}

TEST_F(LocalBackendFunctionsTest, BadRequestsAreRejectedAndBrokenFunctionsAreServiceErrors) {
    struct Case {
        const char* module;
        const char* function;
        Json args;
        BackendErrorKind kind;
        const char* mentions;
    };
    // Unknown names, arguments that are not an object and a NotFound error count as the request's
    // fault and give Rejected. An error without a kind and an exception give ServiceError. The
    // last column is text the message must contain, so the cause is not lost on the way.
    const Case cases[] = {
        {"nope", "whoami", Json::object(), BackendErrorKind::Rejected, "nope"},
        {"probe", "nope", Json::object(), BackendErrorKind::Rejected, "nope"},
        {"probe", "whoami", Json::array({1, 2}), BackendErrorKind::Rejected, "array"},
        {"probe", "write_then_refuse", Json::object(), BackendErrorKind::Rejected, "no such"},
        {"probe", "broken", Json::object(), BackendErrorKind::ServiceError, "disk"},
        {"probe", "throws", Json::object(), BackendErrorKind::ServiceError, "boom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.module) + "/" + c.function);
        BackendResult<Json> answer = Call(c.module, c.function, c.args);
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error().kind, c.kind) << answer.error().message;
        EXPECT_NE(answer.error().message.find(c.mentions), std::string::npos)
            << answer.error().message;
    }
    // The refused function's write was undone with it.
    BackendResult<std::map<std::string, std::string>> scratch =
        Await(backend->LoadAsync({"scratch"}));
    // The load itself must succeed, so that the empty map below means the key is absent.
    ASSERT_TRUE(scratch.ok());
    EXPECT_TRUE(scratch.value().empty());
}

TEST_F(LocalBackendFunctionsTest, ModulesHearOfDirectClientWrites) {
    ASSERT_TRUE(Await(backend->SaveAsync({{"a", "1"}, {"b", "2"}})).ok());
    ASSERT_TRUE(Await(backend->DeleteAsync("a")).ok());
    // A save of two keys is one notification with both keys, not two; the delete adds a second one
    // with its single key.
    EXPECT_EQ(probe->changedKeys, (std::vector<std::vector<std::string>>{{"a", "b"}, {"a"}}));
}

TEST_F(LocalBackendFunctionsTest, AModuleNameIsHostedOnce) {
    // SetUp already added a module named "probe", so this one is refused and the list stays at
    // one.
    EXPECT_FALSE(backend->AddModule(std::make_unique<ProbeModule>()));
    EXPECT_EQ(backend->modules().modules().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
