#pragma once
// The subcommands of `holdfire`. Each takes the words after its name and returns the exit
// status: 0 success, 1 the work failed (bad content), 2 a usage error or a save named on the
// command line that cannot be used.

#include <string>
#include <vector>

namespace hf::app {

using Args = std::vector<std::string>;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

int RunPlayCommand(const Args& args);
int RunSimCommand(const Args& args);
int RunPrefsCommand(const Args& args);
int RunScenesCommand(const Args& args);
int RunValidateCommand(const Args& args);
int RunGalleryCommand(const Args& args);

}  // namespace hf::app
