#pragma once
// The values supplied with the build: the three ad-unit identifiers and the attribution event
// tokens. They are read once at start from a plain `name = value` file (config/holdfire.conf)
// and are never shown: no log line, outbox line or screen carries one in full.
//
// File form: one `name = value` per line; blank lines and lines starting with '#' are skipped;
// blanks around the name and the value are ignored.
// - bannerAdUnit, interstitialAdUnit, rewardedVideoAdUnit: 32 lower-case hexadecimal digits.
// - every attribution event name the game asks for (evtSecondChance, ...): 6 lower-case letters
//   or digits.
// - interstitialTime (optional): the advert pacing interval, whole seconds from 0 to 3600; a bad
//   value is one error line and the game keeps its built-in interval.
// A missing or malformed value turns its group off (adverts, or attribution) with one error line
// naming the key and what is wrong; the game still plays.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

struct BuildConfig {
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedVideoAdUnit;
    /// All three ad-unit identifiers are present and well formed.
    bool adsEnabled = false;

    /// Attribution tokens by event configuration name.
    std::map<std::string, std::string, std::less<>> attributionTokens;
    /// Every required token is present and well formed.
    bool attributionEnabled = false;

    /// The advert pacing interval in wall seconds, or -1 when the file sets none.
    int interstitialTime = -1;

    /// The token configured for `eventName`, or nullptr (attribution off or unknown name).
    const std::string* Token(std::string_view eventName) const;

    /// Parses the text of a configuration file. `source` names it in error lines.
    /// `requiredTokens` lists the attribution names the game sends.
    static BuildConfig Parse(std::string_view text, std::string_view source,
                             const std::vector<std::string>& requiredTokens);
    /// Reads and parses the file; a missing or unreadable file is one error line and both groups
    /// are off.
    static BuildConfig Load(const std::string& path,
                            const std::vector<std::string>& requiredTokens);

    /// The configuration the running game uses (both groups off until one is installed).
    static const BuildConfig& Active();
    static void Install(BuildConfig config);
};

/// 32 lower-case hexadecimal digits.
bool IsValidAdUnitId(std::string_view value);
/// 6 lower-case letters or digits.
bool IsValidAttributionToken(std::string_view value);

}  // namespace hf
