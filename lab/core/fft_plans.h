#pragma once

#include <fftw3.h>

namespace lab {

// FFTW plans for real transforms of one length, made once per length and reused by every call and
// every thread (through FFTW's new-array execute, on buffers from fftw_alloc_*).
struct RealFftPlans {
  fftw_plan forward;  // r2c
  fftw_plan inverse;  // c2r
};
const RealFftPlans& PlansFor(int size);

}  // namespace lab
