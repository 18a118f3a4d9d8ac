#pragma once

#include <functional>

namespace lab {

// How many threads the methods use: 0 means all cores (the default).
void SetThreadCount(int threads);
int ThreadCount();

// Runs body(begin, end) over pieces of [first, last), in parallel with the chosen thread count.
void ParallelFor(int first, int last, const std::function<void(int, int)>& body);

}  // namespace lab
