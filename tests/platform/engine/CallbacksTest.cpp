// Callback lists changed while they are being raised.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Callbacks.h"
#include "platform/engine/SingleInstance.h"

namespace hf {
namespace {

TEST(Callbacks, RaisingAnEmptyListDoesNothing) {
    Callbacks<int> list;
    list.Raise(3);
    EXPECT_TRUE(list.empty());
}

// Handlers are keyed by an owner's address, so the ints serve only as distinct keys and their
// values are never read.
TEST(Callbacks, HandlersMayUnsubscribeThemselvesOrOthersDuringRaise) {
    Callbacks<> list;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0, d = 0;
    list.Subscribe(&a, [&] {
        calls.push_back("a");
        list.Unsubscribe(&a);  // itself
    });
    list.Subscribe(&b, [&] {
        calls.push_back("b");
        list.Unsubscribe(&c);  // one that has not run yet
        list.Subscribe(&d, [&] { calls.push_back("d"); });
    });
    list.Subscribe(&c, [&] { calls.push_back("c"); });
    list.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}))
        << "removed handlers are skipped; added ones wait for the next raise";
    calls.clear();
    list.Raise();
    // In this second raise b subscribes d once more, but that new entry has to wait again, so d is
    // heard only once.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "d"}));
    EXPECT_FALSE(list.IsSubscribed(&a));
}

// The handler for late is added by a and removed by b within one raise, so it must be gone at once
// and not appear in the next raise either.
TEST(Callbacks, OneAddedAndRemovedInTheSameRaiseNeverRunsAndClearStopsTheRest) {
    Callbacks<> list;
    std::vector<std::string> calls;
    int a = 0, b = 0, c = 0, late = 0;
    list.Subscribe(&a, [&] {
        calls.push_back("a");
        list.Subscribe(&late, [&] { calls.push_back("late"); });
    });
    list.Subscribe(&b, [&] {
        calls.push_back("b");
        list.Unsubscribe(&late);
        EXPECT_FALSE(list.IsSubscribed(&late));
    });
    list.Raise();
    list.Unsubscribe(&a);
    list.Unsubscribe(&b);
    // Both owners have left, so a call recorded here could only come from a leftover late handler.
    list.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(list.empty());

    calls.clear();
    // Clear runs inside the first handler, so c, which is still to come in that raise, is skipped,
    // and the second raise finds nothing.
    list.Subscribe(&a, [&] {
        calls.push_back("a");
        list.Clear();
    });
    list.Subscribe(&c, [&] { calls.push_back("c"); });
    list.Raise();
    list.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(list.empty());
}

TEST(Callbacks, NestedRaiseSeesTheSameList) {
    Callbacks<int> list;
    std::vector<int> seen;
    int owner = 0;
    list.Subscribe(&owner, [&](int depth) {
        seen.push_back(depth);
        // Raises the list from inside its own handler. Depths 0 and 1 go one deeper and depth 2
        // stops, which gives 0, 1, 2.
        if (depth < 2) list.Raise(depth + 1);
    });
    list.Raise(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

// Shows both ways to take the shared instance slot: ClaimIfFree takes it only when empty and
// reports whether it did, while Claim replaces the current holder.
struct Manager : SingleInstance<Manager> {
    void Create(bool keepFirst) {
        if (keepFirst) {
            kept = ClaimIfFree(this);
        } else {
            Claim(this);
            kept = true;
        }
    }
    void Destroy() { Release(this); }
    bool kept = false;
};

// The first takes the free slot and the second is turned away. The second's Release changes
// nothing until its unconditional Claim makes it the holder.
TEST(SingleInstance, SecondInstanceFollowsTheRuleAndResetClears) {
    Manager first, second;
    first.Create(true);
    second.Create(true);
    EXPECT_EQ(Manager::instance, &first);
    EXPECT_FALSE(second.kept);
    second.Destroy();  // not the holder: nothing changes
    EXPECT_EQ(Manager::instance, &first);
    second.Create(false);
    EXPECT_EQ(Manager::instance, &second);
    // The slot is static and would outlive these local managers, so it is cleared before they go
    // out of scope.
    SingleInstances::ResetAll();
    EXPECT_EQ(Manager::instance, nullptr);
}

}  // namespace
}  // namespace hf
