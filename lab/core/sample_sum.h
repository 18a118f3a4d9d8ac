#pragma once

namespace lab {

// The sum of term(0) ... term(count - 1) in four partial sums, without a chain of dependent
// additions: s_j takes the terms k = j mod 4 in order, the rest go to s_0, and the result is
// (s_0 + s_1) + (s_2 + s_3).
template <typename Term>
double SumOf(int count, const Term& term) {
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  int k = 0;
  for (; k + 3 < count; k += 4) {
    s0 += term(k);
    s1 += term(k + 1);
    s2 += term(k + 2);
    s3 += term(k + 3);
  }
  for (; k < count; ++k) s0 += term(k);
  return (s0 + s1) + (s2 + s3);
}

// A ray's sum over an image with rows `stride` apart: SumOf the samples' bilinear terms
// (w00 p[0] + w01 p[1]) + (w10 p[stride] + w11 p[stride + 1]), p = image + at[k]. Every way the
// processor allows gives the same bits.
double SumOfSamples(const int* at, const double* w00, const double* w01, const double* w10,
                    const double* w11, int count, const double* image, int stride);

}  // namespace lab
