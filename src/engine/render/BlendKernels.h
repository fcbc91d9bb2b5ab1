#pragma once
// Rows of texels blended onto rows of the screen (ARGB8888) with the very arithmetic of SDL's
// software blits, a few pixels at a time where the processor has vector instructions. Every
// level of instructions gives the same pixels.
#include <cstdint>

namespace engine::blend {

// The colour a texture is drawn in, in bytes (255 255 255 255: as it is).
struct Tint {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// The instructions the kernels use: plain C, SSE2 (every x86-64 has it), AVX2 (where this
// processor has it). Tests step down to compare.
enum class Level { Scalar, Sse2, Avx2 };
Level BestLevel();
Level CurrentLevel();
// At most BestLevel().
void SetLevel(Level level);

// `n` untinted texels of a sheet (ABGR8888) over `n` screen pixels, as SDL's blended blit
// between the two layouts blends them: each channel d + (s - d) * a / 256 rounded down, the
// alpha a + da * (255 - a) / 256; a texel of no alpha leaves the pixel alone, an opaque one is
// stored as it is.
void BlendSwappedRow(const uint32_t* src, uint32_t* dst, int n);
// `rows` such rows of `n`, each `srcPitch` and `dstPitch` bytes after the one before.
void BlendSwappedRows(const uint32_t* src, int srcPitch, uint32_t* dst, int dstPitch, int n, int rows);

// `n` texels (ARGB8888, or ABGR8888 where `swapped`) drawn in `c` over `n` screen pixels, as
// SDL_Blit_Slow and its generated modulating blits do, every step divided by 255 and rounded
// down: the texel times the colour, then times its alpha, then over the pixel (or added to it,
// where `add`, keeping the pixel's alpha).
void TintRow(const uint32_t* src, uint32_t* dst, int n, Tint c, bool swapped);
// The same with texel i read at src[columns[i]] (at src[i] where `columns` is null).
void TintColumns(const uint32_t* src, const int* columns, uint32_t* dst, int n, Tint c, bool swapped, bool add);

// `n` texels as TintRow tints them by `c`, ready to be laid over pixels: the colour times the
// tint and times the alpha, the alpha times the tint's, each /255 rounded down, in the
// screen's layout (a texel of no alpha is 0).
void PremultiplyRow(const uint32_t* src, uint32_t* out, int n, Tint c, bool swapped);
// `n` such texels over `n` pixels: s + (255 - a) d / 255 in every channel, the alpha too;
// over each pixel the same as TintRow of the texels they were made from.
void OverRow(const uint32_t* src, uint32_t* dst, int n);
// TintRow over `n` texels all equal to `texel`.
void TintSolidRow(uint32_t texel, uint32_t* dst, int n, Tint c, bool swapped);

// `n` pixels of one value.
void FillRow(uint32_t* dst, int n, uint32_t pixel);

// Where a pixel of SDL's linear stretch takes its texels from: the first of two neighbours
// and the weight of the second, in 1/128.
struct StretchStep {
    int index;
    int weight;
};
// One row of the stretch: pixel i of `out` mixes the two rows `upper` and `under` (of `width`
// texels, `down` of the second in 1/128) and then columns[i].index and the next one, each
// channel rounded down once at the end, as SDL's SSE2 and NEON stretches do (its plain C one
// rounds after each step: not drawn here). `mixed` holds width x 4 values.
void StretchRow(const uint32_t* upper, const uint32_t* under, int width, int down, const StretchStep* columns, int n,
                uint32_t* out, uint16_t* mixed);

// Each value divided by 255, rounded down, as the kernels of the current level divide.
void DivideBy255(const uint16_t* in, uint16_t* out, int n);

} // namespace engine::blend
