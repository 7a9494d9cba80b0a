#include "platform/store/SaveLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/core/Log.h"

namespace hf {
namespace {

/// The id written in the lock file, or 0 when it holds no plain positive number (the holder
/// has not written it yet, or the file was tampered with).
long ReadPid(int fd) {
    char text[32] = {};
    const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return 0;
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || pid <= 0) return 0;
    return pid;
}

}  // namespace

SaveLock SaveLock::Acquire(const std::string& savePath) {
    SaveLock lock;
    lock.lockPath_ = savePath + ".lock";
    // As the store does on open: the default save's folder is made on first start.
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(savePath).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // The file is never removed: removing it while another process waits to open it would let
    // two processes lock two different files of the same name.
    const auto cannotLock = [&](int error) {
        lock.why_ = std::strerror(error);
        Log::Warning("store: cannot lock the save ", savePath, " (", lock.lockPath_, ": ",
                     lock.why_, "); another run on it would not be kept out");
    };
    lock.fd_ = ::open(lock.lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock.fd_ < 0) lock.fd_ = ::open(lock.lockPath_.c_str(), O_RDONLY | O_CLOEXEC);
    if (lock.fd_ < 0) {
        cannotLock(errno);
        return lock;
    }
    // An advisory lock of its own kind: SQLite's byte-range locks on the save never meet it.
    if (::flock(lock.fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            lock.state_ = State::HeldElsewhere;
            lock.holderPid_ = ReadPid(lock.fd_);
        } else {
            cannotLock(error);
        }
        ::close(lock.fd_);
        lock.fd_ = -1;
        return lock;
    }
    lock.state_ = State::Held;
    const std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    // Only for the message of a second process; a file that cannot take it still locks.
    if (::ftruncate(lock.fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(lock.fd_, pid.data(), pid.size(), 0);
    }
    return lock;
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_);
}

SaveLock::SaveLock(SaveLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(other.state_),
      holderPid_(other.holderPid_),
      lockPath_(std::move(other.lockPath_)),
      why_(std::move(other.why_)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        state_ = other.state_;
        holderPid_ = other.holderPid_;
        lockPath_ = std::move(other.lockPath_);
        why_ = std::move(other.why_);
    }
    return *this;
}

}  // namespace hf
