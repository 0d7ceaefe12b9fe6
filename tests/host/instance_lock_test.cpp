// One program per data folder: the lock file in it, held until its holder lets go, on Linux
// and (run under Wine) on Windows alike.

#include "app/instance_lock.h"

#include "temp_data_home.h"

#include <fstream>

#include <gtest/gtest.h>

namespace zumi::testing {
namespace {

class InstanceLockTest : public TempDataHomeTest {
protected:
    fs::path lockFile() const { return scratch() / "datos" / "instancia.lock"; }
};

TEST_F(InstanceLockTest, TheFirstHoldsItAndASecondFindsItHeldUntilTheFirstLetsGo) {
    auto first = InstanceLock::acquire(lockFile());
    ASSERT_TRUE(first) << first.error();
    ASSERT_NE(*first, nullptr);
    EXPECT_TRUE(fs::is_regular_file(lockFile())) << "the folder is made, and the file in it";

    for (int again = 0; again < 2; ++again) {
        auto second = InstanceLock::acquire(lockFile());
        ASSERT_TRUE(second) << second.error();
        EXPECT_EQ(*second, nullptr) << "a second start while the first runs";
    }

    first->reset();
    auto third = InstanceLock::acquire(lockFile());
    ASSERT_TRUE(third) << third.error();
    EXPECT_NE(*third, nullptr) << "free again once the first let go";
}

TEST_F(InstanceLockTest, ADataFolderThatCannotBeIsAFailureNotASecondStart) {
    std::ofstream(scratch() / "datos") << "no es una carpeta";
    const auto acquired = InstanceLock::acquire(lockFile());
    ASSERT_FALSE(acquired);
    EXPECT_FALSE(acquired.error().empty());
}

}  // namespace
}  // namespace zumi::testing
