#pragma once
// Four floats in one register, for the few loops of the physics step that run for every collider
// on every step: a point or a box corner is x, y, z and a spare fourth lane. Built on the
// compiler's vector types (GCC and Clang), which become SSE on the desktop and plain or SIMD wasm
// in the browser. Each operation is the same IEEE operation the scalar code makes, lane by lane,
// so results are the same bit for bit. Only the first three lanes are ever tested or stored.

#include <cstdint>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/core/Math.h"

namespace hf::physics::lanes {

using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

inline F4 Make(Vec3 v, float w = 0.0f) { return F4{v.x, v.y, v.z, w}; }
/// Four floats from memory; the caller makes sure all four lie inside one object.
inline F4 Load4(const float* p) {
    F4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline F4 Splat(float f) { return F4{f, f, f, f}; }
inline void Store3(F4 v, float* p) {
    p[0] = v[0];
    p[1] = v[1];
    p[2] = v[2];
}

/// Lane by lane, as std::min(a, b) and std::max(a, b) are for each pair: b when b is the
/// smaller (larger), otherwise a.
inline F4 Min(F4 a, F4 b) { return b < a ? b : a; }
inline F4 Max(F4 a, F4 b) { return a < b ? b : a; }
/// The same bits as another type of the same size (the browser's library has no std::bit_cast).
template <typename To, typename From>
To Bits(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
inline F4 Abs(F4 a) {
    return Bits<F4>(Bits<I4>(a) & I4{0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff});
}
/// The largest of the first three lanes, as std::max(x, std::max(y, z)).
inline float Max3(F4 v) {
    const float yz = v[1] < v[2] ? v[2] : v[1];
    return v[0] < yz ? yz : v[0];
}

/// True when the comparison held in each of the first three lanes.
inline bool All3(I4 m) {
#if defined(__SSE__)
    return (_mm_movemask_ps(Bits<__m128>(m)) & 7) == 7;
#else
    return (m[0] & m[1] & m[2]) != 0;
#endif
}

/// Reads a box's two corners as they lie in an Aabb (six floats), with two loads inside it.
inline void LoadBox(const float* box, F4* low, F4* high) {
    F4 first, last;
    std::memcpy(&first, box, sizeof first);    // min x y z, max x
    std::memcpy(&last, box + 2, sizeof last);  // min z, max x y z
    *low = first;
    *high = __builtin_shufflevector(last, last, 1, 2, 3, 3);
}

/// Writes a box's two corners (the first three lanes of each) as they lie in an Aabb.
inline void StoreBox(F4 low, F4 high, float* box) {
    const F4 first = __builtin_shufflevector(low, high, 0, 1, 2, 4);
    std::memcpy(box, &first, sizeof first);
    box[4] = high[1];
    box[5] = high[2];
}

}  // namespace hf::physics::lanes
