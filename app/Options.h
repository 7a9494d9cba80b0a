#pragma once
// The shared option parser of the `holdfire` subcommands. Each subcommand lists its options in
// one table of OptionSpec rows; adding an option is adding a row. Options take the forms
// `--name`, `--name VALUE` and `--name=VALUE`; `--help` and `-h` are understood everywhere.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hf::app {

/// One option of a subcommand. `valueName` is empty for a flag. `apply` receives the value (""
/// for a flag) and returns an error text describing what is wrong with it, or nothing.
struct OptionSpec {
    std::string_view name;
    std::string_view valueName;
    std::string_view help;
    std::function<std::optional<std::string>(std::string_view value)> apply;
};

enum class ParseOutcome { Run, Help, Error };

/// Applies `args` (the words after the subcommand) to the table, in order. On Error one line
/// naming the offending option or word has been written to `err` as "holdfire CMD: ...".
ParseOutcome ParseOptions(std::string_view command, const std::vector<std::string>& args,
                          const std::vector<OptionSpec>& table, std::ostream& err);

/// Writes "usage: holdfire CMD [options]", the summary and one line per option.
void PrintUsage(std::string_view command, std::string_view summary,
                const std::vector<OptionSpec>& table, std::ostream& out);

// ---- value parsers shared by the tables (nothing on any stray character) --------------------

std::optional<std::int64_t> ParseInteger(std::string_view text);
/// A finite decimal number ("12", "2.5", "1e3").
std::optional<double> ParseNumber(std::string_view text);

// ---- rows several subcommands share --------------------------------------------------------

/// `--content DIR`: the folder holding the content files.
OptionSpec ContentOption(std::string& dir);

/// Quotes a text value for one-line output: "..." with \" \\ \n \t and \xHH for other control
/// bytes, so a stored value can never break the line format.
std::string QuoteText(std::string_view text);

}  // namespace hf::app
