#pragma once
// One problem found in a content file, reported as `file: field: what is wrong`.

#include <ostream>
#include <string>
#include <vector>

namespace hf::app {

struct ContentProblem {
    std::string file;   // the file's name inside the content folder, e.g. "scenes.json"
    std::string field;  // a path into the file ("scenes[3].name"), or "(file)" for the whole file
    std::string what;
};

using ContentProblems = std::vector<ContentProblem>;

inline std::ostream& operator<<(std::ostream& out, const ContentProblem& p) {
    return out << p.file << ": " << p.field << ": " << p.what;
}

}  // namespace hf::app
