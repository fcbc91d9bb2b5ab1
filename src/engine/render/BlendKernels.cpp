/*
 * Row kernels that blend 32-bit texels onto rows of ARGB pixels, tinted or plain, along with
 * fills, stretching between two rows and division by 255. The public functions at the end pick a
 * scalar, SSE2 or AVX2 version by one shared level, detected on first use and changeable through
 * SetLevel. A vector version hands rows too short for it to the next narrower one, or leaves it
 * the remainder. The versions repeat the same roundings in the same order, so a change to the
 * arithmetic of one has to be made in the others too.
 */
#include "engine/render/BlendKernels.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Compiled for every x86-64, run only where the processor says it has AVX2.
#define MATCH3_BLEND_AVX2 1
#include <immintrin.h>
// Lets a function use AVX2 instructions while the rest is compiled for the baseline processor.
// Helpers called from such a function carry it too, and entry from ordinary code has to stay
// behind a check for Level::Avx2.
#define AVX2_FN __attribute__((target("avx2")))
#endif

namespace engine::blend {
namespace {

// ---- Plain C: one pixel at a time (the tails of the vector rows, and the reference). ----

inline uint32_t Red(uint32_t p, bool swapped) { return swapped ? p & 0xff : (p >> 16) & 0xff; }
inline uint32_t Blue(uint32_t p, bool swapped) { return swapped ? (p >> 16) & 0xff : p & 0xff; }

// Plain alpha blending with a division by 256: a channel of 200 over 100 at alpha 128 gives 100 +
// (100 * 128 >> 8) = 150. The texel has red in its low byte and the pixel has blue there, hence
// the exchange while redBlue is built.
inline void BlendSwappedTexel(uint32_t texel, uint32_t& pixel) {
    const uint32_t sa = texel >> 24;
    if (sa == 0) return;
    // Red and blue blended side by side in one word, green apart, with the word's carries
    // and borrows, as SDL does: the same as each channel on its own, rounded down.
    const uint32_t redBlue = ((texel & 0xff00ffu) >> 16) | ((texel & 0xffu) << 16);
    const uint32_t green = texel & 0xff00u;
    // Opaque texels need their own branch because the division by 256 falls short: 200 over 100 at
    // alpha 255 would give 100 + (100 * 255 >> 8) = 199.
    if (sa == 255) {
        pixel = 0xff000000u | green | redBlue;
        return;
    }
    const uint32_t d = pixel;
    const uint32_t dRedBlue = d & 0xff00ffu, dGreen = d & 0xff00u;
    // The difference may be negative and wraps as unsigned; the shift and the mask bring it back
    // into range. With 100 over 200 at alpha 128 the step is -50, giving 150.
    const uint32_t outRedBlue = (dRedBlue + ((redBlue - dRedBlue) * sa >> 8)) & 0xff00ffu;
    const uint32_t outGreen = (dGreen + ((green - dGreen) * sa >> 8)) & 0xff00u;
    // Alpha is weighted by 255 - sa but still divided by 256, so an opaque pixel under alpha 128
    // ends at 128 + (255 * 127 >> 8) = 254.
    const uint32_t outAlpha = sa + ((d >> 24) * (sa ^ 0xffu) >> 8);
    pixel = outRedBlue | outGreen | (outAlpha << 24);
}

// Tints the texel, scales its alpha, multiplies the colour by that alpha, then puts it over the
// pixel or adds it, rounding down at each step. Red 200 with tint 128 gives 100; alpha 255 with
// tint alpha 128 gives 128; the premultiplied red is 100 * 128 / 255 = 50; over a pixel red of 100
// the result is 50 + 127 * 100 / 255 = 99.
inline void TintTexel(uint32_t texel, uint32_t& pixel, Tint c, bool tint, bool swapped, bool add) {
    uint32_t sa = texel >> 24;
    if (sa == 0) return;
    uint32_t sr = Red(texel, swapped), sg = (texel >> 8) & 0xff, sb = Blue(texel, swapped);
    // (A channel times 255 / 255 is itself: white and opaque skip the sums.)
    if (tint) {
        sr = sr * c.r / 255;
        sg = sg * c.g / 255;
        sb = sb * c.b / 255;
    }
    if (c.a != 255) sa = sa * c.a / 255;
    // An opaque texel replaces the pixel, except when adding, where the old colour still belongs
    // in the sum.
    if (sa == 255 && !add) {
        pixel = 0xff000000u | (sr << 16) | (sg << 8) | sb;
        return;
    }
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    const uint32_t d = pixel;
    uint32_t da = d >> 24, dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff;
    if (add) {
        // Added light stops at 255 instead of carrying into the next channel, and da keeps the
        // pixel's own alpha.
        dr = std::min<uint32_t>(sr + dr, 255);
        dg = std::min<uint32_t>(sg + dg, 255);
        db = std::min<uint32_t>(sb + db, 255);
    } else {
        dr = sr + (255 - sa) * dr / 255;
        dg = sg + (255 - sa) * dg / 255;
        db = sb + (255 - sa) * db / 255;
        da = sa + (255 - sa) * da / 255;
    }
    pixel = (da << 24) | (dr << 16) | (dg << 8) | db;
}

// Looks at the colour alone; callers test c.a separately.
bool Tinted(Tint c) { return c.r != 255 || c.g != 255 || c.b != 255; }

// The first half of TintTexel, with the same roundings. Following it with OverTexel therefore
// gives the same pixel as TintTexel without add, and the result is in the pixel's channel order
// whatever `swapped` was.
inline uint32_t PremultipliedTexel(uint32_t texel, Tint c, bool swapped) {
    uint32_t sa = texel >> 24;
    if (sa == 0) return 0;
    uint32_t sr = Red(texel, swapped), sg = (texel >> 8) & 0xff, sb = Blue(texel, swapped);
    if (Tinted(c)) {
        sr = sr * c.r / 255;
        sg = sg * c.g / 255;
        sb = sb * c.b / 255;
    }
    if (c.a != 255) sa = sa * c.a / 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    return (sa << 24) | (sr << 16) | (sg << 8) | sb;
}

inline void OverTexel(uint32_t s, uint32_t& pixel) {
    const uint32_t a = s >> 24;
    if (a == 0) return;
    if (a == 255) {
        pixel = s;
        return;
    }
    const uint32_t d = pixel, k = 255 - a;
    // The texel has to be premultiplied, no channel above its alpha: then s + (255 - a) * d / 255
    // stays within 255 and nothing carries into the neighbouring channel.
    const auto channel = [&](int shift) { return (((s >> shift) & 0xff) + k * ((d >> shift) & 0xff) / 255) << shift; };
    pixel = channel(24) | channel(16) | channel(8) | channel(0);
}

void OverScalar(const uint32_t* src, uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i) OverTexel(src[i], dst[i]);
}

void BlendSwappedScalar(const uint32_t* src, uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i) BlendSwappedTexel(src[i], dst[i]);
}

// With `columns`, pixel i takes texel columns[i], so a row can be stretched, shrunk or mirrored; a
// null pointer means texel i for pixel i.
void TintScalar(const uint32_t* src, const int* columns, uint32_t* dst, int n, Tint c, bool swapped, bool add) {
    const bool tint = Tinted(c);
    if (columns)
        for (int i = 0; i < n; ++i) TintTexel(src[columns[i]], dst[i], c, tint, swapped, add);
    else
        for (int i = 0; i < n; ++i) TintTexel(src[i], dst[i], c, tint, swapped, add);
}

#if defined(__SSE2__)
// ---- SSE2: four pixels at a time, each channel in a 16-bit lane. ----

// x / 255 rounded down for every 16-bit x: x * 0x8081 / 2^23 is above x / 255 by less than
// 1/255 of a step, too little to reach the next whole number.
inline __m128i Div255(__m128i x) {
    // The high half of the product is a shift by 16, and 7 more make 23: 25600 gives 12850, then
    // 100. The largest product of two channels, 255 * 255 = 65025, still fits a lane, so callers
    // can multiply first and divide afterwards.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}
// Red and blue of each pixel swapped (ABGR <-> ARGB), in 16-bit lanes.
inline __m128i Swap16(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
}
// Each pixel's alpha in its four lanes.
inline __m128i Alpha16(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
// The same on packed pixels.
inline __m128i Swap32(__m128i x) {
    const __m128i byte = _mm_set1_epi32(0xff);
    return _mm_or_si128(_mm_and_si128(x, _mm_set1_epi32(static_cast<int>(0xff00ff00u))),
                        _mm_or_si128(_mm_and_si128(_mm_srli_epi32(x, 16), byte), _mm_slli_epi32(_mm_and_si128(x, byte), 16)));
}
// All ones in the three colour lanes and zero in the alpha lane. _mm_set_epi16 lists the highest
// lane first, which is why alpha leads here.
inline __m128i ColourLanes() { return _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1); }

inline __m128i BlendSwapped4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = ColourLanes();
    // What is left for the pixel after subtracting a: 256 - a for colour, 255 - a for alpha, as in
    // BlendSwappedTexel. A colour sum is at most 255 * 256 = 65280, so it fits 16 unsigned bits.
    const __m128i keep = _mm_set_epi16(255, 256, 256, 256, 255, 256, 256, 256);
    const __m128i sLo = Swap16(_mm_unpacklo_epi8(s, zero)), sHi = Swap16(_mm_unpackhi_epi8(s, zero));
    // Each channel (s a + d (256 - a)) / 256, the alpha a + da (255 - a) / 256.
    const auto half = [&](__m128i s16, __m128i d16) {
        const __m128i a = Alpha16(s16);
        // In the alpha lane the texel's weight is masked to zero, leaving the pixel's share alone;
        // the texel's alpha joins after the shift. A colour of 200 over 100 at alpha 128 gives
        // (25600 + 12800) >> 8 = 150, the scalar result.
        const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s16, _mm_and_si128(a, colour)), _mm_mullo_epi16(d16, _mm_sub_epi16(keep, a)));
        return _mm_add_epi16(_mm_srli_epi16(sum, 8), _mm_andnot_si128(colour, a));
    };
    const __m128i blended = _mm_packus_epi16(half(sLo, _mm_unpacklo_epi8(d, zero)), half(sHi, _mm_unpackhi_epi8(d, zero)));
    // The formula is not exact at the two ends, so those pixels are chosen by mask. At alpha 0 a
    // pixel alpha of 255 would become 255 * 255 >> 8 = 254, and at alpha 255 the colour would fall
    // short of the texel.
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i none = _mm_cmpeq_epi32(alpha, zero);
    const __m128i full = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i shown = _mm_or_si128(_mm_and_si128(full, _mm_packus_epi16(sLo, sHi)), _mm_andnot_si128(full, blended));
    return _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, shown));
}

inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// A row's last four pixels are worked out first, from the pixels as they are, and stored
// last: where they overlap the groups of four before them they come out the same, each pixel
// being worked out from its own texel and its own old value.
// (Four texels at a time, at least four: groups of no alpha leave their pixels alone, opaque
// ones are stored as `opaque` gives them, the rest `mix`ed with their pixels.)
template <class Opaque, class Mix>
void Groups4(const uint32_t* src, uint32_t* dst, int n, Opaque opaque, Mix mix) {
    // For n = 10 the tail covers pixels 6 to 9 and the loop covers 0 to 7, so 6 and 7 are worked
    // out twice. With n below 4 this would be negative and the load would start before the row,
    // hence the check in the callers.
    const int last = n - 4;
    // The tail goes through `mix` whatever its alphas are, so `mix` has to be right for clear and
    // opaque texels as well; the tests in the loop are shortcuts.
    const __m128i tail = mix(Load4(src + last), Load4(dst + last));
    for (int i = 0; i < last; i += 4) {
        const __m128i s = Load4(src + i);
        const __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff) Store4(dst + i, opaque(s));
        else Store4(dst + i, mix(s, Load4(dst + i)));
    }
    Store4(dst + last, tail);
}

void BlendSwappedSse2(const uint32_t* src, uint32_t* dst, int n) {
    // Too short for the overlapping tail; the scalar row gives the same pixels.
    if (n < 4) return BlendSwappedScalar(src, dst, n);
    Groups4(src, dst, n, Swap32, BlendSwapped4);
}

// Four texels, in the screen's order, tinted by `mod` ([b g r a] twice) over four pixels.
template <bool Swapped, bool Add>
inline __m128i Tint4(__m128i s, __m128i d, __m128i mod) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = ColourLanes();
    const __m128i opaque = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i all = _mm_set1_epi16(255);
    // The texel times the colour, then its colour times its alpha (the alpha times 255).
    const auto source = [&](__m128i s16) {
        if (Swapped) s16 = Swap16(s16);
        // The same steps as TintTexel in the same order. TintTexel skips a factor of 255 where
        // this multiplies by it, which changes nothing, as x * 255 / 255 is x.
        s16 = Div255(_mm_mullo_epi16(s16, mod));
        const __m128i a = Alpha16(s16);
        // The alpha lane is multiplied by 255 rather than by itself, so the division gives the
        // alpha back unchanged while the colours become premultiplied.
        return Div255(_mm_mullo_epi16(s16, _mm_or_si128(_mm_and_si128(a, colour), opaque)));
    };
    const __m128i sLo = source(_mm_unpacklo_epi8(s, zero)), sHi = source(_mm_unpackhi_epi8(s, zero));
    if (Add) {
        // The light added to the colour, saturated; the pixel's alpha stays.
        const __m128i light = _mm_and_si128(_mm_packus_epi16(sLo, sHi), _mm_set1_epi32(0x00ffffff));
        return _mm_adds_epu8(d, light);
    }
    // Then s + (255 - a) d / 255 in every channel, the alpha too.
    const auto over = [&](__m128i s16, __m128i d16) {
        return _mm_add_epi16(s16, Div255(_mm_mullo_epi16(_mm_sub_epi16(all, Alpha16(s16)), d16)));
    };
    return _mm_packus_epi16(over(sLo, _mm_unpacklo_epi8(d, zero)), over(sHi, _mm_unpackhi_epi8(d, zero)));
}

template <bool Gather>
inline __m128i Texels4(const uint32_t* src, const int* columns, int i) {
    // The template flag decides, not the pointer: without Gather the columns are not touched.
    if (!Gather) return Load4(src + i);
    const int* k = columns + i;
    return _mm_setr_epi32(static_cast<int>(src[k[0]]), static_cast<int>(src[k[1]]), static_cast<int>(src[k[2]]),
                          static_cast<int>(src[k[3]]));
}

// (The last four first, as for the untinted rows.)
template <bool Swapped, bool Add, bool Gather>
void TintSse2(const uint32_t* src, const int* columns, uint32_t* dst, int n, Tint c) {
    if (n < 4) return TintScalar(src, Gather ? columns : nullptr, dst, n, c, Swapped, Add);
    // Highest lane first, so from the bottom the lanes run b g r a, matching an ARGB pixel widened
    // from its bytes.
    const __m128i mod = _mm_set_epi16(c.a, c.r, c.g, c.b, c.a, c.r, c.g, c.b);
    const int last = n - 4;
    // Read before the loop stores anything: the loop may overwrite some of these pixels, and
    // blending over the new values would apply the texels twice.
    const __m128i tail = Tint4<Swapped, Add>(Texels4<Gather>(src, columns, last), Load4(dst + last), mod);
    // Texels of no alpha leave their pixels alone; opaque ones drawn as they are cover them.
    const bool plain = !Add && !Tinted(c) && c.a == 255;
    for (int i = 0; i < last; i += 4) {
        const __m128i s = Texels4<Gather>(src, columns, i);
        const __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_setzero_si128())) == 0xffff) continue;
        // Copying is right just when neither the tint nor its alpha changes the texel and nothing
        // is added; otherwise even opaque texels need the full sums.
        if (plain && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xffff)
            Store4(dst + i, Swapped ? Swap32(s) : s);
        else
            Store4(dst + i, Tint4<Swapped, Add>(s, Load4(dst + i), mod));
    }
    Store4(dst + last, tail);
}

template <bool Swapped, bool Add>
void TintSse2(const uint32_t* src, const int* columns, uint32_t* dst, int n, Tint c) {
    if (columns) TintSse2<Swapped, Add, true>(src, columns, dst, n, c);
    else TintSse2<Swapped, Add, false>(src, columns, dst, n, c);
}

// Four premultiplied texels over four pixels.
inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i all = _mm_set1_epi16(255);
    const auto over = [&](__m128i s16, __m128i d16) {
        // A clear premultiplied texel is all zeros and 255 * d / 255 is d, so the pixel comes out
        // unchanged without a mask. An opaque one leaves a weight of 0 and replaces it.
        return _mm_add_epi16(s16, Div255(_mm_mullo_epi16(_mm_sub_epi16(all, Alpha16(s16)), d16)));
    };
    return _mm_packus_epi16(over(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                            over(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
}

void OverSse2(const uint32_t* src, uint32_t* dst, int n) {
    if (n < 4) return OverScalar(src, dst, n);
    Groups4(src, dst, n, [](__m128i s) { return s; }, Over4);
}

#if defined(MATCH3_BLEND_AVX2)
// ---- AVX2: the same eight pixels at a time (each half of a register holds four). ----

AVX2_FN inline __m256i Div255x8(__m256i x) {
    return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
}
AVX2_FN inline __m256i Alpha16x8(__m256i x) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
AVX2_FN inline __m256i Swap32x8(__m256i x) {
    // The byte shuffle works inside each 128-bit half, so the order for four pixels is written out
    // twice.
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0, 3, 6, 5, 4, 7, 10,
                                           9, 8, 11, 14, 13, 12, 15);
    return _mm256_shuffle_epi8(x, order);
}
AVX2_FN inline __m256i ColourLanesx8() { return _mm256_set1_epi64x(0x0000ffffffffffffll); }
AVX2_FN inline bool AllAlpha(__m256i s, int alpha) {
    // The byte mask has 32 bits; all of them set reads as -1 in an int.
    return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_srli_epi32(s, 24), _mm256_set1_epi32(alpha))) == -1;
}

AVX2_FN inline __m256i BlendSwappedHalf(__m256i s16, __m256i d16, __m256i a) {
    const __m256i colour = ColourLanesx8();
    const __m256i keep = _mm256_set1_epi64x(0x00ff010001000100ll); // 255 for the alpha, 256 for the rest
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(s16, _mm256_and_si256(a, colour)),
                                         _mm256_mullo_epi16(d16, _mm256_sub_epi16(keep, a)));
    return _mm256_add_epi16(_mm256_srli_epi16(sum, 8), _mm256_andnot_si256(colour, a));
}

AVX2_FN inline __m256i BlendSwapped8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i swapped = Swap32x8(s);
    // Each alpha in the 16-bit lanes of its pixel, for the low and the high two pixels of each half.
    const __m256i lowAlpha = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3, -1, 3,
                                              -1, 7, -1, 7, -1, 7, -1, 7, -1);
    // Adds 8 to the low byte of each 16-bit lane, turning 3 and 7 into 11 and 15. The high bytes
    // stay -1, which makes the shuffle write zero there; adding 8 to every byte would turn them
    // into real indices.
    const __m256i highAlpha = _mm256_add_epi8(lowAlpha, _mm256_set1_epi16(8));
    // Unpacking and packing both work within the 128-bit halves, so the pixels return to their
    // places without a permute across them.
    const __m256i blended = _mm256_packus_epi16(
        BlendSwappedHalf(_mm256_unpacklo_epi8(swapped, zero), _mm256_unpacklo_epi8(d, zero), _mm256_shuffle_epi8(s, lowAlpha)),
        BlendSwappedHalf(_mm256_unpackhi_epi8(swapped, zero), _mm256_unpackhi_epi8(d, zero), _mm256_shuffle_epi8(s, highAlpha)));
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i none = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i full = _mm256_cmpeq_epi32(alpha, _mm256_set1_epi32(255));
    const __m256i shown = _mm256_blendv_epi8(blended, swapped, full);
    return _mm256_blendv_epi8(shown, d, none);
}

AVX2_FN inline __m256i Load8(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
AVX2_FN inline void Store8(uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// (Eight at a time, at least eight, the last eight first, as for four.)
template <__m256i (*Opaque)(__m256i), __m256i (*Mix)(__m256i, __m256i)>
AVX2_FN void Groups8(const uint32_t* src, uint32_t* dst, int n) {
    // For n = 20 the tail is 12 to 19 and the loop covers 0 to 15. As in Groups4, the tail is read
    // before the first store and `Mix` has to cope with any alpha; n has to be at least 8.
    const int last = n - 8;
    const __m256i tail = Mix(Load8(src + last), Load8(dst + last));
    for (int i = 0; i < last; i += 8) {
        const __m256i s = Load8(src + i);
        if (AllAlpha(s, 0)) continue;
        if (AllAlpha(s, 255)) Store8(dst + i, Opaque(s));
        else Store8(dst + i, Mix(s, Load8(dst + i)));
    }
    Store8(dst + last, tail);
}

AVX2_FN void BlendSwappedAvx2(const uint32_t* src, uint32_t* dst, int n) {
    // Rows under 8 step down to SSE2, which itself steps down to scalar under 4.
    if (n < 8) return BlendSwappedSse2(src, dst, n);
    Groups8<Swap32x8, BlendSwapped8>(src, dst, n);
}

AVX2_FN inline __m256i TintSource(__m256i s16, __m256i mod) {
    const __m256i opaque = _mm256_set1_epi64x(0x00ff000000000000ll);
    s16 = Div255x8(_mm256_mullo_epi16(s16, mod));
    const __m256i a = Alpha16x8(s16);
    return Div255x8(_mm256_mullo_epi16(s16, _mm256_or_si256(_mm256_and_si256(a, ColourLanesx8()), opaque)));
}
AVX2_FN inline __m256i TintOver(__m256i s16, __m256i d16) {
    return _mm256_add_epi16(s16, Div255x8(_mm256_mullo_epi16(_mm256_sub_epi16(_mm256_set1_epi16(255), Alpha16x8(s16)), d16)));
}

template <bool Swapped, bool Add>
AVX2_FN inline __m256i Tint8(__m256i s, __m256i d, __m256i mod) {
    const __m256i zero = _mm256_setzero_si256();
    // The swap is done once on the packed bytes, where Tint4 does it on the widened lanes; after
    // it the texel is in the pixel's order and both halves share TintSource.
    if (Swapped) s = Swap32x8(s);
    const __m256i sLo = TintSource(_mm256_unpacklo_epi8(s, zero), mod);
    const __m256i sHi = TintSource(_mm256_unpackhi_epi8(s, zero), mod);
    if (Add) return _mm256_adds_epu8(d, _mm256_and_si256(_mm256_packus_epi16(sLo, sHi), _mm256_set1_epi32(0x00ffffff)));
    return _mm256_packus_epi16(TintOver(sLo, _mm256_unpacklo_epi8(d, zero)), TintOver(sHi, _mm256_unpackhi_epi8(d, zero)));
}

AVX2_FN inline __m256i Over8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi16(TintOver(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero)),
                               TintOver(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero)));
}

// Premultiplied texels are already in the pixel's order, so opaque groups are stored as they are.
AVX2_FN inline __m256i Same8(__m256i s) { return s; }

AVX2_FN void OverAvx2(const uint32_t* src, uint32_t* dst, int n) {
    if (n < 8) return OverSse2(src, dst, n);
    Groups8<Same8, Over8>(src, dst, n);
}

template <bool Gather>
AVX2_FN inline __m256i Texels8(const uint32_t* src, const int* columns, int i) {
    if (!Gather) return Load8(src + i);
    const int* k = columns + i;
    // Eight columns one after another (a texture near its own size) are loaded at once.
    const __m256i step = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(k)), _mm256_set1_epi32(k[0]));
    // Columns 40 to 47 differ from the first by 0 to 7 and become one load at 40. Columns such as
    // 40, 40, 41 fail the test and are fetched one by one below.
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(step, _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))) == -1) return Load8(src + k[0]);
    return _mm256_setr_epi32(static_cast<int>(src[k[0]]), static_cast<int>(src[k[1]]), static_cast<int>(src[k[2]]),
                             static_cast<int>(src[k[3]]), static_cast<int>(src[k[4]]), static_cast<int>(src[k[5]]),
                             static_cast<int>(src[k[6]]), static_cast<int>(src[k[7]]));
}

template <bool Swapped, bool Add, bool Gather>
AVX2_FN void TintAvx2(const uint32_t* src, const int* columns, uint32_t* dst, int n, Tint c) {
    if (n < 8) return TintSse2<Swapped, Add, Gather>(src, columns, dst, n, c);
    const __m256i mod = _mm256_set1_epi64x(static_cast<long long>((uint64_t{c.a} << 48) | (uint64_t{c.r} << 32) |
                                                                  (uint64_t{c.g} << 16) | uint64_t{c.b}));
    const int last = n - 8;
    // The old pixels under the tail are read before the loop can change them, as in TintSse2.
    const __m256i tail = Tint8<Swapped, Add>(Texels8<Gather>(src, columns, last), Load8(dst + last), mod);
    // Opaque texels drawn as they are cover their pixels.
    const bool plain = !Add && !Tinted(c) && c.a == 255;
    for (int i = 0; i < last; i += 8) {
        const __m256i s = Texels8<Gather>(src, columns, i);
        if (AllAlpha(s, 0)) continue;
        if (plain && AllAlpha(s, 255)) Store8(dst + i, Swapped ? Swap32x8(s) : s);
        else Store8(dst + i, Tint8<Swapped, Add>(s, Load8(dst + i), mod));
    }
    Store8(dst + last, tail);
}

template <bool Swapped, bool Add>
void TintAvx2(const uint32_t* src, const int* columns, uint32_t* dst, int n, Tint c) {
    if (columns) TintAvx2<Swapped, Add, true>(src, columns, dst, n, c);
    else TintAvx2<Swapped, Add, false>(src, columns, dst, n, c);
}
#endif

// The kernel of the current level for these texels.
template <bool Swapped, bool Add>
void TintVector(const uint32_t* src, const int* columns, uint32_t* dst, int n, Tint c, Level level) {
#if defined(MATCH3_BLEND_AVX2)
    if (level == Level::Avx2) return TintAvx2<Swapped, Add>(src, columns, dst, n, c);
#endif
    TintSse2<Swapped, Add>(src, columns, dst, n, c);
}

void TintVector(const uint32_t* src, const int* columns, uint32_t* dst, int n, Tint c, bool swapped, bool add,
                Level level) {
    // Turns the run-time flags into template arguments once per row, so the loops over the pixels
    // carry no tests for them.
    if (swapped) {
        if (add) TintVector<true, true>(src, columns, dst, n, c, level);
        else TintVector<true, false>(src, columns, dst, n, c, level);
    } else {
        if (add) TintVector<false, true>(src, columns, dst, n, c, level);
        else TintVector<false, false>(src, columns, dst, n, c, level);
    }
}
#endif

Level Detect() {
#if defined(MATCH3_BLEND_AVX2)
    // Asks the processor at run time, since the AVX2 code is built in whether or not the machine
    // can run it.
    if (__builtin_cpu_supports("avx2")) return Level::Avx2;
#endif
#if defined(__SSE2__)
    return Level::Sse2;
#else
    return Level::Scalar;
#endif
}

// The one level shared by the kernels here, set by Detect on the first call. It is returned by
// reference so that SetLevel can write to it, and the next row drawn sees the change.
Level& Current() {
    static Level level = Detect();
    return level;
}

void TintAny(const uint32_t* src, const int* columns, uint32_t* dst, int n, Tint c, bool swapped, bool add) {
#if defined(__SSE2__)
    if (Current() != Level::Scalar) return TintVector(src, columns, dst, n, c, swapped, add, Current());
#endif
    TintScalar(src, columns, dst, n, c, swapped, add);
}
} // namespace

Level BestLevel() { return Detect(); }
Level CurrentLevel() { return Current(); }
// The minimum caps a request at what the machine can run, which rests on the Level values rising
// from Scalar through Sse2 to Avx2. Asking for Avx2 on an SSE2 machine gives Sse2.
void SetLevel(Level level) { Current() = std::min(level, BestLevel()); }

namespace {
// A row kernel at the current level (null: not built for that level).
using Row = void (*)(const uint32_t*, uint32_t*, int);
// Tries the widest kernel first and falls through a null one to the next, so the scalar row has to
// be present.
void RowAtLevel(Row scalar, Row sse2, Row avx2, const uint32_t* src, uint32_t* dst, int n) {
    if (avx2 && Current() == Level::Avx2) return avx2(src, dst, n);
    if (sse2 && Current() != Level::Scalar) return sse2(src, dst, n);
    scalar(src, dst, n);
}
#if defined(MATCH3_BLEND_AVX2)
// In a build without these kernels their names are not declared, so the macro drops the name and
// leaves a null pointer in its place.
#define MATCH3_AVX2_ROW(f) f
#else
#define MATCH3_AVX2_ROW(f) nullptr
#endif
#if defined(__SSE2__)
#define MATCH3_SSE2_ROW(f) f
#else
#define MATCH3_SSE2_ROW(f) nullptr
#endif
} // namespace

void BlendSwappedRow(const uint32_t* src, uint32_t* dst, int n) {
    RowAtLevel(BlendSwappedScalar, MATCH3_SSE2_ROW(BlendSwappedSse2), MATCH3_AVX2_ROW(BlendSwappedAvx2), src, dst, n);
}

void BlendSwappedRows(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int n, int rows) {
    // The level looked up once for all the rows.
    Row row = BlendSwappedScalar;
    if (MATCH3_AVX2_ROW(BlendSwappedAvx2) && Current() == Level::Avx2) row = MATCH3_AVX2_ROW(BlendSwappedAvx2);
    else if (MATCH3_SSE2_ROW(BlendSwappedSse2) && Current() != Level::Scalar) row = MATCH3_SSE2_ROW(BlendSwappedSse2);
    // The pitches are in bytes, so the step is taken on byte pointers: with a pitch of 1024, row 3
    // starts 3072 bytes in. Widening i first keeps the product from overflowing an int.
    for (int i = 0; i < rows; ++i)
        row(reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(src) + static_cast<ptrdiff_t>(i) * srcPitch),
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<ptrdiff_t>(i) * dstPitch), n);
}

// The starting pair, texel 0 made into 0, is already a correct result, because a texel of no alpha
// premultiplies to 0; a row that begins clear needs no work until the texel changes.
void PremultiplyRow(const uint32_t* src, uint32_t* out, int n, Tint c, bool swapped) {
    // Texels come in runs (a glyph's inside, its clear surround): each run worked out once.
    uint32_t last = 0, made = 0;
    for (int i = 0; i < n; ++i) {
        if (src[i] != last) {
            last = src[i];
            made = PremultipliedTexel(last, c, swapped);
        }
        out[i] = made;
    }
}

// Expects texels as PremultiplyRow makes them. The two together give what TintRow gives, so a row
// prepared once can be drawn repeatedly.
void OverRow(const uint32_t* src, uint32_t* dst, int n) {
    RowAtLevel(OverScalar, MATCH3_SSE2_ROW(OverSse2), MATCH3_AVX2_ROW(OverAvx2), src, dst, n);
}

void TintRow(const uint32_t* src, uint32_t* dst, int n, Tint c, bool swapped) {
    TintAny(src, nullptr, dst, n, c, swapped, false);
}

void TintColumns(const uint32_t* src, const int* columns, uint32_t* dst, int n, Tint c, bool swapped,
                 bool add) {
    TintAny(src, columns, dst, n, c, swapped, add);
}

#if defined(MATCH3_BLEND_AVX2)
namespace {
// Returns how many values were done, a multiple of 16, and the caller carries on from there.
AVX2_FN int DivideBy255Avx2(const uint16_t* in, uint16_t* out, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i),
                            Div255x8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i))));
    return i;
}
} // namespace
#endif

// Bilinear stretching with weights out of 128. `down` and the step weights have to lie in 0 to
// 128, `mixed` has to hold 4 * width values, and each step's index needs a right neighbour within
// the row, since it is read even at weight 0.
void StretchRow(const uint32_t* upper, const uint32_t* under, int width, int down, const StretchStep* columns, int n,
                uint32_t* out, uint16_t* mixed) {
    // Down the two rows first: four sums of up to 255 x 128 a texel, kept unrounded.
    const auto w = static_cast<uint32_t>(down);
    int k = 0;
#if defined(__SSE2__)
    const bool vectors = Current() != Level::Scalar;
    if (vectors) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i up = _mm_set1_epi16(static_cast<short>(128 - w)), low = _mm_set1_epi16(static_cast<short>(w));
        for (; k + 4 <= width; k += 4) {
            const __m128i u = Load4(upper + k), l = Load4(under + k);
            const auto mix = [&](__m128i u16, __m128i l16) {
                return _mm_add_epi16(_mm_mullo_epi16(u16, up), _mm_mullo_epi16(l16, low));
            };
            auto* at = reinterpret_cast<__m128i*>(mixed + 4 * k);
            _mm_storeu_si128(at, mix(_mm_unpacklo_epi8(u, zero), _mm_unpacklo_epi8(l, zero)));
            _mm_storeu_si128(at + 1, mix(_mm_unpackhi_epi8(u, zero), _mm_unpackhi_epi8(l, zero)));
        }
    }
#endif
    // Finishes the texels left after the groups of four, or does the whole row at the scalar
    // level. A channel of 100 above 200 with down = 32 gives 100 * 96 + 200 * 32 = 16000.
    for (; k < width; ++k)
        for (int c = 0; c < 4; ++c)
            mixed[4 * k + c] = static_cast<uint16_t>(((upper[k] >> (8 * c)) & 0xff) * (128 - w) + ((under[k] >> (8 * c)) & 0xff) * w);
    // Then across the two columns, rounded down once.
    int i = 0;
#if defined(__SSE2__)
    if (vectors) {
        // A texel's four sums and its right neighbour's, side by side, times the two weights.
        const auto across = [&](const StretchStep& step) {
            const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mixed + 4 * step.index));
            // Puts each channel of the left texel beside the same channel of the right one, so
            // that one multiply-add makes the weighted sum; the left weight is therefore in the
            // low half of `weights`.
            const __m128i sides = _mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8));
            const __m128i weights = _mm_set1_epi32(static_cast<int>((static_cast<uint32_t>(step.weight) << 16) |
                                                                    static_cast<uint32_t>(128 - step.weight)));
            // The multiply-add takes signed 16-bit values. Sums of at most 255 * 128 = 32640 fit
            // under 32767, which weights out of 256 would not allow.
            return _mm_srli_epi32(_mm_madd_epi16(sides, weights), 14);
        };
        for (; i + 2 <= n; i += 2) {
            // Two pixels of four 32-bit channels are narrowed to 16 bits and then to bytes, and
            // the low eight bytes are stored.
            const __m128i two = _mm_packs_epi32(across(columns[i]), across(columns[i + 1]));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(two, two));
        }
    }
#endif
    for (; i < n; ++i) {
        const uint16_t* left = mixed + 4 * columns[i].index;
        const auto x = static_cast<uint32_t>(columns[i].weight);
        uint32_t pixel = 0;
        // The shift by 14 undoes both weights, 128 * 128. Sums of 16000 and 8000 at weight 64 give
        // 1536000 >> 14 = 93, and two full sums of 32640 give exactly 255.
        for (int c = 0; c < 4; ++c) pixel |= ((left[c] * (128 - x) + left[4 + c] * x) >> 14) << (8 * c);
        out[i] = pixel;
    }
}

#if defined(MATCH3_BLEND_AVX2)
namespace {
// Each pixel `s` + (255 - a) d / 255, `s` ([b g r a] twice over) and `keep` (255 - a) the
// texel's part worked out once.
AVX2_FN int OverSolidAvx2(uint32_t* dst, int n, uint64_t s, uint16_t keep) {
    const __m256i part = _mm256_set1_epi64x(static_cast<long long>(s));
    const __m256i k = _mm256_set1_epi16(static_cast<short>(keep));
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = Load8(dst + i);
        const __m256i lo = _mm256_add_epi16(part, Div255x8(_mm256_mullo_epi16(k, _mm256_unpacklo_epi8(d, zero))));
        const __m256i hi = _mm256_add_epi16(part, Div255x8(_mm256_mullo_epi16(k, _mm256_unpackhi_epi8(d, zero))));
        Store8(dst + i, _mm256_packus_epi16(lo, hi));
    }
    return i;
}
} // namespace
#endif

// Gives what TintTexel without add would give for the same texel at each pixel, but works out the
// texel's share once. If the tint brings the alpha down to 0, the share is 0 and `keep` is 255, so
// the pixels keep their values.
void TintSolidRow(uint32_t texel, uint32_t* dst, int n, Tint c, bool swapped) {
    // The texel's part, as TintTexel works it out.
    uint32_t sa = texel >> 24;
    if (sa == 0 || n <= 0) return;
    uint32_t sr = Red(texel, swapped), sg = (texel >> 8) & 0xff, sb = Blue(texel, swapped);
    sr = sr * c.r / 255;
    sg = sg * c.g / 255;
    sb = sb * c.b / 255;
    sa = sa * c.a / 255;
    if (sa == 255) return FillRow(dst, n, 0xff000000u | (sr << 16) | (sg << 8) | sb);
    sr = sr * sa / 255;
    sg = sg * sa / 255;
    sb = sb * sa / 255;
    const uint32_t keep = 255 - sa;
    int i = 0;
    // One 16-bit lane per channel, blue lowest, the layout of a pixel widened from its bytes.
    [[maybe_unused]] const uint64_t part = (uint64_t{sa} << 48) | (uint64_t{sr} << 32) | (uint64_t{sg} << 16) | sb;
#if defined(MATCH3_BLEND_AVX2)
    if (Current() == Level::Avx2) i = OverSolidAvx2(dst, n, part, static_cast<uint16_t>(keep));
#endif
#if defined(__SSE2__)
    // Also runs at the AVX2 level, going on from where that loop stopped: for n = 15 it is 8
    // pixels by AVX2, 4 here and 3 in the scalar loop.
    if (Current() != Level::Scalar) {
        const __m128i s = _mm_set1_epi64x(static_cast<long long>(part));
        const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i zero = _mm_setzero_si128();
        for (; i + 4 <= n; i += 4) {
            const __m128i d = Load4(dst + i);
            const __m128i lo = _mm_add_epi16(s, Div255(_mm_mullo_epi16(k, _mm_unpacklo_epi8(d, zero))));
            const __m128i hi = _mm_add_epi16(s, Div255(_mm_mullo_epi16(k, _mm_unpackhi_epi8(d, zero))));
            Store4(dst + i, _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i) {
        const uint32_t d = dst[i];
        // No channel of the share exceeds sa, so each sum is at most sa + keep = 255 and stays in
        // its own byte.
        dst[i] = ((sa + keep * (d >> 24) / 255) << 24) | ((sr + keep * ((d >> 16) & 0xff) / 255) << 16) |
                 ((sg + keep * ((d >> 8) & 0xff) / 255) << 8) | (sb + keep * (d & 0xff) / 255);
    }
}

#if defined(MATCH3_BLEND_AVX2)
namespace {
AVX2_FN int FillAvx2(uint32_t* dst, int n, uint32_t pixel) {
    const __m256i v = _mm256_set1_epi32(static_cast<int>(pixel));
    int i = 0;
    // Four stores a turn for long rows, then single ones. For n = 45 this writes 32 and 8 pixels
    // and returns 40, leaving 5 to FillRow.
    for (; i + 32 <= n; i += 32) {
        Store8(dst + i, v);
        Store8(dst + i + 8, v);
        Store8(dst + i + 16, v);
        Store8(dst + i + 24, v);
    }
    for (; i + 8 <= n; i += 8) Store8(dst + i, v);
    return i;
}
} // namespace
#endif

void FillRow(uint32_t* dst, int n, uint32_t pixel) {
    int i = 0;
#if defined(MATCH3_BLEND_AVX2)
    if (Current() == Level::Avx2) i = FillAvx2(dst, n, pixel);
#endif
#if defined(__SSE2__)
    if (Current() != Level::Scalar) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(pixel));
        for (; i + 4 <= n; i += 4) Store4(dst + i, v);
    }
#endif
    for (; i < n; ++i) dst[i] = pixel;
}

// Div255 is exact for every 16-bit value, so the split between the loops does not show in the
// results: for n = 29 at the AVX2 level, 16 values, then 8, then 5. A group is loaded before it is
// stored, so `in` and `out` may be the same array.
void DivideBy255(const uint16_t* in, uint16_t* out, int n) {
    int i = 0;
#if defined(MATCH3_BLEND_AVX2)
    if (Current() == Level::Avx2) i = DivideBy255Avx2(in, out, n);
#endif
#if defined(__SSE2__)
    if (Current() != Level::Scalar)
        for (; i + 8 <= n; i += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                             Div255(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i))));
#endif
    for (; i < n; ++i) out[i] = static_cast<uint16_t>(in[i] / 255);
}

} // namespace engine::blend
