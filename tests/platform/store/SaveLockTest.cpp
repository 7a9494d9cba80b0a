// One process per save: a second run is refused and told who has the save, and a holder that is
// killed leaves the save free at once.

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/store/SaveLock.h"
#include "tests/platform/store/TempFolder.h"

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
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        Log::SetStderrEnabled(false);
        const SaveLock lock = SaveLock::Acquire(path);
        const char held = lock.state() == SaveLock::State::Held ? 'y' : 'n';
        if (write(fds[1], &held, 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(fds[1]);
    char held = 0;
    ASSERT_EQ(read(fds[0], &held, 1), 1);
    close(fds[0]);
    ASSERT_EQ(held, 'y');

    const SaveLock whileAlive = SaveLock::Acquire(path);
    EXPECT_EQ(whileAlive.state(), SaveLock::State::HeldElsewhere);
    EXPECT_EQ(whileAlive.holderPid(), static_cast<long>(child));

    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(SaveLock::Acquire(path).state(), SaveLock::State::Held);
}

}  // namespace
}  // namespace hf
