// `holdfire scenes`: the scene list, one scene a line: build index, name, kind.

#include <iostream>

#include "app/Commands.h"
#include "app/ContentFiles.h"
#include "app/Options.h"

namespace hf::app {

// The exit code tells the outcomes apart: success after a listing or a help request, a usage code
// for bad options, and a failure code when the scene list could not be loaded.
int RunScenesCommand(const Args& args) {
    std::string contentDir;
    const std::vector<OptionSpec> table{
        ContentOption(contentDir),
    };
    switch (ParseOptions("scenes", args, table, std::cerr)) {
        case ParseOutcome::Help:
            PrintUsage("scenes", "List every scene: build index, name, kind, one per line.", table,
                       std::cout);
            return kExitOk;
        case ParseOutcome::Error: return kExitUsage;
        case ParseOutcome::Run: break;
    }
    std::optional<SceneList> scenes = LoadSceneListOrReport(contentDir);
    // Without a list the command stops here, before any row reaches standard output.
    if (!scenes) return kExitFailed;
    for (const SceneInfo& s : scenes->scenes()) {
        std::cout << s.buildIndex << ' ' << s.name << ' ' << s.kind << '\n';
    }
    return kExitOk;
}

}  // namespace hf::app
