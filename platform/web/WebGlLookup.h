#pragma once
// The renderer's GL entry points on the web: the WebGL2 functions emscripten links in, looked
// up by name in a table of exactly the functions the renderer loads.

#include "platform/render/GlApi.h"

namespace hf::web {

/// The lookup the renderer loads GL through; nullptr for a name outside the renderer's list.
void* LookupGlProc(const char* name);

}  // namespace hf::web
