#pragma once
// Runs the built `holdfire` executable as a child process and collects what it printed.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hf::test {

struct ProcessResult {
    int exitCode = -1;  // -1 when the child did not exit normally
    std::string out;
    std::string err;
};

/// Runs HOLDFIRE_BINARY with `args`. `env` entries replace (or, with no value, remove)
/// variables of this process's environment for the child. XDG_DATA_HOME points into a private
/// temporary folder unless `env` names it, so the default save is never the real one.
ProcessResult RunHoldfire(const std::vector<std::string>& args,
                          const std::map<std::string, std::optional<std::string>>& env = {});

/// The lines of `text` (no trailing empty line).
std::vector<std::string> Lines(const std::string& text);

/// `holdfire prefs --save PATH` as key -> printed value (text values keep their quotes).
std::map<std::string, std::string> StoredKeys(const std::string& savePath);

/// `text` with the first `from` replaced by `to`; a test failure when `from` is not there (the
/// fixture no longer matches the shipped file it breaks).
std::string Replaced(std::string text, const std::string& from, const std::string& to);

}  // namespace hf::test
