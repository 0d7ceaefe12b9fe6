/*
 * Checks that one start holds a profile's lock, that a later start is turned away but leaves a
 * request on the first one's socket, and that the first can take it. The fixture points
 * XDG_RUNTIME_DIR at a scratch folder, since the socket's place depends on that variable as well
 * as on the lock's path. The socket tests take the profile, make a second start or a raw client,
 * wait on requestSocket() with readable(), then look at what takeRequest() answers. A profile
 * stays held while its unique_ptr lives, so dropping the pointer is how a test frees it.
 */
#include "app/single_instance.h"

#include "temp_data_home.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <future>

#include <gtest/gtest.h>

namespace zumi {
namespace {

using testing::TempDataHomeTest;
// What a start finds, as the test reads it.
enum class Outcome { Primary, AlreadyRunning, Failed };
namespace fs = std::filesystem;

// Only a guard against hanging the suite; nothing here is expected to take long.
constexpr int kHangGuardMs = 10000;

// A timeout of 0 asks about this instant only, which is how the tests show that nothing is left
// waiting. A hang-up or an error on fd also counts as ready, because poll reports those unasked; a
// failed poll gives -1 and reads as not ready.
bool readable(int fd, int timeoutMs) {
    pollfd waiting{fd, POLLIN, 0};
    return ::poll(&waiting, 1, timeoutMs) == 1;
}

// A connection to the socket at path; -1 when it cannot be made.
int connectTo(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address was zeroed and one byte is held back, so the path stays terminated. A path that
    // does not fit is cut short, so this helper suits only sockets with short paths.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class SingleInstanceTest : public TempDataHomeTest {
protected:
    // The base goes first, because runtimeFolder() lies under its scratch folder. The caller's
    // XDG_RUNTIME_DIR is saved before it is replaced; if it was unset, savedRuntime_ stays empty
    // and TearDown unsets it again.
    void SetUp() override {
        TempDataHomeTest::SetUp();
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) savedRuntime_ = runtime;
        fs::create_directories(runtimeFolder());
        fs::permissions(runtimeFolder(), fs::perms::owner_all);
        setRuntimeFolder(runtimeFolder().string());
    }
    void TearDown() override {
        setRuntimeFolder(savedRuntime_);
        TempDataHomeTest::TearDown();
    }

    // An empty optional removes the variable, which is not the same as setting it to an empty
    // string.
    static void setRuntimeFolder(const std::optional<std::string>& value) {
        if (value) ::setenv("XDG_RUNTIME_DIR", value->c_str(), 1);
        else ::unsetenv("XDG_RUNTIME_DIR");
    }

    fs::path runtimeFolder() const { return scratch() / "run"; }
    fs::path lockFile() const { return scratch() / "perfil" / "instancia.lock"; }

    // Unfolds the two layers acquire() answers with: an error is Failed, a success holding a
    // pointer is Primary, and a success holding null is AlreadyRunning. The returned pointer is
    // null in the last case and on failure alike, so callers must read outcome to tell them apart.
    // It is worked out before the move empties the result.
    static std::unique_ptr<SingleInstance> acquireAt(const fs::path& lock, Outcome& outcome) {
        Result<std::unique_ptr<SingleInstance>> acquired = SingleInstance::acquire(lock);
        outcome = !acquired ? Outcome::Failed : *acquired ? Outcome::Primary : Outcome::AlreadyRunning;
        return acquired ? std::move(*acquired) : nullptr;
    }
    std::unique_ptr<SingleInstance> acquire(Outcome& outcome) { return acquireAt(lockFile(), outcome); }

    // Starts the program again on the profile, as a second start does.
    static void startAgain(const fs::path& lock) {
        Outcome second{};
        EXPECT_EQ(acquireAt(lock, second), nullptr);
        EXPECT_EQ(second, Outcome::AlreadyRunning);
    }

    // takeRequest, failing instead of hanging when it waits for a client.
    static bool takeRequestWithoutWaiting(SingleInstance& instance) {
        // launch::async forces a thread of its own. A deferred task would not start until get(),
        // and wait_for would then report deferred instead of a timeout.
        auto taking = std::async(std::launch::async, [&instance] { return instance.takeRequest(); });
        if (taking.wait_for(std::chrono::milliseconds(kHangGuardMs)) == std::future_status::timeout)
            ADD_FAILURE() << "takeRequest waited for a client";
        return taking.get();
    }

private:
    std::optional<std::string> savedRuntime_;
};

// Both starts happen in this one process, so the lock has to refuse a second holder even within
// the same process.
TEST_F(SingleInstanceTest, FirstStartHoldsTheProfileAndASecondIsRefused) {
    Outcome first{}, second{};
    auto primary = acquire(first);
    ASSERT_EQ(first, Outcome::Primary);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(acquire(second), nullptr);
    EXPECT_EQ(second, Outcome::AlreadyRunning);
}

TEST_F(SingleInstanceTest, TheProfileIsFreeAgainOnceTheFirstEnds) {
    Outcome outcome{};
    // The instance is destroyed at once, so the next acquire meets a profile that was held and
    // then let go.
    acquire(outcome).reset();
    EXPECT_NE(acquire(outcome), nullptr);
    EXPECT_EQ(outcome, Outcome::Primary);
}

TEST_F(SingleInstanceTest, AnUnusableFolderIsAFailureNotASecondInstance) {
    // A plain file takes the name of the lock's parent folder, so the lock cannot be made there.
    // The temporary stream closes at the end of the statement, before acquire runs.
    std::ofstream(scratch() / "perfil") << "not a folder";
    const Result<std::unique_ptr<SingleInstance>> acquired = SingleInstance::acquire(lockFile());
    ASSERT_FALSE(acquired);
    EXPECT_FALSE(acquired.error().empty());
}

// The socket lies in a folder that only this user may enter, and a second start finds it.
TEST_F(SingleInstanceTest, ASecondStartReachesTheFirstThroughAPrivateSocket) {
    // One row of the table: runtime() prepares folders under the row's own root and returns the
    // value for XDG_RUNTIME_DIR, or nothing to leave it unset; expectedFolder() names where the
    // socket must then be.
    struct Placement {
        const char* label;
        std::function<std::optional<std::string>(const fs::path& root)> runtime;  // XDG_RUNTIME_DIR
        fs::path lockUnderRoot;
        std::function<fs::path(const fs::path& root)> expectedFolder;
    };
    const fs::path lock = fs::path("perfil") / "instancia.lock";
    const auto inRuntime = [](const fs::path& root) { return root / "run" / "com.zumi.varazivede"; };
    const auto besideLock = [](const fs::path& root) { return root / "perfil" / "instancia-socket"; };
    const auto privateRuntime = [](const fs::path& root) -> std::optional<std::string> {
        fs::create_directories(root / "run");
        fs::permissions(root / "run", fs::perms::owner_all);
        return (root / "run").string();
    };
    // The part under the root alone is 60 + 1 + 60 + 1 + 16 = 138 characters up to the socket's
    // folder, more than the 108 bytes Linux gives sun_path. The second start must still get
    // through.
    const fs::path deepLock = fs::path(std::string(60, 'a')) / std::string(60, 'b') / "instancia.lock";
    // The order of the rows matters: each runs under a root named by its index, and the link row
    // is number 3, which the last check of this test relies on.
    const Placement placements[] = {
        {"runtime folder", privateRuntime, lock, inRuntime},
        {"no runtime folder", [](const fs::path&) { return std::nullopt; }, lock, besideLock},
        {"relative runtime folder", [](const fs::path&) { return std::string("run"); }, lock, besideLock},
        {"runtime entry is a link to another folder",
         [&](const fs::path& root) {
             // The link's target is a private folder of the same user, so only the fact that it is
             // reached through a link can rule it out.
             fs::create_directories(root / "otra");
             fs::permissions(root / "otra", fs::perms::owner_all);
             const auto runtime = privateRuntime(root);
             fs::create_directory_symlink(root / "otra", inRuntime(root));
             return runtime;
         },
         lock, besideLock},
        {"runtime entry open to everyone",
         [&](const fs::path& root) {
             const auto runtime = privateRuntime(root);
             fs::create_directories(inRuntime(root));
             // This entry starts as 0777 yet is still the expected folder, so the 0700 check below
             // passes only if acquire tightens it.
             fs::permissions(inRuntime(root), fs::perms::all);
             return runtime;
         },
         lock, inRuntime},
        {"path longer than a socket address", [](const fs::path&) { return std::nullopt; }, deepLock,
         [&](const fs::path& root) { return root / deepLock.parent_path() / "instancia-socket"; }},
    };
    int index = 0;
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.label);
        const fs::path root = scratch() / std::to_string(index++);
        fs::create_directories(root);
        setRuntimeFolder(placement.runtime(root));
        const fs::path lockPath = root / placement.lockUnderRoot;

        Outcome outcome{};
        auto primary = acquireAt(lockPath, outcome);
        ASSERT_EQ(outcome, Outcome::Primary);
        ASSERT_GE(primary->requestSocket(), 0);
        const fs::path folder = placement.expectedFolder(root);
        EXPECT_EQ(primary->socketPath().parent_path(), folder);

        struct stat status {};
        // lstat does not follow links, so a link in the folder's place would fail the directory
        // check instead of being judged by its target.
        ASSERT_EQ(::lstat(folder.c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_uid, ::getuid());
        // The 07777 mask takes in the set-id and sticky bits too, so the mode must be exactly
        // 0700.
        EXPECT_EQ(status.st_mode & 07777, 0700u);
        ASSERT_EQ(::lstat(primary->socketPath().c_str(), &status), 0);
        EXPECT_TRUE(S_ISSOCK(status.st_mode));
        EXPECT_EQ(status.st_mode & 077, 0u);

        startAgain(lockPath);
        ASSERT_TRUE(readable(primary->requestSocket(), kHangGuardMs));
        EXPECT_TRUE(takeRequestWithoutWaiting(*primary));
        EXPECT_FALSE(readable(primary->requestSocket(), 0)) << "nothing is left waiting";
    }
    EXPECT_TRUE(fs::is_empty(scratch() / "3" / "otra")) << "a link's target is never used";
}

TEST_F(SingleInstanceTest, TwoProfilesNeverTalkToEachOther) {
    Outcome outcome{};
    const fs::path otherLock = scratch() / "otro-perfil" / "instancia.lock";
    auto first = acquire(outcome);
    auto other = acquireAt(otherLock, outcome);
    ASSERT_EQ(outcome, Outcome::Primary);
    EXPECT_NE(first->socketPath(), other->socketPath());

    // The request goes to the second profile alone: its holder hears it, and the first holder's
    // takeRequest() comes back false without waiting.
    startAgain(otherLock);
    ASSERT_TRUE(readable(other->requestSocket(), kHangGuardMs));
    EXPECT_TRUE(takeRequestWithoutWaiting(*other));
    EXPECT_FALSE(takeRequestWithoutWaiting(*first));
}

// A connection that has sent nothing wakes the watch once. takeRequest() must then answer false
// and leave requestSocket() quiet, or an event loop watching it would spin. The connection is
// still kept, for it may speak later.
TEST_F(SingleInstanceTest, ASilentClientNeitherBlocksNorHidesOtherRequests) {
    Outcome outcome{};
    auto primary = acquire(outcome);
    const int silent = connectTo(primary->socketPath());
    ASSERT_GE(silent, 0);
    ASSERT_TRUE(readable(primary->requestSocket(), kHangGuardMs));
    EXPECT_FALSE(takeRequestWithoutWaiting(*primary));
    EXPECT_FALSE(readable(primary->requestSocket(), 0)) << "a silent client does not keep the watch busy";

    startAgain(lockFile());
    ASSERT_TRUE(readable(primary->requestSocket(), kHangGuardMs));
    EXPECT_TRUE(takeRequestWithoutWaiting(*primary));

    // The silent client speaks at last: its request is still heard.
    ASSERT_EQ(::write(silent, "present\n", 8), 8);
    // No new connection is made here, so requestSocket() has to report data on clients already
    // taken in, not just new arrivals.
    ASSERT_TRUE(readable(primary->requestSocket(), kHangGuardMs));
    EXPECT_TRUE(takeRequestWithoutWaiting(*primary));
    ::close(silent);
}

TEST_F(SingleInstanceTest, ASocketLeftByACrashIsReplacedByTheNextFirstStart) {
    Outcome outcome{};
    // The temporary instance ends with this statement and frees the profile; only the path is
    // kept.
    const fs::path path = acquire(outcome)->socketPath();
    // What a crashed run leaves: a socket file that nobody listens on.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // bind creates the socket file and fails if the name is taken, so this also shows that an
    // orderly end removed its own. Closing the descriptor leaves the file behind.
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);

    auto primary = acquire(outcome);
    ASSERT_EQ(outcome, Outcome::Primary);
    EXPECT_EQ(primary->socketPath(), path);
    startAgain(lockFile());
    ASSERT_TRUE(readable(primary->requestSocket(), kHangGuardMs));
    EXPECT_TRUE(takeRequestWithoutWaiting(*primary));
}

TEST(SingleInstancePeers, OnlyThisUsersOwnProcessesAreHeard) {
    EXPECT_TRUE(acceptsPeer(::getuid()));
    EXPECT_FALSE(acceptsPeer(::getuid() + 1));
    // Root gets no exception: uid 0 is accepted only when the tests themselves run as root.
    EXPECT_EQ(acceptsPeer(0), ::getuid() == 0);
}

// Another user cannot reach the socket, and even with the folder opened up to everyone,
// what another user sends is dropped. Needs root, to act as another user.
TEST_F(SingleInstanceTest, AnotherUsersRequestIsNeverHeard) {
    if (::getuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
    constexpr uid_t kNobody = 65534;
    struct Case {
        const char* label;
        bool openedUp;
    };
    for (const Case c : {Case{"folder as made", false}, Case{"folder opened up to everyone", true}}) {
        SCOPED_TRACE(c.label);
        Outcome outcome{};
        auto primary = acquire(outcome);
        ASSERT_NE(primary, nullptr);
        if (c.openedUp) {
            // Connecting needs search permission on each folder along the path and write
            // permission on the socket, so the scratch folder, the runtime folder and the socket's
            // folder are all opened. That leaves the check on the peer's user as the thing that
            // must refuse the request.
            for (const fs::path& folder : {scratch(), runtimeFolder(), primary->socketPath().parent_path()})
                fs::permissions(folder, fs::perms::all);
            fs::permissions(primary->socketPath(), fs::perms::all);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group is dropped first, because once the user is no longer root the process may
            // not change its group. Exit code 2 means the switch failed, 3 that the write fell
            // short. _exit keeps the child from running the parent's test cleanup.
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
            const int fd = connectTo(primary->socketPath());
            if (fd < 0) ::_exit(1);
            const bool sent = ::write(fd, "present\n", 8) == 8;
            ::close(fd);
            ::_exit(sent ? 0 : 3);
        }
        int status = 0;
        // Waiting for the child first means its bytes were sent and its end closed before the
        // parent looks, so the checks below do not race with it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.openedUp ? 0 : 1) << "0: connected and sent, 1: could not connect";
        if (c.openedUp) {
            ASSERT_TRUE(readable(primary->requestSocket(), kHangGuardMs));
        }
        EXPECT_FALSE(takeRequestWithoutWaiting(*primary));
        EXPECT_FALSE(readable(primary->requestSocket(), 0)) << "the connection was dropped";
    }
}

}  // namespace
}  // namespace zumi
