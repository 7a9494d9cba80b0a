#pragma once
// One process per save: an exclusive lock on `<save>.lock`, held while the object lives. The
// operating system drops it when the process ends, however it ends (a kill included), so a lock
// is never left behind. The holder writes its process id into the file, so a second process can
// say who has the save.

#include <string>

namespace hf {

class SaveLock {
public:
    enum class State {
        /// This process holds the save.
        Held,
        /// Another process holds it; holderPid() says which when it could be read.
        HeldElsewhere,
        /// No lock file could be made or opened (a read-only folder): nobody can be kept out,
        /// and the save itself cannot be written either.
        Unavailable,
    };

    /// Tries once, without waiting; makes the save's folder when it is missing, as opening the
    /// store does.
    static SaveLock Acquire(const std::string& savePath);
    ~SaveLock();
    SaveLock(SaveLock&& other) noexcept;
    SaveLock& operator=(SaveLock&& other) noexcept;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State state() const { return state_; }
    /// The process that holds the save, when another one does and its id could be read; else 0.
    long holderPid() const { return holderPid_; }
    /// The lock file, and why it could not be used when Unavailable.
    const std::string& lockPath() const { return lockPath_; }
    const std::string& why() const { return why_; }

private:
    SaveLock() = default;
    int fd_ = -1;
    State state_ = State::Unavailable;
    long holderPid_ = 0;
    std::string lockPath_;
    std::string why_;
};

}  // namespace hf
