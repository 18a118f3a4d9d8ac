#pragma once

#include <fftw3.h>

namespace lab {

// FFTW plans made once per length and reused by every call and every thread (through FFTW's
// new-array execute, on buffers from fftw_alloc_*).

// The real-to-complex transform (r2c) of one length.
fftw_plan RealForwardPlanFor(int size);

// The complex transforms of one length, forward and backward. Two real signals filtered by an
// even, real response go through them together, as the real and the imaginary part.
struct ComplexFftPlans {
  fftw_plan forward;
  fftw_plan backward;
};
const ComplexFftPlans& ComplexPlansFor(int size);

}  // namespace lab
