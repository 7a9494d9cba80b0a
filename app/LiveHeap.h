#pragma once
// The bytes the process holds on the heap right now, for soak runs that watch memory over many
// levels. Under the address sanitizer it asks the sanitizer's allocator; otherwise the C
// library's allocator statistics.

#include <cstddef>
#include <optional>

namespace hf::app {

/// Nothing when the build's allocator cannot tell.
std::optional<std::size_t> LiveHeapBytes();

}  // namespace hf::app
