#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace lab {

// A buffer of doubles lent to one computation at a time and kept between them, up to a limit.
// Freeing a large buffer after every call lets the allocator give its pages back to the system,
// and the next call then faults every page in again: for a small image that cost more than the
// computation itself, and came and went with the heap's layout.
class KeptBuffer {
 public:
  explicit KeptBuffer(std::size_t limit) : limit_(limit) {}

  // A buffer of `size` values: the kept one if there is one free, holding what it last held (and
  // zeros where it grew), else a new one of zeros. The caller writes every value it reads, so
  // that no pass over the buffer is made only to clear it.
  std::vector<double> Take(std::size_t size);
  // Keeps `buffer` for the next Take if it holds at most the limit and more than the kept one.
  void Give(std::vector<double>&& buffer);

 private:
  std::mutex mutex_;
  std::vector<double> kept_;
  std::size_t limit_;  // values
};

}  // namespace lab
