/*
 * Builds the messages for a save path that a command must refuse; the folder check looks at the
 * file system without changing it, and the other two just format text.
 */
#include "app/SaveOption.h"

#include <filesystem>
#include <system_error>

namespace hf::app {

std::optional<std::string> SaveFolderProblem(const std::string& path) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(path).parent_path();
    // A bare file name such as "my.db" has no parent part and means the current folder.
    if (folder.empty()) folder = ".";
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    // Tested before `ec`, because a missing path may set the error code too and would then be
    // reported as unreadable.
    if (status.type() == fs::file_type::not_found) {
        return "its folder " + folder.string() + " does not exist";
    }
    if (ec) return "its folder " + folder.string() + " cannot be read (" + ec.message() + ")";
    if (!fs::is_directory(status)) return folder.string() + " is not a folder";
    return std::nullopt;
}

std::string ForeignSaveLine(const std::string& command, const std::string& path) {
    return "holdfire " + command + ": " + path +
           " is a database of something else, not a save of this game; it was left untouched";
}

std::string SaveInUseLine(const std::string& command, const std::string& path, long holderPid) {
    // A holder id of 0 or below prints as unknown.
    const std::string who = holderPid > 0 ? "pid " + std::to_string(holderPid) : "pid unknown";
    return "holdfire " + command + ": the save " + path + " is in use by another run (" + who +
           "); this one stops so that the two do not overwrite each other's progress";
}

}  // namespace hf::app
