// `holdfire validate`: checks every content file and prints each problem as
// `file: field: what is wrong`. Exit status 1 when there is any.

#include <iostream>

#include "app/Commands.h"
#include "app/ContentFiles.h"
#include "app/Options.h"

namespace hf::app {

int RunValidateCommand(const Args& args) {
    std::string contentDir;
    const std::vector<OptionSpec> table{
        ContentOption(contentDir),
    };
    switch (ParseOptions("validate", args, table, std::cerr)) {
        case ParseOutcome::Help:
            PrintUsage("validate",
                       "Check every content file; print each problem as `file: field: what is "
                       "wrong`.",
                       table, std::cout);
            return kExitOk;
        case ParseOutcome::Error: return kExitUsage;
        case ParseOutcome::Run: break;
    }
    const std::string dir = ResolveContentDir(contentDir);
    ContentProblems problems = ValidateContentDir(dir);
    for (const ContentProblem& p : problems) std::cout << p << '\n';
    if (!problems.empty()) {
        std::cout << "validate: " << problems.size() << " problem"
                  << (problems.size() == 1 ? "" : "s") << " in " << dir << '\n';
        return kExitFailed;
    }
    std::cout << "validate: content in " << dir << " is valid\n";
    return kExitOk;
}

}  // namespace hf::app
