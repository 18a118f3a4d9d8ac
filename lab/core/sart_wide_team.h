#pragma once
// SART on more threads than it has bands, to the bits of one thread.

#include <vector>

#include "array2d.h"
#include "progress.h"
#include "sart_bands.h"

namespace lab::sart_internal {

// A member of a wide team (more threads than bands) takes at least this many rows.
constexpr int kLeastRowsAMember = 8;

// What one SART call works on, for a team of more members than bands.
struct SartWork {
  const Sinogram& sinogram;
  const std::vector<double>& theta;
  const std::vector<int>& order;
  const std::vector<Ray>& rays;
  std::vector<double>& norms;
  std::vector<Band>& band;
  int iterations;
  double relaxation;
  const Progress& progress;
};

// SART on a team of more members than bands, with the bits of one thread. A view takes two
// phases. First, each member takes whole rays: their parts' sums, as a band's thread would have
// made them, and their corrections. Then each member takes rows: the pieces of every band's
// update in its rows, each ray's samples in them spread in the band's own order, so that every
// value of the update is added up as on one thread; then those rows of the image. Only the
// corrections and the image's rows pass between members, at two barriers a view.
void SartWideTeam(const SartWork& work, int members);

}  // namespace lab::sart_internal
