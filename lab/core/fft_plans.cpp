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

// The plans of `size` from `plans`, made by `make` the first time.
template <typename Plans, typename Make>
const Plans& MadeOnce(std::map<int, Plans>& plans, int size, const Make& make) {
  const std::lock_guard<std::mutex> lock(PlannerMutex());
  auto found = plans.find(size);
  if (found == plans.end()) found = plans.emplace(size, make()).first;
  return found->second;
}

}  // namespace

fftw_plan RealForwardPlanFor(int size) {
  static std::map<int, fftw_plan> plans;
  return MadeOnce(plans, size, [size] {
    const auto count = static_cast<std::size_t>(size);
    double* real = fftw_alloc_real(count);
    fftw_complex* spectrum = fftw_alloc_complex(count / 2 + 1);
    // FFTW_ESTIMATE: the plan, and so every result, is the same on every run.
    const fftw_plan made = fftw_plan_dft_r2c_1d(size, real, spectrum, FFTW_ESTIMATE);
    fftw_free(spectrum);
    fftw_free(real);
    return made;
  });
}

const ComplexFftPlans& ComplexPlansFor(int size) {
  static std::map<int, ComplexFftPlans> plans;
  return MadeOnce(plans, size, [size] {
    const auto count = static_cast<std::size_t>(size);
    fftw_complex* in = fftw_alloc_complex(count);
    fftw_complex* out = fftw_alloc_complex(count);
    // FFTW_ESTIMATE, as above.
    const ComplexFftPlans made{fftw_plan_dft_1d(size, in, out, FFTW_FORWARD, FFTW_ESTIMATE),
                               fftw_plan_dft_1d(size, out, in, FFTW_BACKWARD, FFTW_ESTIMATE)};
    fftw_free(out);
    fftw_free(in);
    return made;
  });
}

}  // namespace lab
