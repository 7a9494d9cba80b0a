#pragma once
// The checks a save named with --save passes before a command opens it: only the default save's
// folder is ever made, so a mistyped path is an error rather than a new save somewhere.

#include <optional>
#include <string>

namespace hf::app {

/// Why a save cannot be made at `path`: its folder is missing or is not a folder. Nothing when
/// the folder is there (the file itself may be missing).
std::optional<std::string> SaveFolderProblem(const std::string& path);

/// The line a command prints when the save at `path` is a database of something else and it
/// stops rather than write into it.
std::string ForeignSaveLine(const std::string& command, const std::string& path);

/// The line a command prints when another process holds the save at `path` (`holderPid` 0 when
/// its id could not be read) and it stops rather than write beside it.
std::string SaveInUseLine(const std::string& command, const std::string& path, long holderPid);

}  // namespace hf::app
