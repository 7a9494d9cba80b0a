#include "platform/render/GlApi.h"

#include <cstdint>

#include "platform/core/Log.h"

namespace hf::gl {

#define HF_GL_DEFINE(type, name) type name = nullptr;
HF_GL_FUNCTIONS(HF_GL_DEFINE)
#undef HF_GL_DEFINE

namespace {
bool loaded = false;
}

bool Load(ProcLookup lookup) {
    loaded = false;
    if (lookup == nullptr) {
        Log::Error("Renderer: no GL procedure lookup");
        return false;
    }
    // Function pointers cannot be cast from void* portably in one step; go through an integer
    // of the same width. The macro's arguments are a type and an identifier, which cannot take
    // parentheses.
    // NOLINTBEGIN(bugprone-macro-parentheses)
#define HF_GL_LOAD(type, name)                                                           \
    name = reinterpret_cast<type>(reinterpret_cast<std::uintptr_t>(lookup("gl" #name))); \
    if (name == nullptr) {                                                               \
        Log::Error("Renderer: missing GL entry point gl" #name);                         \
        return false;                                                                    \
    }
    // NOLINTEND(bugprone-macro-parentheses)
    HF_GL_FUNCTIONS(HF_GL_LOAD)  // NOLINT(performance-no-int-to-ptr)
#undef HF_GL_LOAD
    loaded = true;
    return true;
}

bool Loaded() { return loaded; }

}  // namespace hf::gl
