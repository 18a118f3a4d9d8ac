#include "sample_sum.h"

#include "x86_intrinsics.h"

namespace lab {

namespace {

// Each sample reads two pairs of neighbours, (q, q + 1) and (q + stride, q + stride + 1), two
// loads each, which is faster than gathers of single ones.
double SumOfSamplesPortable(const int* at, const double* w00, const double* w01, const double* w10,
                            const double* w11, int count, const double* image, int stride) {
  return SumOf(count, [&](int k) {
    const double* p = image + at[k];
    return (w00[k] * p[0] + w01[k] * p[1]) + (w10[k] * p[stride] + w11[k] * p[stride + 1]);
  });
}

#if defined(__x86_64__)
// Two neighbours side by side from each of four samples, as one vector.
__attribute__((target("avx512f"), always_inline)) inline __m512d PairsOf(const double* p0,
                                                                         const double* p1,
                                                                         const double* p2,
                                                                         const double* p3) {
  const __m256d low =
      _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p0)), _mm_loadu_pd(p1), 1);
  const __m256d high =
      _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(p2)), _mm_loadu_pd(p3), 1);
  return _mm512_insertf64x4(_mm512_castpd256_pd512(low), high, 1);
}

// The weights of four samples' left and right neighbours, interleaved as their pairs are.
__attribute__((target("avx512f"), always_inline)) inline __m512d WeightPairs(const double* left,
                                                                             const double* right) {
  const __m512i interleaved = _mm512_setr_epi64(0, 8, 1, 9, 2, 10, 3, 11);
  return _mm512_permutex2var_pd(_mm512_castpd256_pd512(_mm256_loadu_pd(left)), interleaved,
                                _mm512_castpd256_pd512(_mm256_loadu_pd(right)));
}

// Four samples at a time, sample j of each four in lanes 2j and 2j + 1: each pair of products
// is added within its lanes, in the portable order, and the terms go to the four partial sums
// that SumOf gives them.
__attribute__((target("avx512f"))) double SumOfSamplesAvx512(const int* at, const double* w00,
                                                             const double* w01, const double* w10,
                                                             const double* w11, int count,
                                                             const double* image, int stride) {
  __m512d sums = _mm512_setzero_pd();
  int k = 0;
  for (; k + 3 < count; k += 4) {
    const double* p0 = image + at[k];
    const double* p1 = image + at[k + 1];
    const double* p2 = image + at[k + 2];
    const double* p3 = image + at[k + 3];
    const __m512d upper = _mm512_mul_pd(WeightPairs(w00 + k, w01 + k), PairsOf(p0, p1, p2, p3));
    const __m512d lower = _mm512_mul_pd(
        WeightPairs(w10 + k, w11 + k), PairsOf(p0 + stride, p1 + stride, p2 + stride, p3 + stride));
    // (a, b) + (b, a): lane 2j holds a + b.
    const __m512d upper_sums = _mm512_add_pd(upper, _mm512_permute_pd(upper, 0x55));
    const __m512d lower_sums = _mm512_add_pd(lower, _mm512_permute_pd(lower, 0x55));
    sums = _mm512_add_pd(sums, _mm512_add_pd(upper_sums, lower_sums));
  }
  alignas(64) double lanes[8];
  _mm512_store_pd(lanes, sums);
  double s0 = lanes[0];
  for (; k < count; ++k) {
    const double* p = image + at[k];
    s0 += (w00[k] * p[0] + w01[k] * p[1]) + (w10[k] * p[stride] + w11[k] * p[stride + 1]);
  }
  return (s0 + lanes[2]) + (lanes[4] + lanes[6]);
}
#endif

using SumFunction = double (*)(const int*, const double*, const double*, const double*,
                               const double*, int, const double*, int);

SumFunction Chosen() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx512f")) return SumOfSamplesAvx512;
#endif
  return SumOfSamplesPortable;
}

}  // namespace

double SumOfSamples(const int* at, const double* w00, const double* w01, const double* w10,
                    const double* w11, int count, const double* image, int stride) {
  static const SumFunction chosen = Chosen();
  return chosen(at, w00, w01, w10, w11, count, image, stride);
}

}  // namespace lab
