#pragma once
// content/catalogue.json: the shop's item counts and prices, the weapon unlock levels and the
// body colours, read into the game's plain CatalogueData.

#include <string>
#include <string_view>

#include "app/ContentProblem.h"
#include "game/economy/CatalogueData.h"
#include "platform/engine/World.h"

namespace hf::app {

inline constexpr std::string_view kCatalogueFileName = "catalogue.json";

struct CatalogueFileResult {
    /// The shipped defaults where the file is missing or wrong.
    game::CatalogueData catalogue;
    ContentProblems problems;
    bool ok() const { return problems.empty(); }
};

/// Reads and checks the file at `path`; every problem is listed, nothing throws.
CatalogueFileResult ReadCatalogueFile(const std::string& path);

/// Reads the catalogue of `contentDir` onto the world (game::ShopCatalogue), where level scenes
/// build their shop from; problems go to stderr and leave the shipped values. Returns how many.
std::size_t InstallCatalogue(World& world, const std::string& contentDir);

}  // namespace hf::app
