#pragma once
// A frame read back from the renderer (RGBA, rows from the top) and the measures the screenshot
// tests take of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace hf::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                              static_cast<std::size_t>(x)) *
                                 4;
    }
    /// Share of the pixels in the rectangle (clipped to the picture) for which `test` holds.
    template <class F>
    double Share(int x0, int y0, int x1, int y1, F test) const {
        int hits = 0, all = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x, ++all) {
                if (test(At(x, y))) ++hits;
            }
        }
        return all > 0 ? static_cast<double>(hits) / all : 0.0;
    }
    /// The same for any rectangle with `min` and `max` corners in pixels.
    template <class Rect, class F>
    double Share(const Rect& r, F test) const {
        return Share(static_cast<int>(r.min.x), static_cast<int>(r.min.y),
                     static_cast<int>(r.max.x), static_cast<int>(r.max.y), test);
    }
    /// The mean column of the pixels for which `test` holds, or -1.
    template <class F>
    double MeanColumn(F test) const {
        double sum = 0.0;
        int n = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (test(At(x, y))) sum += x, ++n;
            }
        }
        return n > 0 ? sum / n : -1.0;
    }
    /// The topmost row holding a pixel for which `test` holds, or -1.
    template <class F>
    int TopRow(F test) const {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (test(At(x, y))) return y;
            }
        }
        return -1;
    }
    double MeanBrightness() const {
        double sum = 0.0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
        const std::size_t pixels = rgba.size() / 4;
        return sum / (3.0 * static_cast<double>(pixels));
    }
};

}  // namespace hf::test
