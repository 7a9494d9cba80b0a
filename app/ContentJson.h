#pragma once
// The part every content reader shares: opening a file, reading it whole and parsing it as
// JSON, with each way that can fail turned into one problem on field "(file)" of the file's
// name, in one wording. The readers keep their own checks of the fields.

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "app/ContentProblem.h"

namespace hf::app {

/// No content file comes near this; a larger one is a mistake (a wrong file copied in), and
/// it is refused before it is read.
inline constexpr std::size_t kMaxContentFileBytes = std::size_t{1} << 20;
/// Content files nest a few levels; far deeper input would exhaust the stack of code that walks
/// or copies it.
inline constexpr int kMaxContentDepth = 32;

/// What the top of the document must be.
enum class JsonTop { Object, Any };

/// The whole text of the file at `path`, or nothing after adding one problem to `problems`
/// (missing, a folder, not a plain file, unreadable, or over kMaxContentFileBytes). `fileName`
/// is the name the problem gives, e.g. "levels/Level_2.json".
std::optional<std::string> ReadContentText(const std::string& path, std::string_view fileName,
                                           ContentProblems& problems);

/// The document in `text`, or nothing after adding one problem to `problems`: not valid JSON
/// (with the line and column of the fault; a NUL byte counts), nested past kMaxContentDepth, or
/// not an object where `top` asks for one. Nothing throws.
std::optional<nlohmann::json> ParseContentJson(std::string_view text, std::string_view fileName,
                                               ContentProblems& problems,
                                               JsonTop top = JsonTop::Object);

/// ReadContentText, then ParseContentJson.
std::optional<nlohmann::json> ReadContentJson(const std::string& path, std::string_view fileName,
                                              ContentProblems& problems,
                                              JsonTop top = JsonTop::Object);

}  // namespace hf::app
