/*
 * Lends its one stored vector by swapping it out under the mutex, so overlapping Takes get
 * separate storage and resizing needs no lock.
 */
#include "kept_buffer.h"

#include <utility>

namespace lab {

std::vector<double> KeptBuffer::Take(std::size_t size) {
  std::vector<double> buffer;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    buffer.swap(kept_);
  }
  buffer.resize(size);
  return buffer;
}

void KeptBuffer::Give(std::vector<double>&& buffer) {
  if (buffer.capacity() > limit_) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  if (buffer.capacity() > kept_.capacity()) kept_ = std::move(buffer);
}

}  // namespace lab
