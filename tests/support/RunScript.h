#pragma once
// Runs one of the project's scripts (scripts/NAME) through the shell and collects what it printed,
// standard output and errors together, for the tests of the checks CI runs.

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace hf::test {

struct ScriptResult {
    int status = -1;  // -1 when the script did not exit normally
    std::string output;
};

/// `scripts/<name> 'arg'...`, each argument single-quoted (the tests pass plain paths).
inline ScriptResult RunScript(const std::string& name, const std::vector<std::string>& args) {
    std::string command = "'" + std::string(HOLDFIRE_CONTENT_DIR) + "/../scripts/" + name + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>&1";
    ScriptResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) result.output += buffer;
    const int raw = pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

}  // namespace hf::test
