/*
 * Turns the words after a subcommand into calls on a table of option rows, prints the help built
 * from that same table, and converts between text and values. ParseOptions makes one pass from
 * left to right and hands each value to its row's callback at once, so the callbacks store the
 * settings and nothing is collected here. The callbacks capture the caller's variables by
 * reference, so those variables must outlive the table. The parsers return nothing instead of
 * throwing, which lets a callback turn a failure into its own error text.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace hf::app {

namespace {

const OptionSpec* FindOption(const std::vector<OptionSpec>& table, std::string_view name) {
    for (const OptionSpec& option : table) {
        if (option.name == name) return &option;
    }
    return nullptr;
}

}  // namespace

// Values are applied as they are met, so options before a bad word have already changed the
// caller's settings when Error or Help comes back. Callers therefore act on the settings only
// after Run. A repeated option runs its callback again: a plain setting keeps the last value,
// while a list can gather them all.
ParseOutcome ParseOptions(std::string_view command, const std::vector<std::string>& args,
                          const std::vector<OptionSpec>& table, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i];
        if (word == "--help" || word == "-h") return ParseOutcome::Help;
        // The length test also turns away a bare "--", which would otherwise be looked up as an
        // option without a name.
        if (word.size() < 3 || word.substr(0, 2) != "--") {
            err << "holdfire " << command << ": unexpected argument '" << word << "'\n";
            return ParseOutcome::Error;
        }
        std::string_view name = word;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits the word, so "--set=KEY=12" gives the name "--set" and the
        // value "KEY=12".
        if (auto eq = word.find('='); eq != std::string_view::npos) {
            name = word.substr(0, eq);
            inlineValue = word.substr(eq + 1);
        }
        const OptionSpec* option = FindOption(table, name);
        if (option == nullptr) {
            err << "holdfire " << command << ": unknown option '" << name << "'\n";
            return ParseOutcome::Error;
        }
        std::string_view value;
        if (option->valueName.empty()) {
            if (inlineValue) {
                err << "holdfire " << command << ": option " << name << " takes no value\n";
                return ParseOutcome::Error;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next word is taken as the value whatever it looks like, and the index moves past
            // it: in "--save --help" the path is "--help" and no help is shown.
            value = args[++i];
        } else {
            err << "holdfire " << command << ": option " << name << " needs a value ("
                << option->valueName << ")\n";
            return ParseOutcome::Error;
        }
        if (auto problem = option->apply(value)) {
            err << "holdfire " << command << ": bad value '" << value << "' for " << name << ": "
                << *problem << '\n';
            return ParseOutcome::Error;
        }
    }
    return ParseOutcome::Run;
}

void PrintUsage(std::string_view command, std::string_view summary,
                const std::vector<OptionSpec>& table, std::ostream& out) {
    out << "usage: holdfire " << command << " [options]\n" << summary << "\n\noptions:\n";
    std::vector<std::string> heads;
    std::size_t width = 10;  // "-h, --help"
    for (const OptionSpec& option : table) {
        std::string head(option.name);
        if (!option.valueName.empty()) head += " " + std::string(option.valueName);
        width = std::max(width, head.size());
        heads.push_back(std::move(head));
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The width is the longest head, so the subtraction cannot wrap below zero, and at least
        // two blanks part a head from its help text.
        out << "  " << heads[i] << std::string(width - heads[i].size() + 2, ' ') << table[i].help
            << '\n';
    }
    out << "  -h, --help" << std::string(width - 10 + 2, ' ') << "show this help\n";
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    // Twenty characters hold a sign and the 19 digits of the largest magnitude, as in
    // "-9223372036854775808".
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == '-' || text[0] == '+') {
        negative = text[0] == '-';
        i = 1;
    }
    if (i == text.size()) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, because unsigned overflow would wrap silently: twenty nines
        // pass the length check but stop here.
        if (magnitude > (UINT64_MAX - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    constexpr auto kMax = static_cast<std::uint64_t>(INT64_MAX);
    if (negative) {
        if (magnitude > kMax + 1) return std::nullopt;
        // The magnitude 2^63 has no positive signed form, so it is mapped straight to INT64_MIN
        // instead of being cast and negated.
        return magnitude == kMax + 1 ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
    }
    if (magnitude > kMax) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
}

std::optional<double> ParseNumber(std::string_view text) {
    // strtod accepts leading blanks, hex, "inf" and "nan"; allow plain decimal forms only.
    if (text.empty() || text.size() > 64) return std::nullopt;
    for (char c : text) {
        bool ok =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!ok) return std::nullopt;
    }
    // strtod needs a terminating null, which a string_view does not promise.
    std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    double value = std::strtod(copy.c_str(), &end);
    // The end pointer catches text that passes the character filter but is not one whole number,
    // such as "1-2", "1e" or "."; "1e999" fails on range.
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

OptionSpec ContentOption(std::string& dir) {
    return {"--content", "DIR", "folder of the content files (default: the built-in one)",
            [&dir](std::string_view value) -> std::optional<std::string> {
                if (value.empty()) return "expected a folder";
                dir = std::string(value);
                return std::nullopt;
            }};
}

std::string QuoteText(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        // Compared as unsigned, so bytes from 0x80 up, such as those of UTF-8 text, are not taken
        // for control bytes where char is signed.
        auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    // Room for the backslash, the x, two hex digits and the terminating null.
                    char buf[5];
                    std::snprintf(buf, sizeof buf, "\\x%02x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace hf::app
