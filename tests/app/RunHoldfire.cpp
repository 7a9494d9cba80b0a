/*
 * Runs the built program as a child process and returns its exit code and what it printed. The
 * child writes to two files in a temporary folder, which are read back once it has ended, so a
 * long output can't block it as a full pipe would. StoredKeys goes through the same path to list a
 * save's contents, and the rest are text helpers.
 */
#include "tests/app/RunHoldfire.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace hf::test {

// An env entry with a value replaces the inherited variable, one without a value removes it. If
// the child can't be started or is ended by a signal, exitCode keeps its initial value.
ProcessResult RunHoldfire(const std::vector<std::string>& args,
                          const std::map<std::string, std::optional<std::string>>& env) {
    TempFolder folder;
    const std::string outPath = folder.File("out");
    const std::string errPath = folder.File("err");

    std::vector<std::string> argStore{HOLDFIRE_BINARY};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into argStore's strings, so argStore must not grow after this point;
    // envStore is likewise complete before envp is filled.
    for (std::string& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        if (env.find(name) == env.end()) envStore.push_back(entry);
    }
    for (const auto& [name, value] : env) {
        if (value) envStore.push_back(name + "=" + *value);
    }
    // A command run without --save must never reach the real player's save.
    if (env.find("XDG_DATA_HOME") == env.end()) {
        // The inherited entry goes first so that the child finds only one XDG_DATA_HOME. A caller
        // that names the variable in env, even without a value, skips this.
        std::erase_if(envStore,
                      [](const std::string& e) { return e.rfind("XDG_DATA_HOME=", 0) == 0; });
        envStore.push_back("XDG_DATA_HOME=" + folder.File("data"));
    }
    std::vector<char*> envp;
    for (std::string& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ProcessResult result;
    // posix_spawn returns the error number itself, hence strerror of the result and not of errno.
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.err = std::string("spawn failed: ") + std::strerror(spawned);
        return result;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadBytes(outPath);
    result.err = ReadBytes(errPath);
    return result;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::map<std::string, std::string> StoredKeys(const std::string& savePath) {
    ProcessResult r = RunHoldfire({"prefs", "--save", savePath});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::map<std::string, std::string> keys;
    for (const std::string& line : Lines(r.out)) {
        // Split at the first =, so a value may contain more of them: a=b=c gives key a and value
        // b=c.
        const auto eq = line.find('=');
        if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// Changes the first match only. A missing text fails the test, which would otherwise run on an
// unedited fixture.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    if (at == std::string::npos)
        ADD_FAILURE() << "fixture text not found: " << from;
    else
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace hf::test
