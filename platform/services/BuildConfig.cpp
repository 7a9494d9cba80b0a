/*
 * Turns `name = value` text into a BuildConfig and holds the one the running game uses. Load reads
 * a file and passes its text to Parse, which makes one pass over the lines, then looks for keys
 * that did not appear. Adverts and attribution succeed or fail separately, each as a whole: a
 * single bad, repeated or absent value turns off its group and leaves the other alone. Install
 * copies a result into static storage, and Active returns that storage, or an all-off
 * configuration before the first Install.
 */
#include "platform/services/BuildConfig.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace hf {
namespace {

constexpr std::string_view kAdUnitKeys[] = {"bannerAdUnit", "interstitialAdUnit",
                                            "rewardedVideoAdUnit"};
constexpr std::string_view kPacingKey = "interstitialTime";
/// An hour between adverts is already "none"; a longer value is more likely a typo.
constexpr int kMaxInterstitialTime = 3600;

// Narrows the view from both ends without copying, so the result points into the caller's text and
// lives only as long as it. Counting '\r' as blank lets files with Windows line ends parse like
// the others.
std::string_view Trim(std::string_view s) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsLowerAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); }

/// Whole seconds from 0 to kMaxInterstitialTime, or -1.
int ParsePacingSeconds(std::string_view value) {
    // Four characters at most keep the sum below 10000, so it cannot overflow. "0060" gives 60;
    // "3601" passes the digit loop and is refused by the range check at the end; "-5" stops at its
    // sign.
    if (value.empty() || value.size() > 4) return -1;
    int seconds = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return -1;
        seconds = seconds * 10 + (c - '0');
    }
    return seconds <= kMaxInterstitialTime ? seconds : -1;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) {
        if (!out.empty()) out += ", ";
        out += n;
    }
    return out;
}

// Returns the pointer itself by reference, so Install can set what Active reads. It is null until
// the first Install.
BuildConfig*& Installed() {
    static BuildConfig* config = nullptr;
    return config;
}

}  // namespace

bool IsValidAdUnitId(std::string_view value) {
    // all_of is true for an empty range, so the length test is what refuses an empty value.
    return value.size() == 32 && std::all_of(value.begin(), value.end(), IsLowerHex);
}

bool IsValidAttributionToken(std::string_view value) {
    return value.size() == 6 && std::all_of(value.begin(), value.end(), IsLowerAlnum);
}

// The pointer leads into this object's map, so do not keep it past a change to the configuration,
// such as an Install over the active one.
const std::string* BuildConfig::Token(std::string_view eventName) const {
    if (!attributionEnabled) return nullptr;
    auto it = attributionTokens.find(eventName);
    return it == attributionTokens.end() ? nullptr : &it->second;
}

BuildConfig BuildConfig::Parse(std::string_view text, std::string_view source,
                               const std::vector<std::string>& requiredTokens) {
    BuildConfig config;
    std::map<std::string, std::string, std::less<>> adUnits;
    // These flags only ever go from false to true: a good value later in the file does not bring a
    // group back.
    bool adsBroken = false;
    bool attributionBroken = false;

    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        // The last line may have no newline. Then `end` is npos, and `end + 1` would wrap to 0 and
        // read the same text again without end, so the text is emptied instead.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        // Only the first '=' splits the line: `a = b=c` has the name `a` and the value `b=c`.
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            // The line may hold a secret pasted without its name: never echo it.
            Log::Error(source, ":", lineNumber, ": expected `name = value`; line ignored");
            continue;
        }
        const std::string name(Trim(line.substr(0, eq)));
        const std::string_view value = Trim(line.substr(eq + 1));

        const bool isAdUnit = std::find(std::begin(kAdUnitKeys), std::end(kAdUnitKeys), name) !=
                              std::end(kAdUnitKeys);
        const bool isToken =
            std::find(requiredTokens.begin(), requiredTokens.end(), name) != requiredTokens.end();
        if (isAdUnit) {
            if (adUnits.count(name) != 0) {
                Log::Error(source, ":", lineNumber, ": ", name, " is set twice; adverts are off");
                adsBroken = true;
            } else if (!IsValidAdUnitId(value)) {
                Log::Error(source, ":", lineNumber, ": ", name,
                           " must be 32 lower-case hexadecimal digits (got ", value.size(),
                           " characters); adverts are off");
                adsBroken = true;
            }
            // Stored even when malformed, so that a repeat is noticed and the check for missing
            // keys does not report the same key again. A bad value goes no further, because
            // adsBroken keeps it out of the result.
            adUnits[name] = std::string(value);
        } else if (isToken) {
            if (config.attributionTokens.count(name) != 0) {
                Log::Error(source, ":", lineNumber, ": ", name,
                           " is set twice; attribution is off");
                attributionBroken = true;
            } else if (!IsValidAttributionToken(value)) {
                Log::Error(source, ":", lineNumber, ": ", name,
                           " must be 6 lower-case letters or digits (got ", value.size(),
                           " characters); attribution is off");
                attributionBroken = true;
            }
            config.attributionTokens[name] = std::string(value);
        } else if (name == kPacingKey) {
            // Pacing belongs to neither group: a bad value here changes no flag, and adverts can
            // still be on.
            const int seconds = ParsePacingSeconds(value);
            if (seconds < 0) {
                Log::Error(source, ":", lineNumber, ": ", name, " must be whole seconds from 0 to ",
                           kMaxInterstitialTime, " (got '", value,
                           "'); the built-in interval stays");
            } else {
                config.interstitialTime = seconds;
            }
        } else {
            Log::Warning(source, ":", lineNumber, ": unknown name ", name, "; ignored");
        }
    }

    // Absent names are collected first, so a group gets one error line for all of them.
    std::vector<std::string> missingUnits;
    for (auto key : kAdUnitKeys) {
        if (adUnits.find(key) == adUnits.end()) missingUnits.emplace_back(key);
    }
    if (!missingUnits.empty()) {
        Log::Error(source, ": missing ", Join(missingUnits), "; adverts are off");
        adsBroken = true;
    }
    std::vector<std::string> missingTokens;
    for (const auto& name : requiredTokens) {
        if (config.attributionTokens.find(name) == config.attributionTokens.end()) {
            missingTokens.push_back(name);
        }
    }
    if (!missingTokens.empty()) {
        Log::Error(source, ": missing ", Join(missingTokens), "; attribution is off");
        attributionBroken = true;
    }

    config.adsEnabled = !adsBroken;
    if (config.adsEnabled) {
        config.bannerAdUnit = adUnits["bannerAdUnit"];
        config.interstitialAdUnit = adUnits["interstitialAdUnit"];
        config.rewardedVideoAdUnit = adUnits["rewardedVideoAdUnit"];
    }
    config.attributionEnabled = !attributionBroken;
    // Drops the well-formed tokens too, so a disabled group leaves none behind.
    if (!config.attributionEnabled) config.attributionTokens.clear();
    return config;
}

BuildConfig BuildConfig::Load(const std::string& path,
                              const std::vector<std::string>& requiredTokens) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path, ": cannot read the build configuration; adverts and attribution are off");
        return BuildConfig{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, requiredTokens);
}

const BuildConfig& BuildConfig::Active() {
    // A default configuration: both groups off and no interval set.
    static const BuildConfig none;
    const BuildConfig* installed = Installed();
    return installed != nullptr ? *installed : none;
}

void BuildConfig::Install(BuildConfig config) {
    static BuildConfig storage;
    storage = std::move(config);
    Installed() = &storage;
}

}  // namespace hf
