#pragma once
// Installs the committed example build configuration (made-up ad units and tokens, so the
// simulated ad network fills them) for as long as the object lives, then puts back the one
// that was active before.

#include <string>

#include "game/services/Events.h"
#include "platform/services/BuildConfig.h"

namespace hf::test {

class ExampleConfigInstalled {
public:
    ExampleConfigInstalled() : saved_(BuildConfig::Active()) {
        BuildConfig::Install(BuildConfig::Load(
            std::string(HOLDFIRE_CONTENT_DIR) + "/../config/holdfire.conf.example",
            game::Events::AttributionEventNames()));
    }
    ~ExampleConfigInstalled() { BuildConfig::Install(saved_); }
    ExampleConfigInstalled(const ExampleConfigInstalled&) = delete;
    ExampleConfigInstalled& operator=(const ExampleConfigInstalled&) = delete;

private:
    BuildConfig saved_;
};

}  // namespace hf::test
