/*
 * Checks where the app's folders land, from the environment or under one given root. Environment
 * variables belong to the whole process, so each change is undone when its scope ends.
 */
#include "app/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zumi {
namespace {

// Sets (or unsets, with nullptr) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was not set before is removed again, not left empty.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Paths, FollowTheXdgVariablesWhenAbsolute) {
    ScopedEnv home("HOME", "/home/tienda");
    struct Case {
        const char* xdgData;
        const char* dataHome;
    };
    // Unset, empty and relative values all fall back to .local/share under HOME.
    const Case cases[] = {
        {"/datos", "/datos"},
        {nullptr, "/home/tienda/.local/share"},
        {"", "/home/tienda/.local/share"},
        {"relativo/datos", "/home/tienda/.local/share"},
    };
    for (const auto& c : cases) {
        ScopedEnv data("XDG_DATA_HOME", c.xdgData);
        // Unset so that the cache folder is worked out from HOME, whatever the machine running the
        // test has set.
        ScopedEnv cache("XDG_CACHE_HOME", nullptr);
        const auto folders = standardFolders();
        ASSERT_TRUE(folders);
        EXPECT_EQ(folders->dataHome, c.dataHome);
        EXPECT_EQ(folders->appData, std::string(c.dataHome) + "/com.zumi.varazivede");
        EXPECT_EQ(folders->webCache, "/home/tienda/.cache/com.zumi.varazivede");
    }
}

TEST(Paths, TestFoldersAllLiveUnderOneRoot) {
    const auto f = foldersUnder("/tmp/prueba");
    for (const auto& p : {f.dataHome, f.appData, f.webProfile, f.webCache, f.instanceLock})
        EXPECT_TRUE(p.string().starts_with("/tmp/prueba/")) << p;
    EXPECT_EQ(f.appData, "/tmp/prueba/data/com.zumi.varazivede");
}

}  // namespace
}  // namespace zumi
