#include "fft_plans.h"

#include <map>
#include <mutex>

namespace lab {

namespace {

// FFTW's planner may run on one thread at a time: every plan is made under this lock.
std::mutex& PlannerMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

fftw_plan RealForwardPlanFor(int size) {
  static std::map<int, fftw_plan> plans;
  const std::lock_guard<std::mutex> lock(PlannerMutex());
  auto found = plans.find(size);
  if (found != plans.end()) return found->second;
  const auto count = static_cast<std::size_t>(size);
  double* real = fftw_alloc_real(count);
  fftw_complex* spectrum = fftw_alloc_complex(count / 2 + 1);
  // FFTW_ESTIMATE: the plan, and so every result, is the same on every run.
  const fftw_plan made = fftw_plan_dft_r2c_1d(size, real, spectrum, FFTW_ESTIMATE);
  fftw_free(spectrum);
  fftw_free(real);
  return plans.emplace(size, made).first->second;
}

const ComplexFftPlans& ComplexPlansFor(int size) {
  static std::map<int, ComplexFftPlans> plans;
  const std::lock_guard<std::mutex> lock(PlannerMutex());
  auto found = plans.find(size);
  if (found != plans.end()) return found->second;
  const auto count = static_cast<std::size_t>(size);
  fftw_complex* in = fftw_alloc_complex(count);
  fftw_complex* out = fftw_alloc_complex(count);
  // FFTW_ESTIMATE, as above.
  ComplexFftPlans made{fftw_plan_dft_1d(size, in, out, FFTW_FORWARD, FFTW_ESTIMATE),
                       fftw_plan_dft_1d(size, out, in, FFTW_BACKWARD, FFTW_ESTIMATE)};
  fftw_free(out);
  fftw_free(in);
  return plans.emplace(size, made).first->second;
}

}  // namespace lab
