#pragma once
// SART's bands of rows: what each keeps, and the order in which its update takes the rays, the
// same whichever thread takes them, so that the results do not depend on the thread count.

#include <array>
#include <cstddef>
#include <vector>

#include "sart_rays.h"

namespace lab::sart_internal {

// The image is cut into this many bands of rows, whatever the number of threads, so that the
// result does not depend on it; a thread keeps the same bands for the whole run. With two, each
// ray across bands has a part in both.
constexpr int kBands = 2;

// Per view, the rays across bands are taken in chunks of kChunkRays (in the order FromBothEnds
// gives), each band's rays alone in as many shares of about as many samples. In a team, a band
// sums its parts of chunk c and lets the other know, takes its share c of its rays alone, then
// spreads the updates of chunk c - kLag, whose sums the other band has had that long to give. A
// chunk's samples are kept from its sums to its updates, in one of kLag + 1 stores; a chunk of a
// few rays stays in the core's cache meanwhile. One thread alone takes the same shares and chunks
// in the same turns, each ray across bands whole at its chunk's turn for updates.
constexpr int kChunkRays = 16;
constexpr int kLag = 1;

// The rays across two bands, taken from both ends of their ray order in turn, kChunkRays / 2
// neighbours at a time. A ray and its mirror image through the centre have about the same parts,
// each in the other band, so that a chunk has about as much work in each band, and neither waits
// long for the other's sums; neighbours read and update much the same pixels.
void FromBothEnds(const std::vector<int>& rays, std::vector<int>& order);

// Cuts `alone`, rays of a band alone, into `shares` shares of about as many samples: share c is
// alone[starts[c]] ... alone[starts[c + 1] - 1].
void ShareOut(const std::vector<Ray>& rays, const std::vector<int>& alone, int shares,
              std::vector<std::size_t>& starts);

// A band's rays by their parts `runs` in it: those of the band alone, in ray order, and those
// across bands, in ray order and in chunk order (FromBothEnds).
void SortRays(const std::vector<Ray>& rays, const std::vector<SampleRun>& runs,
              std::vector<int>& alone, std::vector<int>& across_by_ray, std::vector<int>& across);

// The order in which a band's update takes its rays in a view, whether one thread keeps all
// bands, each its own, or a wide team shares them out by rows: share c of its rays alone, then
// chunk c - kLag of the rays across bands, for c = 0, 1, ... The other vectors are working
// storage, kept by the caller from one view to the next.
void BandOrder(const std::vector<Ray>& rays, const std::vector<SampleRun>& runs,
               std::vector<int>& alone, std::vector<int>& across_by_ray, std::vector<int>& across,
               std::vector<std::size_t>& share_starts, std::vector<int>& order);

// A band's sums of its parts of a chunk of rays across bands, on cache lines of their own:
// the other band reads them while this one writes the next chunk's.
struct alignas(64) ChunkSums {
  std::array<double, kChunkRays> sums;       // the samples' terms
  std::array<double, kChunkRays> norm_sums;  // and their squared weights
};

// A band's own data. A ray's samples whose top-left neighbours lie in the band's rows make its
// part of the ray: they read the band's rows and the next band's first row, and spread their
// update into the same rows. The band keeps its own copy of that row, as the next band does, so
// that neither reads the other's image. A ray with all its samples in one band is that band's
// alone; a ray across bands needs the sums of its parts in all of them.
struct alignas(64) Band {
  int top = 0, bottom = 0;                // rows [top, bottom) of the working image
  std::vector<SampleRun> runs;            // each ray's part
  std::vector<int> alone;                 // the rays of this band alone, in ray order
  std::vector<std::size_t> share_starts;  // where each share of them starts, and where they end
  std::vector<int> across;                // the rays across bands, in chunk order
  std::vector<int> across_by_ray;         // and in ray order
  std::vector<RaySamples> kept;           // the last kLag + 1 chunks of them
  std::vector<ChunkSums> chunk_sums;      // of each chunk of them
  std::vector<double> image;              // rows top ... bottom
  std::vector<double> update;             // rows top ... bottom
  // The update's rows top and bottom, of the views visited in even turns and in odd ones: a band
  // may finish its next view before the other has read them.
  std::vector<double> edges;
  double* Row(std::vector<double> Band::*rows, int r, int stride) {
    return (this->*rows).data() + std::size_t(r - top) * std::size_t(stride);
  }
  double* TopEdge(std::size_t visit) { return edges.data() + (visit % 2) * edges.size() / 2; }
  double* BottomEdge(std::size_t visit) { return TopEdge(visit) + edges.size() / 4; }
};

}  // namespace lab::sart_internal
