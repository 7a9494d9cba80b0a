/*
 * Turns the catalogue JSON into a CatalogueData and hands it to the world's ShopCatalogue. A
 * document that cannot be read or parsed ends the work at once; after that every section is
 * checked whatever happened to the ones before, so one run lists the problems of the whole file.
 * Values collect in a local catalogue that replaces the default one in the result only while the
 * problem list is empty. Shorts have to be read before glasses and caps, because both are measured
 * against the number of shorts.
 */
#include "app/CatalogueFile.h"

#include <iostream>
#include <limits>
#include <optional>

#include "app/ContentJson.h"
#include "game/scenes/ShopCatalogue.h"

namespace hf::app {

namespace {

using Json = nlohmann::json;

// Adds to the problem list it refers to, which is the result's own and is also filled by
// ReadContentJson. That list must outlive the reader.
struct Reader {
    ContentProblems& problems;
    void Problem(std::string field, std::string what) {
        problems.push_back({std::string(kCatalogueFileName), std::move(field), std::move(what)});
    }

    /// A list of whole numbers >= 0 with `minCount`..`maxCount` entries; false on any problem.
    bool Numbers(const Json& parent, const char* object, const char* key, std::size_t minCount,
                 std::size_t maxCount, std::vector<std::int32_t>& out) {
        const std::string field = std::string(object) + "." + key;
        const Json* list = nullptr;
        // The const operator[] of the JSON library needs the key to exist, so each lookup follows
        // a contains() check.
        if (parent.contains(object) && parent[object].is_object() && parent[object].contains(key)) {
            list = &parent[object][key];
        }
        if (list == nullptr || !list->is_array()) {
            Problem(field, "missing or not a list");
            return false;
        }
        if (list->size() < minCount || list->size() > maxCount) {
            Problem(field, "needs " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                               " entries, has " + std::to_string(list->size()));
            return false;
        }
        // Entries gather here and reach `out` only when all are good. One bad entry leaves `out`
        // as it was, though the loop goes on to report the others.
        std::vector<std::int32_t> values;
        bool good = true;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& v = (*list)[i];
            const std::string at = field + "[" + std::to_string(i) + "]";
            // 2.0 is refused because it parses as a float. An unsigned value past the int64 range,
            // such as 9223372036854775808, turns negative in the conversion and fails the first
            // comparison.
            if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
                v.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
                Problem(at, "must be a whole number from 0 to 2147483647");
                good = false;
                continue;
            }
            values.push_back(static_cast<std::int32_t>(v.get<std::int64_t>()));
        }
        if (good) out = std::move(values);
        return good;
    }
};

}  // namespace

CatalogueFileResult ReadCatalogueFile(const std::string& path) {
    CatalogueFileResult result;
    Reader r{result.problems};
    const std::optional<Json> read = ReadContentJson(path, kCatalogueFileName, result.problems);
    if (!read) return result;
    const Json& doc = *read;

    game::CatalogueData c;
    // Item 1's price is the random unlock's threshold, so every category sells at least one
    // item besides the free first one; the upper bound only stops a runaway list.
    constexpr std::size_t kMaxItems = 64;
    r.Numbers(doc, "dances", "prices", 2, kMaxItems, c.danceCoin);
    r.Numbers(doc, "shorts", "prices", 2, kMaxItems, c.shortCoin);
    // The bundle of outfit n is short, cap and glasses n: caps and glasses cover every short.
    if (r.Numbers(doc, "glasses", "prices", 2, kMaxItems, c.glassesCoin) &&
        c.glassesCoin.size() < c.shortCoin.size()) {
        // With 6 shorts, 5 glasses pass the 2 to 64 check but end here, since short 5 would have
        // no glasses 5.
        r.Problem("glasses.prices", "needs at least as many entries as shorts.prices (bundles)");
    }
    if (r.Numbers(doc, "caps", "prices", 2, kMaxItems, c.capCoin) &&
        c.capCoin.size() < c.shortCoin.size()) {
        r.Problem("caps.prices", "needs at least as many entries as shorts.prices (bundles)");
    }
    if (r.Numbers(doc, "weapons", "unlockLevels", 2, kMaxItems, c.weaponLevel)) {
        if (c.weaponLevel[0] > 1)
            r.Problem("weapons.unlockLevels[0]", "weapon 0 is owned from the start; use 0 or 1");
        // Each level is compared with its direct neighbour and equal levels pass: 0, 5, 3, 4 gives
        // one problem, at index 2, because 4 is not below 3.
        for (std::size_t i = 1; i < c.weaponLevel.size(); ++i) {
            if (c.weaponLevel[i] < c.weaponLevel[i - 1]) {
                r.Problem("weapons.unlockLevels[" + std::to_string(i) + "]",
                          "lower than the weapon before it");
            }
        }
    }

    const Json* colours = doc.contains("colours") ? &doc["colours"] : nullptr;
    if (colours == nullptr || !colours->is_array() ||
        colours->size() != static_cast<std::size_t>(game::CatalogueData::kColours)) {
        r.Problem("colours", "needs exactly 5 entries (white, blue, green, red, yellow)");
    } else {
        c.colours.clear();
        for (std::size_t i = 0; i < colours->size(); ++i) {
            const Json& e = (*colours)[i];
            const std::string at = "colours[" + std::to_string(i) + "]";
            game::BodyColour colour;
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() ||
                e["name"].get<std::string>().empty()) {
                r.Problem(at + ".name", "must be non-empty text");
            } else {
                colour.name = e["name"].get<std::string>();
            }
            const Json* tint = e.is_object() && e.contains("tint") ? &e["tint"] : nullptr;
            bool tintOk = tint != nullptr && tint->is_array() && tint->size() == 3;
            // Stops at the first bad component: a tint of 0.2, 1.5, 0.3 gives one problem and has
            // only its first component written. The half-filled colour goes no further, since the
            // problem keeps `c` out of the result.
            for (std::size_t k = 0; tintOk && k < 3; ++k) {
                tintOk = (*tint)[k].is_number() && (*tint)[k].get<double>() >= 0.0 &&
                         (*tint)[k].get<double>() <= 1.0;
                if (tintOk) colour.tint[static_cast<int>(k)] = (*tint)[k].get<float>();
            }
            if (!tintOk) r.Problem(at + ".tint", "must be three numbers from 0 to 1");
            c.colours.push_back(colour);
        }
    }
    if (result.problems.empty()) result.catalogue = std::move(c);
    return result;
}

// The world's data is assigned on failure too: the result then still holds its default
// CatalogueData, which overwrites whatever the world had.
std::size_t InstallCatalogue(World& world, const std::string& contentDir) {
    CatalogueFileResult read =
        ReadCatalogueFile(contentDir + "/" + std::string(kCatalogueFileName));
    for (const ContentProblem& p : read.problems) std::cerr << p << '\n';
    world.Module<game::ShopCatalogue>().data = std::move(read.catalogue);
    return read.problems.size();
}

}  // namespace hf::app
