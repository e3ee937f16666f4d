// PixelBlend: source-over blending for the software fills, one pixel at a time or four in
// 16-bit lanes. The four-pixel form uses the compiler's generic vector types, which become
// SSE2 on baseline x86-64 and 128-bit SIMD on the web without target-specific code. Both
// forms give the same bytes: each channel is round((src * a + dst * (255 - a)) / 255), and
// with the source alpha byte at 255 the result's alpha is a + dstAlpha * (255 - a) / 255.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace PixelBlend {

static_assert(std::endian::native == std::endian::little, "pixel lanes assume little-endian");

using U32x4 = uint32_t __attribute__((vector_size(16)));
using U16x8 = uint16_t __attribute__((vector_size(16)));
using I32x4 = int32_t __attribute__((vector_size(16)));

// `src` is an opaque ARGB colour laid over `dst` with coverage `a` (0..255); two channels at
// a time in 32-bit lanes.
inline uint32_t One(uint32_t dst, uint32_t src, uint32_t a) {
    uint32_t inv = 255 - a;
    uint32_t rb = (src & 0x00FF00FF) * a + (dst & 0x00FF00FF) * inv + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    uint32_t ag = ((src >> 8) & 0x00FF00FF) * a + ((dst >> 8) & 0x00FF00FF) * inv + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return rb | ag;
}

inline U32x4 Load(const uint32_t* pixels) {
    U32x4 v;
    std::memcpy(&v, pixels, sizeof v);
    return v;
}

inline void Store(uint32_t* pixels, U32x4 v) {
    std::memcpy(pixels, &v, sizeof v);
}

// The blue and red bytes of four pixels as 16-bit lanes (B, R, B, R, ...).
inline U16x8 BlueRed(U32x4 argb) {
    return reinterpret_cast<U16x8>(argb & 0x00FF00FFu);
}

// The green and alpha bytes of four pixels as 16-bit lanes (G, A, G, A, ...).
inline U16x8 GreenAlpha(U32x4 argb) {
    return reinterpret_cast<U16x8>((argb >> 8) & 0x00FF00FFu);
}

// Four coverages (0..255) spread so each pixel's applies to both of its 16-bit lanes.
inline U16x8 Spread(U32x4 coverage) {
    return reinterpret_cast<U16x8>(coverage | (coverage << 16));
}

// round(t / 255) per lane for t = x + 128 with x <= 255 * 255: no lane overflows 16 bits.
inline U16x8 Rounded(U16x8 t) {
    return (t + (t >> 8)) >> 8;
}

inline U32x4 Joined(U16x8 blueRed, U16x8 greenAlpha) {
    return reinterpret_cast<U32x4>(blueRed) | (reinterpret_cast<U32x4>(greenAlpha) << 8);
}

// Four pixels under one colour whose share is already weighed in: `srcBlueRed` and
// `srcGreenAlpha` hold src * a + 128 per lane, `inv` is 255 - a per lane.
inline U32x4 FourWeighed(U32x4 dst, U16x8 srcBlueRed, U16x8 srcGreenAlpha, U16x8 inv) {
    return Joined(Rounded(srcBlueRed + BlueRed(dst) * inv),
                  Rounded(srcGreenAlpha + GreenAlpha(dst) * inv));
}

// Four 16.16 fixed-point channel values as bytes: the integer part clamped to 0..255.
inline U32x4 RampBytes(I32x4 fixed) {
    I32x4 whole = fixed >> 16;
    whole &= ~(whole >> 31);  // negative: 0
    const I32x4 over = whole > 255;
    return reinterpret_cast<U32x4>((whole & ~over) | (over & 255));
}

// Four pixels under one colour, each with its own coverage (spread as by Spread()).
inline U32x4 Four(U32x4 dst, U16x8 srcBlueRed, U16x8 srcGreenAlpha, U16x8 a) {
    const U16x8 inv = 255 - a;
    return Joined(Rounded(srcBlueRed * a + BlueRed(dst) * inv + 128),
                  Rounded(srcGreenAlpha * a + GreenAlpha(dst) * inv + 128));
}

}  // namespace PixelBlend
