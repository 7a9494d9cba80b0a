// Shared enumerations of the game live in GameTypes.h; this unit keeps the library non-empty
// until the first behaviour lands.
#include "game/flow/GameTypes.h"
