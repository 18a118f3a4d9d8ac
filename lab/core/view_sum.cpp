#include "view_sum.h"

#include "x86_intrinsics.h"

namespace lab {

namespace {

// Built for AVX2 (vectorised by the compiler) and for any x86-64, chosen when the program loads.
__attribute__((target_clones("avx2", "default"))) void AddViewPortable(
    double* __restrict row, const double* __restrict view, int c_first, int c_last, int radius,
    double cs, double shift) {
  for (int c = c_first; c <= c_last; ++c) {
    const double pos = (c - radius) * cs + shift;
    const int i = static_cast<int>(pos);
    const double frac = pos - i;
    row[c] += view[i] + frac * (view[i + 1] - view[i]);
  }
}

#if defined(__x86_64__)
// The interpolated view at eight columns (c - radius given in `column`). Their positions step by
// |cs| <= 1, so the bins they read lie within ten of the smallest, lane `lowest`'s (the first
// when cs >= 0, else the last in the row; the other lanes' bins may lie outside the view, and
// their sums are dropped): two loads of eight values and two permutations fetch them, where a
// gather would load each value alone. The arithmetic is the portable loop's, term for term.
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

// Eight columns at a time, the last ones masked.
__attribute__((target("avx512f"))) void AddViewAvx512(double* __restrict row,
                                                      const double* __restrict view, int c_first,
                                                      int c_last, int radius, double cs,
                                                      double shift) {
  const __m512d cs8 = _mm512_set1_pd(cs);
  const __m512d shift8 = _mm512_set1_pd(shift);
  const __m256i eight = _mm256_set1_epi32(8);
  // Positions rise along the row when cs >= 0 (rounding keeps their order), else fall.
  const __m256i lowest = _mm256_set1_epi32(cs >= 0 ? 0 : 7);
  __m256i column = _mm256_add_epi32(_mm256_set1_epi32(c_first - radius),
                                    _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  int c = c_first;
  for (; c + 7 <= c_last; c += 8) {
    const __m512d sum = _mm512_loadu_pd(row + c);
    _mm512_storeu_pd(row + c, _mm512_add_pd(sum, Interpolated(view, column, lowest, cs8, shift8)));
    column = _mm256_add_epi32(column, eight);
  }
  if (c <= c_last) {
    const int count = c_last - c + 1;
    const auto used = static_cast<__mmask8>(0xff >> (8 - count));
    const __m256i lowest_used = _mm256_set1_epi32(cs >= 0 ? 0 : count - 1);
    const __m512d sum = _mm512_maskz_loadu_pd(used, row + c);
    _mm512_mask_storeu_pd(row + c, used,
                          _mm512_add_pd(sum, Interpolated(view, column, lowest_used, cs8, shift8)));
  }
}
#endif

using AddViewFunction = void (*)(double*, const double*, int, int, int, double, double);

AddViewFunction Chosen() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512f")) return AddViewAvx512;
#endif
  return AddViewPortable;
}

}  // namespace

void AddView(double* row, const double* view, int c_first, int c_last, int radius, double cs,
             double shift) {
  static const AddViewFunction chosen = Chosen();
  chosen(row, view, c_first, c_last, radius, cs, shift);
}

}  // namespace lab
