#include "platform/store/SavePath.h"

#include <cstdlib>

namespace hf {

std::string DefaultSavePath() {
    // The data-home rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/holdfire/holdfire.db";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/holdfire/holdfire.db";
    }
    return "holdfire.db";
}

}  // namespace hf
