#pragma once

#include <functional>

namespace lab {

// Runs job(0) on the calling thread and job(1) ... job(count - 1) each on a thread of its own, all
// at once, and returns when every one has returned. The other threads are kept, parked, for the
// next call: starting a thread costs some tens of microseconds here, and fifteen started afresh
// at every call cost half a millisecond of a 13 ms SART iteration. `job` must not throw.
void RunTogether(int count, const std::function<void(int)>& job);

}  // namespace lab
