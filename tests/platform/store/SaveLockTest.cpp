// One process per save: a second run is refused and told who has the save, and a holder that is
// killed leaves the save free at once.

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

#include "platform/store/SaveLock.h"
#include "tests/platform/store/ReportingChild.h"
#include "tests/support/TempFolder.h"

namespace hf {
namespace {

TEST(SaveLock, ASecondHolderIsRefusedAndToldWhoHasTheSave) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    std::optional<SaveLock> first = SaveLock::Acquire(path);
    ASSERT_EQ(first->state(), SaveLock::State::Held);

    const SaveLock second = SaveLock::Acquire(path);
    EXPECT_EQ(second.state(), SaveLock::State::HeldElsewhere);
    EXPECT_EQ(second.holderPid(), static_cast<long>(getpid()));
    EXPECT_EQ(SaveLock::Acquire(folder.File("other.db")).state(), SaveLock::State::Held)
        << "each save has its own lock";

    // Whatever the file says, the lock itself decides; an unreadable id is reported as unknown.
    test::WriteBytes(path + ".lock", "not a number");
    const SaveLock tampered = SaveLock::Acquire(path);
    EXPECT_EQ(tampered.state(), SaveLock::State::HeldElsewhere);
    EXPECT_EQ(tampered.holderPid(), 0);

    first.reset();
    EXPECT_EQ(SaveLock::Acquire(path).state(), SaveLock::State::Held);
}

TEST(SaveLock, AKilledHolderLeavesTheSaveFree) {
    test::TempFolder folder;
    const std::string path = folder.File("holdfire.db");
    const test::ReportingChild child = test::ForkReporting([&](int reports) {
        const SaveLock lock = SaveLock::Acquire(path);
        const char held = lock.state() == SaveLock::State::Held ? 'y' : 'n';
        if (write(reports, &held, 1) != 1) _exit(3);
        for (;;) pause();
    });
    ASSERT_GE(child.pid, 0);
    char held = 0;
    ASSERT_EQ(read(child.reports, &held, 1), 1);
    close(child.reports);
    ASSERT_EQ(held, 'y');

    const SaveLock whileAlive = SaveLock::Acquire(path);
    EXPECT_EQ(whileAlive.state(), SaveLock::State::HeldElsewhere);
    EXPECT_EQ(whileAlive.holderPid(), static_cast<long>(child.pid));

    test::KillAndReap(child.pid);
    EXPECT_EQ(SaveLock::Acquire(path).state(), SaveLock::State::Held);
}

}  // namespace
}  // namespace hf
