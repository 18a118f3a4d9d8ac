#include "labcomputation.h"

#include "objects.h"
#include "projection.h"
#include "reconstruction.h"

#include <algorithm>

namespace {

lab::Object ObjectOf(const Scene& scene) {
  switch (scene.object) {
    case LabObject::Bumps:
      return {lab::ObjectKind::kBumps, {}};
    case LabObject::Point:
      return {lab::ObjectKind::kPoint, {}};
    case LabObject::Disc:
      return {lab::ObjectKind::kDisc, {}};
    case LabObject::SheppLogan:
      return {lab::ObjectKind::kSheppLogan, {}};
    case LabObject::Picture:
      return lab::ParseObject(scene.picturePath.toStdString());
  }
  return {};
}

lab::Filter FilterOf(LabFilter filter) {
  switch (filter) {
    case LabFilter::Ramp:
      return lab::Filter::kRamp;
    case LabFilter::SheppLogan:
      return lab::Filter::kSheppLogan;
    case LabFilter::Cosine:
      return lab::Filter::kCosine;
    case LabFilter::Hamming:
      return lab::Filter::kHamming;
    case LabFilter::Hann:
      return lab::Filter::kHann;
  }
  return lab::Filter::kRamp;
}

// Step by step shows back-projection filtered by the settings' filter; SART has no steps of
// that kind and shows the plain sum.
lab::Filter StepFilterOf(const ReconstructionSettings& settings) {
  return settings.method == LabMethod::FilteredBackProjection ? FilterOf(settings.filter)
                                                              : lab::Filter::kNone;
}

lab::Image BackprojectWith(const lab::Sinogram& sinogram, lab::Filter filter) {
  return filter == lab::Filter::kNone ? lab::Backproject(sinogram) : lab::Fbp(sinogram, filter);
}

}  // namespace

lab::Image MakeObject(const Scene& scene) { return lab::MakePhantom(ObjectOf(scene), scene.size); }

lab::Sinogram MakeSinogram(const Scene& scene, int views) {
  return lab::Project(ObjectOf(scene), scene.size, views);
}

Reconstruction Reconstruct(const lab::Image& object, std::shared_ptr<const lab::Sinogram> sinogram,
                           const ReconstructionSettings& settings, const Cancelled& cancelled,
                           const std::function<void(double)>& progress) {
  // The library reports progress from the calling thread between its steps; that is where a
  // cancelled request leaves it.
  const lab::Progress report = [&](double done) {
    if (cancelled()) throw WorkCancelled();
    progress(done);
  };
  Reconstruction result;
  result.settings = settings;
  switch (settings.method) {
    case LabMethod::BackProjection:
      result.image = lab::Backproject(*sinogram, report);
      break;
    case LabMethod::FilteredBackProjection:
      result.image = lab::Fbp(*sinogram, FilterOf(settings.filter), report);
      break;
    case LabMethod::Sart:
      result.image = lab::Sart(*sinogram, settings.iterations, lab::kSartRelaxation, report);
      break;
  }
  if (cancelled()) throw WorkCancelled();
  result.sinogram = std::move(sinogram);
  result.difference = result.image;
  for (std::size_t i = 0; i < result.difference.data.size(); ++i) {
    result.difference.data[i] -= object.data[i];
  }
  result.figures = lab::Compare(object, result.image);
  return result;
}

StepPictures StepByStep(const lab::Sinogram& sinogram, const ReconstructionSettings& settings,
                        int shown) {
  shown = std::clamp(shown, 1, sinogram.cols);
  // Views not yet shown are zero: each view is filtered alone, so the sum of the first views is
  // the full method's scaling applied to them alone.
  lab::Sinogram first = sinogram;
  lab::Sinogram last(sinogram.rows, sinogram.cols);
  for (int bin = 0; bin < sinogram.rows; ++bin) {
    for (int view = shown; view < sinogram.cols; ++view) first(bin, view) = 0.0;
    last(bin, shown - 1) = sinogram(bin, shown - 1);
  }
  const lab::Filter filter = StepFilterOf(settings);
  return {BackprojectWith(first, filter), BackprojectWith(last, filter)};
}
