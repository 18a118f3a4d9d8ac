#pragma once
// The window's one door to the lab's library: the object, its sinogram, a reconstruction with
// its figures, and the step-by-step pictures, each as a finished array. Every call here may run
// on a worker thread; none touches a widget.
#include "array2d.h"
#include "labsettings.h"
#include "metrics.h"

#include <functional>
#include <memory>
#include <stdexcept>

struct Reconstruction {
  ReconstructionSettings settings;
  std::shared_ptr<const lab::Sinogram> sinogram;  // Bins × views.
  lab::Image image;
  lab::Image difference;  // Reconstruction − object.
  lab::Metrics figures;
};

// Asked between steps of long work; true ends the work early.
using Cancelled = std::function<bool()>;
// Thrown out of a computation that `Cancelled` stopped.
struct WorkCancelled : std::exception {};

// Throws lab::Error with a message fit to show when the library refuses the scene (an unreadable
// or colour picture).
lab::Image MakeObject(const Scene& scene);
lab::Sinogram MakeSinogram(const Scene& scene, int views);
// `progress` receives the fraction done; throws WorkCancelled when `cancelled` says so.
Reconstruction Reconstruct(const lab::Image& object, std::shared_ptr<const lab::Sinogram> sinogram,
                           const ReconstructionSettings& settings, const Cancelled& cancelled,
                           const std::function<void(double)>& progress);

// The step-by-step view after `shown` of the sinogram's views (1 to M): the back-projection of
// the first `shown` views, filtered if the settings filter, scaled as the full reconstruction is;
// and the last of them alone smeared across the grid.
struct StepPictures {
  lab::Image sum;
  lab::Image smear;
};
StepPictures StepByStep(const lab::Sinogram& sinogram, const ReconstructionSettings& settings,
                        int shown);
