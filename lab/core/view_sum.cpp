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
// The interpolated view at the eight columns from c, of which the first `count` are in the row.
// Their positions step by |cs| <= 1, so the bins they read lie within ten of the smallest: two
// loads of eight values and two permutations fetch them, where a gather would load each value
// alone. The arithmetic is the portable loop's, term for term.
__attribute__((target("avx512f"), always_inline)) inline __m512d Interpolated(
    const double* __restrict view, int c, int count, int radius, double cs, double shift) {
  const __m256i column =
      _mm256_add_epi32(_mm256_set1_epi32(c - radius), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const __m512d pos = _mm512_add_pd(_mm512_mul_pd(_mm512_cvtepi32_pd(column), _mm512_set1_pd(cs)),
                                    _mm512_set1_pd(shift));
  const __m256i bin = _mm512_cvttpd_epi32(pos);
  const __m512d frac = _mm512_sub_pd(pos, _mm512_cvtepi32_pd(bin));
  // The smallest bin is the first column's or the last's (of those in the row: the other lanes'
  // bins may lie outside the view, and their sums are dropped).
  const int first_bin = static_cast<int>((c - radius) * cs + shift);
  const int last_bin = static_cast<int>((c + count - 1 - radius) * cs + shift);
  const int low = first_bin < last_bin ? first_bin : last_bin;
  const __m512i at = _mm512_cvtepi32_epi64(_mm256_sub_epi32(bin, _mm256_set1_epi32(low)));
  const __m512d values = _mm512_loadu_pd(view + low);
  const __m512d more = _mm512_loadu_pd(view + low + 8);
  const __m512d left = _mm512_permutex2var_pd(values, at, more);
  const __m512d right =
      _mm512_permutex2var_pd(values, _mm512_add_epi64(at, _mm512_set1_epi64(1)), more);
  return _mm512_add_pd(left, _mm512_mul_pd(frac, _mm512_sub_pd(right, left)));
}

// Eight columns at a time, the last ones masked.
__attribute__((target("avx512f"))) void AddViewAvx512(double* __restrict row,
                                                      const double* __restrict view, int c_first,
                                                      int c_last, int radius, double cs,
                                                      double shift) {
  int c = c_first;
  for (; c + 7 <= c_last; c += 8) {
    const __m512d sum = _mm512_loadu_pd(row + c);
    _mm512_storeu_pd(row + c, _mm512_add_pd(sum, Interpolated(view, c, 8, radius, cs, shift)));
  }
  if (c <= c_last) {
    const int count = c_last - c + 1;
    const auto used = static_cast<__mmask8>(0xff >> (8 - count));
    const __m512d sum = _mm512_maskz_loadu_pd(used, row + c);
    _mm512_mask_storeu_pd(row + c, used,
                          _mm512_add_pd(sum, Interpolated(view, c, count, radius, cs, shift)));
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
