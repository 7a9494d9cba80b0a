// The real prototypes first: this file takes the addresses of emscripten's own gl* functions.
#include <GLES3/gl3.h>
// GlApi.h asks for no prototypes; they are already in, and the header guard keeps them.
#undef GL_GLES_PROTOTYPES

#include "platform/web/WebGlLookup.h"

#include <cstring>

namespace hf::web {

void* LookupGlProc(const char* name) {
    if (name == nullptr) return nullptr;
#define HF_GL_LOOKUP(type, fn) \
    if (std::strcmp(name, "gl" #fn) == 0) return reinterpret_cast<void*>(&::gl##fn);
    HF_GL_FUNCTIONS(HF_GL_LOOKUP)
#undef HF_GL_LOOKUP
    return nullptr;
}

}  // namespace hf::web
