/*
 * Checks initialization, sign-in and the lifetime of the player id in the local backend. Each call
 * returns a pending task, and the fixture's Await runs frames until it is done, so state can be
 * examined before and after the answer. The state goes from Uninitialized through Initializing to
 * Initialized and drops back on failure. Signing in needs a finished initialization first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/backend/local/local_backend_fixture.h"

namespace engine::testing {
namespace {

using LocalBackendAccountsTest = LocalBackendFixture;

TEST_F(LocalBackendAccountsTest, InitializationGoesThroughInitializingOnce) {
    EXPECT_EQ(backend->State(), BackendState::Uninitialized);
    BackendTask<void> first = backend->InitializeAsync();
    EXPECT_EQ(backend->State(), BackendState::Initializing);
    BackendTask<void> second = backend->InitializeAsync();
    EXPECT_FALSE(second.IsDone());

    BackendResult<void> result = Await(first);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(second.IsDone());  // the same pending initialization
    EXPECT_EQ(backend->State(), BackendState::Initialized);
    EXPECT_TRUE(std::filesystem::exists(folder / kLocalBackendFileName));

    // Initializing once more succeeds, and still not inside the call, because Await reports a
    // failure for a task that is done on return.
    EXPECT_TRUE(Await(backend->InitializeAsync()).ok());
}

TEST_F(LocalBackendAccountsTest, FailedInitializationReturnsToUninitializedAndCanBeRetried) {
    // The database's folder cannot be made where a plain file stands.
    WriteFileBytes(folder / "blocked", "not a folder");
    // This second backend shares the runtime but has its own path, which runs through the plain
    // file "blocked". The error therefore comes from the disk, while the one below is scripted.
    LocalBackend blocked(runtime, {folder / "blocked" / kLocalBackendFileName, 0});
    BackendResult<void> failed = Await(blocked.InitializeAsync());
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, BackendErrorKind::ServiceError);
    EXPECT_NE(failed.error().message.find("blocked"), std::string::npos);
    EXPECT_EQ(blocked.State(), BackendState::Uninitialized);

    // The scripted failure is used up by one attempt, so the retry after it reaches the database
    // and succeeds.
    backend->Faults().FailNext(BackendOperation::Initialize, BackendErrorKind::NetworkError);
    EXPECT_TRUE(Await(backend->InitializeAsync()).Failed(BackendErrorKind::NetworkError));
    EXPECT_EQ(backend->State(), BackendState::Uninitialized);
    EXPECT_TRUE(Await(backend->InitializeAsync()).ok());
    EXPECT_EQ(backend->State(), BackendState::Initialized);
}

TEST_F(LocalBackendAccountsTest, SignInBeforeInitializationFails) {
    BackendResult<std::string> result = Await(backend->SignInAnonymouslyAsync());
    EXPECT_TRUE(result.Failed(BackendErrorKind::NotInitialized));
    EXPECT_FALSE(backend->IsSignedIn());
}

TEST_F(LocalBackendAccountsTest, SignedInStateAndNotificationsFollowTheAnswer) {
    ASSERT_TRUE(Await(backend->InitializeAsync()).ok());
    std::vector<std::string> events;
    Subscription in = Subscription::Attach(
        backend->onSignedIn, [&](const std::string& id) { events.push_back("in " + id); });
    Subscription out = Subscription::Attach(backend->onSignedOut, [&] { events.push_back("out"); });

    BackendTask<std::string> signIn = backend->SignInAnonymouslyAsync();
    EXPECT_FALSE(backend->IsSignedIn());  // not before the answer arrives
    BackendResult<std::string> result = Await(signIn);
    ASSERT_TRUE(result.ok());
    const std::string id = result.value();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_TRUE(backend->IsSignedIn());
    EXPECT_EQ(backend->PlayerId(), id);

    // Signing in again answers with the same player and raises nothing new.
    EXPECT_EQ(Await(backend->SignInAnonymouslyAsync()).value(), id);
    backend->SignOut();
    // The second sign-out finds nobody signed in and must raise no event; the list at the end
    // holds a single "out".
    backend->SignOut();
    EXPECT_FALSE(backend->IsSignedIn());
    EXPECT_TRUE(backend->PlayerId().empty());
    // The device keeps its player across a sign-out.
    EXPECT_EQ(Await(backend->SignInAnonymouslyAsync()).value(), id);
    // Three sign-ins and two sign-outs leave three events, because the repeated sign-in and the
    // repeated sign-out changed nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"in " + id, "out", "in " + id}));
}

TEST_F(LocalBackendAccountsTest, PlayerIdPersistsAcrossLaunchesOnTheSameFile) {
    InitializeAndSignIn();
    // Copied before the reset below destroys the backend that holds it.
    const std::string first = backend->PlayerId();
    // The first backend is gone before the next one opens the same database file, as it would be
    // between two launches.
    backend.reset();

    std::unique_ptr<LocalBackend> relaunched = MakeBackend();
    InitializeAndSignIn(*relaunched);
    EXPECT_EQ(relaunched->PlayerId(), first);

    // Another data folder is another device.
    TempFolder elsewhere;
    // Same runtime, different folder: the new id shows that the player belongs to the database
    // file and not to the process.
    LocalBackend other(runtime, {elsewhere / kLocalBackendFileName, 0});
    InitializeAndSignIn(other);
    EXPECT_NE(other.PlayerId(), first);
}

}  // namespace
}  // namespace engine::testing
