#include "fft_plans.h"

#include <map>
#include <mutex>

namespace lab {

const RealFftPlans& PlansFor(int size) {
  static std::mutex mutex;
  static std::map<int, RealFftPlans> plans;
  const std::lock_guard<std::mutex> lock(mutex);
  auto found = plans.find(size);
  if (found != plans.end()) return found->second;
  const auto count = static_cast<std::size_t>(size);
  double* real = fftw_alloc_real(count);
  fftw_complex* spectrum = fftw_alloc_complex(count / 2 + 1);
  // FFTW_ESTIMATE: the plan, and so every result, is the same on every run.
  RealFftPlans made{fftw_plan_dft_r2c_1d(size, real, spectrum, FFTW_ESTIMATE),
                    fftw_plan_dft_c2r_1d(size, spectrum, real, FFTW_ESTIMATE)};
  fftw_free(spectrum);
  fftw_free(real);
  return plans.emplace(size, made).first->second;
}

}  // namespace lab
