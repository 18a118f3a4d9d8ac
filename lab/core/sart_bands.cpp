/*
 * Turns the rays' parts in a band into the sequence in which the band takes them in a view.
 * SortRays splits the rays and has FromBothEnds reorder those across bands, ShareOut cuts the
 * others into shares, and BandOrder interleaves shares and chunks. The output vectors are
 * overwritten, so their storage can serve view after view.
 */
#include "sart_bands.h"

#include <algorithm>

namespace lab::sart_internal {

void FromBothEnds(const std::vector<int>& rays, std::vector<int>& order) {
  constexpr std::size_t kNeighbours = kChunkRays / 2;
  order.clear();
  std::size_t front = 0, back = rays.size();
  for (bool from_front = true; front < back; from_front = !from_front) {
    const std::size_t count = std::min(kNeighbours, back - front);
    // A block from the back keeps its ascending order: 40 rays come out as 0-7, 32-39, 8-15,
    // 24-31, 16-23.
    const std::size_t first = from_front ? front : back - count;
    order.insert(order.end(), rays.begin() + std::ptrdiff_t(first),
                 rays.begin() + std::ptrdiff_t(first + count));
    if (from_front) {
      front += count;
    } else {
      back -= count;
    }
  }
}

void ShareOut(const std::vector<Ray>& rays, const std::vector<int>& alone, int shares,
              std::vector<std::size_t>& starts) {
  long long samples_alone = 0;
  for (const int r : alone) samples_alone += rays[std::size_t(r)].steps + 1;
  starts.assign(std::size_t(shares) + 1, alone.size());
  starts[0] = 0;
  std::size_t i = 0;
  long long before = 0;
  for (int c = 1; c < shares; ++c) {
    // A ray that would pass this mark opens share c: three rays of 5 samples in 2 shares give the
    // mark 7, so the shares hold 5 and 10 samples.
    const long long start = samples_alone * c / shares;
    for (; i < alone.size(); ++i) {
      const long long next = before + rays[std::size_t(alone[i])].steps + 1;
      if (next > start) break;
      before = next;
    }
    starts[std::size_t(c)] = i;
  }
}

void SortRays(const std::vector<Ray>& rays, const std::vector<SampleRun>& runs,
              std::vector<int>& alone, std::vector<int>& across_by_ray, std::vector<int>& across) {
  alone.clear();
  across_by_ray.clear();
  for (std::size_t r = 0; r < rays.size(); ++r) {
    const int count = runs[r].count;
    // A ray without samples here joins neither list, as steps + 1 is at least 1.
    if (count == rays[r].steps + 1) {
      alone.push_back(static_cast<int>(r));
    } else if (count > 0) {
      across_by_ray.push_back(static_cast<int>(r));
    }
  }
  FromBothEnds(across_by_ray, across);
}

void BandOrder(const std::vector<Ray>& rays, const std::vector<SampleRun>& runs,
               std::vector<int>& alone, std::vector<int>& across_by_ray, std::vector<int>& across,
               std::vector<std::size_t>& starts, std::vector<int>& order) {
  SortRays(rays, runs, alone, across_by_ray, across);
  const int chunks = static_cast<int>((across.size() + kChunkRays - 1) / kChunkRays);
  // Without rays across bands, one share still takes all the rays alone.
  const int shares = std::max(chunks, 1);
  ShareOut(rays, alone, shares, starts);
  order.clear();
  // The last chunk needs kLag turns more: 40 rays across make 3 chunks and 4 turns, the fourth
  // with chunk 2 only.
  for (int c = 0; c < std::max(shares, chunks + kLag); ++c) {
    if (c < shares) {
      order.insert(order.end(), alone.begin() + std::ptrdiff_t(starts[std::size_t(c)]),
                   alone.begin() + std::ptrdiff_t(starts[std::size_t(c) + 1]));
    }
    const int ready = c - kLag;
    if (ready < 0 || ready >= chunks) continue;
    const std::size_t first = std::size_t(ready) * kChunkRays;
    const std::size_t last = std::min(across.size(), first + kChunkRays);
    order.insert(order.end(), across.begin() + std::ptrdiff_t(first),
                 across.begin() + std::ptrdiff_t(last));
  }
}

}  // namespace lab::sart_internal
