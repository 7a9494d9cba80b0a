/*
 * Checks how the default save path is derived from XDG_DATA_HOME and HOME. A scoped guard sets
 * both variables for a table row and puts the old values back before the next, so rows do not
 * affect each other or later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/store/SavePath.h"

namespace hf {
namespace {

/// Sets or clears an environment variable for one scope, restoring it afterwards.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv and unsetenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvOverride() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvOverride(const EnvOverride&) = delete;
    EnvOverride& operator=(const EnvOverride&) = delete;

private:
    // Held as a pointer and used again in the destructor, so the name must outlive the guard;
    // string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SavePath, FollowsTheDataHomeRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, and without a usable HOME the bare file
    // name remains.
    const Case cases[] = {
        {"/data", "/home/p", "/data/holdfire/holdfire.db"},
        {nullptr, "/home/p", "/home/p/.local/share/holdfire/holdfire.db"},
        {"", "/home/p", "/home/p/.local/share/holdfire/holdfire.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/holdfire/holdfire.db"},
        {nullptr, nullptr, "holdfire.db"},
        {nullptr, "", "holdfire.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)"));
        EnvOverride xdg("XDG_DATA_HOME", c.xdg);
        EnvOverride home("HOME", c.home);
        EXPECT_EQ(DefaultSavePath(), c.expected);
    }
}

}  // namespace
}  // namespace hf
