#include "view_sum.h"

#if defined(__x86_64__)
// GCC 12 warns of values "maybe uninitialized" inside its own AVX-512 header (GCC bug 105593).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#endif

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
// Eight columns at a time. Their positions step by |cs| <= 1, so the bins they read lie within
// ten of the smallest: two loads of eight values and two permutations fetch them, where a
// gather would load each value alone. The arithmetic is the portable loop's, term for term.
__attribute__((target("avx512f"))) void AddViewAvx512(double* __restrict row,
                                                      const double* __restrict view, int c_first,
                                                      int c_last, int radius, double cs,
                                                      double shift) {
  const __m512d cs8 = _mm512_set1_pd(cs);
  const __m512d shift8 = _mm512_set1_pd(shift);
  const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m512i one = _mm512_set1_epi64(1);
  int c = c_first;
  for (; c + 7 <= c_last; c += 8) {
    const __m256i column = _mm256_add_epi32(_mm256_set1_epi32(c - radius), lanes);
    const __m512d pos = _mm512_add_pd(_mm512_mul_pd(_mm512_cvtepi32_pd(column), cs8), shift8);
    const __m256i bin = _mm512_cvttpd_epi32(pos);
    const __m512d frac = _mm512_sub_pd(pos, _mm512_cvtepi32_pd(bin));
    // The smallest bin is the first column's or the last's.
    const int first_bin = static_cast<int>((c - radius) * cs + shift);
    const int last_bin = static_cast<int>((c + 7 - radius) * cs + shift);
    const int low = first_bin < last_bin ? first_bin : last_bin;
    const __m512i at = _mm512_cvtepi32_epi64(_mm256_sub_epi32(bin, _mm256_set1_epi32(low)));
    const __m512d values = _mm512_loadu_pd(view + low);
    const __m512d more = _mm512_loadu_pd(view + low + 8);
    const __m512d left = _mm512_permutex2var_pd(values, at, more);
    const __m512d right = _mm512_permutex2var_pd(values, _mm512_add_epi64(at, one), more);
    const __m512d term = _mm512_add_pd(left, _mm512_mul_pd(frac, _mm512_sub_pd(right, left)));
    _mm512_storeu_pd(row + c, _mm512_add_pd(_mm512_loadu_pd(row + c), term));
  }
  AddViewPortable(row, view, c, c_last, radius, cs, shift);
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
