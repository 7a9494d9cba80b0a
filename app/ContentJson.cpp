#include "app/ContentJson.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace hf::app {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// Finds where a document the parser refused goes wrong: the parser reports the byte count it
/// had read and its reason only to a handler of this kind.
class FaultFinder final : public Json::json_sax_t {
public:
    std::size_t bytesRead = 0;
    std::string reason;

    bool null() override { return true; }
    bool boolean(bool /*value*/) override { return true; }
    bool number_integer(Json::number_integer_t /*value*/) override { return true; }
    bool number_unsigned(Json::number_unsigned_t /*value*/) override { return true; }
    bool number_float(Json::number_float_t /*value*/, const std::string& /*text*/) override {
        return true;
    }
    bool string(std::string& /*value*/) override { return true; }
    bool binary(Json::binary_t& /*value*/) override { return true; }
    bool start_object(std::size_t /*elements*/) override { return true; }
    bool key(std::string& /*value*/) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t /*elements*/) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                     const nlohmann::detail::exception& ex) override {
        bytesRead = position;
        reason = ex.what();
        return false;
    }
};

/// "line L, column C" (both from 1) of the byte at `offset`; an offset at the end names the
/// place just past the last byte.
std::string Where(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lastBreak = before.rfind('\n');
    const std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

/// The parser's reason without its exception tag, its own position (ours is given) or the
/// bytes it last read (which may be anything the file holds).
std::string Reason(std::string what) {
    if (what.rfind("[json.exception.", 0) == 0) {
        if (const auto tagEnd = what.find("] "); tagEnd != std::string::npos) {
            what.erase(0, tagEnd + 2);
        }
    }
    if (what.rfind("parse error", 0) == 0) {
        if (const auto colon = what.find(": "); colon != std::string::npos) {
            what.erase(0, colon + 2);
        }
    }
    if (const auto lastRead = what.find("; last read:"); lastRead != std::string::npos) {
        what.erase(lastRead);
    }
    return what;
}

}  // namespace

std::optional<std::string> ReadContentText(const std::string& path, std::string_view fileName,
                                           ContentProblems& problems) {
    const auto problem = [&](std::string what) {
        problems.push_back({std::string(fileName), "(file)", std::move(what)});
        return std::nullopt;
    };
    const auto cannot = [&](const std::string& why) {
        return problem("cannot be read at " + path + ": " + why);
    };
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return cannot("no such file");
    if (ec) return cannot(ec.message());
    if (status.type() == fs::file_type::directory) return cannot("a folder, not a file");
    // A device or pipe could block or never end.
    if (status.type() != fs::file_type::regular) return cannot("not a plain file");
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return cannot(ec.message());
    if (size > kMaxContentFileBytes) {
        return problem("too large: " + std::to_string(size) + " bytes, more than the " +
                       std::to_string(kMaxContentFileBytes) + " a content file may have");
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        return cannot(errno != 0 ? std::generic_category().message(errno) : "it does not open");
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return cannot("reading it failed");
    // A file cut short since its size was taken is read as far as it goes.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::optional<Json> ParseContentJson(std::string_view text, std::string_view fileName,
                                     ContentProblems& problems, JsonTop top) {
    const auto problem = [&](std::string what) {
        problems.push_back({std::string(fileName), "(file)", std::move(what)});
        return std::nullopt;
    };
    // The parser takes a NUL byte for the end of the input, so whatever follows one would be
    // dropped without a word.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        return problem("not valid JSON at " + Where(text, nul) + ": a NUL byte");
    }
    int depth = 0;
    Json doc = Json::parse(
        text.begin(), text.end(),
        [&depth](int at, Json::parse_event_t /*event*/, Json& /*value*/) {
            depth = std::max(depth, at);
            return true;
        },
        false);
    if (doc.is_discarded()) {
        FaultFinder fault;
        Json::sax_parse(text.begin(), text.end(), &fault);
        if (fault.reason.empty()) return problem("not valid JSON");
        // The count includes the byte the parser stopped at.
        const std::size_t at = fault.bytesRead > 0 ? fault.bytesRead - 1 : 0;
        return problem("not valid JSON at " + Where(text, at) + ": " + Reason(fault.reason));
    }
    if (depth > kMaxContentDepth) {
        return problem("nested deeper than " + std::to_string(kMaxContentDepth) + " levels");
    }
    if (top == JsonTop::Object && !doc.is_object()) return problem("not a JSON object");
    return doc;
}

std::optional<Json> ReadContentJson(const std::string& path, std::string_view fileName,
                                    ContentProblems& problems, JsonTop top) {
    const std::optional<std::string> text = ReadContentText(path, fileName, problems);
    if (!text) return std::nullopt;
    return ParseContentJson(*text, fileName, problems, top);
}

}  // namespace hf::app
