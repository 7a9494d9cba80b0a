#pragma once
// Where the native build keeps the player's save.

#include <string>

namespace hf {

/// $XDG_DATA_HOME/holdfire/holdfire.db, else $HOME/.local/share/holdfire/holdfire.db, else
/// ./holdfire.db. An empty or relative XDG_DATA_HOME and an empty HOME count as unset.
std::string DefaultSavePath();

}  // namespace hf
