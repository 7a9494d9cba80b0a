/*
 * Collects reset functions and calls them in order of registration; one that was registered twice
 * runs twice.
 */
#include "platform/engine/SingleInstance.h"

namespace hf {
namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void SingleInstances::Register(void (*reset)()) { Resets().push_back(reset); }

void SingleInstances::ResetAll() {
    for (auto reset : Resets()) reset();
}

}  // namespace hf
