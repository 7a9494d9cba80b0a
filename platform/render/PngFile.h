#pragma once
// Writing frames to PNG files (screenshots, test images).

#include <cstdint>
#include <string>
#include <vector>

namespace hf {

/// Writes RGBA rows (top row first) as a PNG; false with one error line when the file cannot
/// be written or the buffer does not match the size. Parent folders must exist.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);

}  // namespace hf
