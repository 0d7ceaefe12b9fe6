#include "app/single_instance.h"

#include "temp_data_home.h"

#include <gtest/gtest.h>
#include <poll.h>

namespace zumi {
namespace {

using testing::TempDataHomeTest;
using Outcome = SingleInstance::Outcome;

class SingleInstanceTest : public TempDataHomeTest {
protected:
    std::unique_ptr<SingleInstance> acquire(Outcome& outcome) {
        std::string error;
        return SingleInstance::acquire(scratch() / "perfil" / "instancia.lock", outcome, error);
    }
};

TEST_F(SingleInstanceTest, FirstStartHoldsTheProfileAndASecondIsRefused) {
    Outcome first{}, second{};
    auto primary = acquire(first);
    ASSERT_EQ(first, Outcome::Primary);
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(acquire(second), nullptr);
    EXPECT_EQ(second, Outcome::AlreadyRunning);
}

TEST_F(SingleInstanceTest, ASecondStartAsksTheFirstToShowItself) {
    Outcome outcome{};
    auto primary = acquire(outcome);
    ASSERT_GE(primary->requestSocket(), 0);
    Outcome second{};
    acquire(second);
    pollfd waiting{primary->requestSocket(), POLLIN, 0};
    ASSERT_EQ(poll(&waiting, 1, 2000), 1);
    EXPECT_TRUE(primary->takeRequest());
}

TEST_F(SingleInstanceTest, TheProfileIsFreeAgainOnceTheFirstEnds) {
    Outcome outcome{};
    acquire(outcome).reset();
    EXPECT_NE(acquire(outcome), nullptr);
    EXPECT_EQ(outcome, Outcome::Primary);
}

TEST_F(SingleInstanceTest, AnUnusableFolderIsAFailureNotASecondInstance) {
    std::ofstream(scratch() / "perfil") << "not a folder";
    Outcome outcome{};
    std::string error;
    EXPECT_EQ(SingleInstance::acquire(scratch() / "perfil" / "instancia.lock", outcome, error), nullptr);
    EXPECT_EQ(outcome, Outcome::Failed);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace zumi
