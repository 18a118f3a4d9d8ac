#include "view_sum.h"

#include <algorithm>

#include "x86_intrinsics.h"

namespace lab {

namespace {

// Built for AVX2 (vectorised by the compiler) and for any x86-64, chosen when the program loads.
__attribute__((target_clones("avx2", "default"))) void SumViewsPortable(double* __restrict row,
                                                                        const ViewsAlongRow& views,
                                                                        int c_first, int c_last,
                                                                        int radius) {
  std::fill(row + c_first, row + c_last + 1, 0.0);
  for (int k = 0; k < views.count; ++k) {
    const double* __restrict view = views.values + std::size_t(k) * views.stride;
    const double cs = views.cosines[k];
    const double shift = views.shifts[k];
    for (int c = c_first; c <= c_last; ++c) {
      const double pos = (c - radius) * cs + shift;
      const int i = static_cast<int>(pos);
      const double frac = pos - i;
      row[c] += view[i] + frac * (view[i + 1] - view[i]);
    }
  }
}

#if defined(__x86_64__)
// The interpolated view at eight columns (c - radius given in `column`). Their positions step by
// |cs| <= 1, so the bins they read lie within ten of the smallest, lane `lowest`'s (the first
// when cs >= 0, else the last): two loads of eight values and two permutations fetch them, where
// a gather would load each value alone. The arithmetic is the portable loop's, term for term.
__attribute__((target("avx512f"), always_inline)) inline __m512d Interpolated(
    const double* __restrict view, __m256i column, __m256i lowest, __m512d cs, __m512d shift) {
  const __m512d pos = _mm512_add_pd(_mm512_mul_pd(_mm512_cvtepi32_pd(column), cs), shift);
  const __m256i bin = _mm512_cvttpd_epi32(pos);
  const __m512d frac = _mm512_sub_pd(pos, _mm512_cvtepi32_pd(bin));
  const __m256i low = _mm256_permutevar8x32_epi32(bin, lowest);
  const __m512i at = _mm512_cvtepi32_epi64(_mm256_sub_epi32(bin, low));
  const double* values = view + _mm_cvtsi128_si32(_mm256_castsi256_si128(low));
  const __m512d first = _mm512_loadu_pd(values);
  const __m512d more = _mm512_loadu_pd(values + 8);
  const __m512d left = _mm512_permutex2var_pd(first, at, more);
  const __m512d right =
      _mm512_permutex2var_pd(first, _mm512_add_epi64(at, _mm512_set1_epi64(1)), more);
  return _mm512_add_pd(left, _mm512_mul_pd(frac, _mm512_sub_pd(right, left)));
}

// The columns from c on, in `vectors` groups of eight (the last group ends at c_last or before):
// each group's sum stays in a register through all the views and is stored once, so no store
// to the row waits among the view's loads. Lanes past c_last repeat c_last's column, so that
// they read inside the view, and are not stored.
template <int vectors>
__attribute__((target("avx512f"), always_inline)) inline void SumColumnBlock(
    double* __restrict row, const ViewsAlongRow& views, int c, int c_last, int radius) {
  const __m256i last_column = _mm256_set1_epi32(c_last - radius);
  __m256i column[vectors];
  __m512d sum[vectors];
  for (int v = 0; v < vectors; ++v) {
    column[v] = _mm256_min_epi32(_mm256_add_epi32(_mm256_set1_epi32(c + 8 * v - radius),
                                                  _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)),
                                 last_column);
    sum[v] = _mm512_setzero_pd();
  }
  const double* view = views.values;
  for (int k = 0; k < views.count; ++k, view += views.stride) {
    const double cs = views.cosines[k];
    const __m512d cs8 = _mm512_set1_pd(cs);
    const __m512d shift8 = _mm512_set1_pd(views.shifts[k]);
    // Positions rise along the row when cs >= 0 (rounding keeps their order), else fall.
    const __m256i lowest = _mm256_set1_epi32(cs >= 0 ? 0 : 7);
    for (int v = 0; v < vectors; ++v) {
      sum[v] = _mm512_add_pd(sum[v], Interpolated(view, column[v], lowest, cs8, shift8));
    }
  }
  for (int v = 0; v + 1 < vectors; ++v) _mm512_storeu_pd(row + c + 8 * v, sum[v]);
  const int count = std::min(8, c_last - (c + 8 * (vectors - 1)) + 1);
  _mm512_mask_storeu_pd(row + c + 8 * (vectors - 1), static_cast<__mmask8>(0xff >> (8 - count)),
                        sum[vectors - 1]);
}

// The last block of a row: `count` groups of eight columns, 1 <= count <= vectors.
template <int vectors>
__attribute__((target("avx512f"), always_inline)) inline void SumLastBlock(
    double* __restrict row, const ViewsAlongRow& views, int c, int c_last, int radius, int count) {
  if constexpr (vectors > 1) {
    if (count < vectors) {
      SumLastBlock<vectors - 1>(row, views, c, c_last, radius, count);
      return;
    }
  }
  SumColumnBlock<vectors>(row, views, c, c_last, radius);
}

// Blocks of 64 columns (eight registers of sums), then the rest: fewer blocks per row than with
// 32 pay less for each view's set-up, and there are registers enough for the sums and columns.
constexpr int kBlockVectors = 8;

__attribute__((target("avx512f"))) void SumViewsAvx512(double* __restrict row,
                                                       const ViewsAlongRow& views, int c_first,
                                                       int c_last, int radius) {
  constexpr int kBlock = 8 * kBlockVectors;
  int c = c_first;
  for (; c + kBlock - 1 <= c_last; c += kBlock) {
    SumColumnBlock<kBlockVectors>(row, views, c, c_last, radius);
  }
  if (c <= c_last) SumLastBlock<kBlockVectors>(row, views, c, c_last, radius, (c_last - c + 8) / 8);
}
#endif

using SumViewsFunction = void (*)(double*, const ViewsAlongRow&, int, int, int);

SumViewsFunction Chosen() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512f")) return SumViewsAvx512;
#endif
  return SumViewsPortable;
}

}  // namespace

void SumViewsAlongRow(double* row, const ViewsAlongRow& views, int c_first, int c_last,
                      int radius) {
  static const SumViewsFunction chosen = Chosen();
  chosen(row, views, c_first, c_last, radius);
}

}  // namespace lab
