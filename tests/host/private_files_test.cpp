// The program's folders are the owner's alone: 0700 folders and 0600 files on Linux, and on
// Windows a protected DACL for the current user and SYSTEM, read back here with the Win32
// calls, that what is made inside inherits. Wine (where these run here) keeps the DACL of a
// folder made with one, but neither the protection from the parent's, nor inheritance, nor a
// DACL set on a folder that exists: those checks are Windows' own.

#include "app/private_files.h"

#include "temp_data_home.h"

#ifdef _WIN32
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#else
#include <sys/stat.h>
#endif

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "under_wine.h"

namespace zumi::testing {
namespace {

class PrivateFilesTest : public TempDataHomeTest {};

#ifdef _WIN32

// One access control entry copied out as plain values, so it stays usable after daclOf frees the
// descriptor it was read from.
struct Entry {
    std::string sid;
    DWORD mask;
    BYTE flags;
    BYTE type;
};
// The defaults stand for a DACL that could not be read: not protected and without entries, which
// can't pass expectOwnersOnly, since that wants two SIDs.
struct Dacl {
    bool isProtected = false;
    std::vector<Entry> entries;
};

// The text is allocated by the Win32 call and belongs to the caller, so it is copied and then
// released with LocalFree. A SID that can't be converted gives "?", which equals no real SID and
// so fails the comparison instead of vanishing.
std::string sidText(PSID sid) {
    char* text = nullptr;
    if (!ConvertSidToStringSidA(sid, &text)) return "?";
    std::string out(text);
    LocalFree(text);
    return out;
}

// Reads the DACL back from the disk, independently of the code under test. `dacl` points inside
// `descriptor`: only the descriptor is freed, and only after every entry has been copied.
Dacl daclOf(const fs::path& path) {
    Dacl read;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const DWORD error = GetNamedSecurityInfoW(path.wstring().c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                              nullptr, &dacl, nullptr, &descriptor);
    // An EXPECT with an explicit return, because the ASSERT macros only work in functions that
    // return void.
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_SUCCESS)) << path;
    if (error != ERROR_SUCCESS) return read;
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &control, &revision);
    read.isProtected = (control & SE_DACL_PROTECTED) != 0;
    // A null DACL, which in Windows means access for everyone, leaves the list empty here and so
    // fails the comparison of SIDs.
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(dacl, i, &ace)) continue;
        // The entry is read as an allowing one whatever its type. The type is copied along, and
        // expectOwnersOnly fails on any other.
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
        read.entries.push_back({sidText(const_cast<DWORD*>(&allowed->SidStart)), allowed->Mask, allowed->Header.AceFlags,
                                allowed->Header.AceType});
    }
    LocalFree(descriptor);
    return read;
}

// The first GetTokenInformation call has no buffer and only yields the size needed; the second
// fills it. The SID lies within that buffer, so it is turned into text before the buffer goes.
std::string currentUser() {
    HANDLE token = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    return sidText(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid);
}

constexpr char kSystem[] = "S-1-5-18";

// Only the current user and SYSTEM, with full access; `inherited` for what lies inside.
void expectOwnersOnly(const fs::path& path, bool inherited) {
    SCOPED_TRACE(path.string());
    // Inheritance can't be checked under Wine, so nothing is read for inner paths there; the
    // folder's own entries still are.
    if (inherited && underWine()) return;
    const Dacl dacl = daclOf(path);
    if (!inherited && !underWine()) {
        EXPECT_TRUE(dacl.isProtected) << "the profile's permissions are not inherited";
    }
    std::vector<std::string> sids;
    for (const Entry& e : dacl.entries) {
        EXPECT_EQ(e.type, ACCESS_ALLOWED_ACE_TYPE);
        // Every bit of full access must be present; bits beyond it are masked away and don't fail
        // the check.
        EXPECT_EQ(e.mask & FILE_ALL_ACCESS, static_cast<DWORD>(FILE_ALL_ACCESS)) << e.sid;
        EXPECT_EQ((e.flags & INHERITED_ACE) != 0, inherited) << e.sid;
        if (!inherited) {
            // Files take the entry through the object flag and folders through the container flag,
            // so both must be set.
            EXPECT_EQ(e.flags & (OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE), OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE)
                << e.sid << ": what is made inside inherits it";
        }
        sids.push_back(e.sid);
    }
    std::sort(sids.begin(), sids.end());
    // Several entries may name the same account, and their order doesn't matter: the check is on
    // the set of accounts.
    sids.erase(std::unique(sids.begin(), sids.end()), sids.end());
    std::vector<std::string> wanted{currentUser(), kSystem};
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(sids, wanted);
}

TEST_F(PrivateFilesTest, ADataFolderIsMadeWithADaclForTheUserAndSystemOnly) {
    const fs::path data = scratch() / "datos" / "com.zumi.varazivede";
    const Status made = makePrivateFolder(data);
    ASSERT_TRUE(made) << made.error();
    expectOwnersOnly(data, false);
    // The records, the backups, the browser's profile: all inherit it.
    fs::create_directories(data / "copias");
    // The unnamed stream closes at the end of the statement, so the file is complete before its
    // DACL is read.
    std::ofstream(data / "copias" / "copia.json") << "{}";
    std::ofstream(data / "registros.sqlite3") << "x";
    expectOwnersOnly(data / "copias", true);
    expectOwnersOnly(data / "copias" / "copia.json", true);
    expectOwnersOnly(data / "registros.sqlite3", true);
    EXPECT_TRUE(makePrivateFolder(data)) << "made again, it stays as it is";
    expectOwnersOnly(data, false);
}

TEST_F(PrivateFilesTest, AFolderOfAnEarlierVersionIsMadePrivateWithWhatIsInside) {
    if (underWine()) GTEST_SKIP() << "Wine keeps no DACL set on a folder that exists";
    const fs::path data = scratch() / "antigua";
    // Made with the plain library call, and filled before makeTreePrivate runs, so the permissions
    // of things that already exist have to change.
    fs::create_directories(data / "copias");
    std::ofstream(data / "copias" / "copia.json") << "{}";
    // Guards the test itself: if the folder were protected from the start, the checks after
    // makeTreePrivate would prove nothing.
    EXPECT_FALSE(daclOf(data).isProtected) << "inherits the temporary folder's permissions at first";
    makeTreePrivate(data);
    expectOwnersOnly(data, false);
    expectOwnersOnly(data / "copias", true);
    expectOwnersOnly(data / "copias" / "copia.json", true);
}

TEST_F(PrivateFilesTest, WhatIsNoFolderIsNotMadePrivate) {
    std::ofstream(scratch() / "archivo") << "x";
    EXPECT_FALSE(makePrivateFolder(scratch() / "archivo"));
}

#else

// Uses lstat, so a link would be described itself and not its target. The mask drops the file type
// but keeps the setuid, setgid and sticky bits, so an exact 0700 also means none of those is set.
mode_t modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST_F(PrivateFilesTest, ADataFolderIsMadeForItsOwnerOnly) {
    const fs::path data = scratch() / "datos" / "com.zumi.varazivede";
    ASSERT_TRUE(makePrivateFolder(data));
    EXPECT_EQ(modeOf(data), 0700u);
    // Opened to 0777, so the second call has to tighten a folder that exists, not just make one.
    fs::permissions(data, fs::perms::all);
    ASSERT_TRUE(makePrivateFolder(data)) << "an open folder of an earlier version";
    EXPECT_EQ(modeOf(data), 0700u);

    std::ofstream(scratch() / "archivo") << "x";
    EXPECT_FALSE(makePrivateFolder(scratch() / "archivo"));
    // The target is already 0700, so a refusal can only come from the path being a link.
    fs::create_directory_symlink(data, scratch() / "enlace");
    EXPECT_FALSE(makePrivateFolder(scratch() / "enlace")) << "a link is not the folder";
}

TEST_F(PrivateFilesTest, ATreeLeftOpenIsClosedWithoutFollowingLinks) {
    const fs::path data = scratch() / "datos";
    const fs::path outside = scratch() / "fuera";
    fs::create_directories(data / "copias");
    fs::create_directories(outside);
    std::ofstream(data / "copias" / "copia.json") << "{}";
    fs::create_directory_symlink(outside, data / "enlace");
    // `outside` is opened as well: had the link been followed, its mode would no longer be 0777.
    // The file starts with execute bits, which must go too, while folders keep the owner's, needed
    // to enter them.
    for (const fs::path& p : {data, data / "copias", data / "copias" / "copia.json", outside})
        fs::permissions(p, fs::perms::all);
    makeTreePrivate(data);
    EXPECT_EQ(modeOf(data), 0700u);
    EXPECT_EQ(modeOf(data / "copias"), 0700u);
    EXPECT_EQ(modeOf(data / "copias" / "copia.json"), 0600u);
    EXPECT_EQ(modeOf(outside), 0777u) << "what a link points to is left alone";
}

#endif

}  // namespace
}  // namespace zumi::testing
