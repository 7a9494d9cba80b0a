#pragma once
// Network reachability: whether the device can reach the internet at the moment.

namespace hf {

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool IsReachable() const = 0;
};

/// Answers what it was last told (reachable unless set otherwise). The default and the fake.
class SettableReachability final : public Reachability {
public:
    explicit SettableReachability(bool reachable = true) : reachable_(reachable) {}
    bool IsReachable() const override { return reachable_; }
    void Set(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_;
};

}  // namespace hf
