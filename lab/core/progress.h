#pragma once

#include <functional>

namespace lab {

// Called now and then with the fraction of the work done, from the calling thread.
using Progress = std::function<void(double)>;

}  // namespace lab
