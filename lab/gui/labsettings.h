#pragma once
// What the window asks the lab to compute: the scene (object and grid) shared by both
// reconstructions, and each reconstruction's own settings.
#include <QString>

#include <compare>

enum class LabObject { Bumps, Point, Disc, SheppLogan, Picture };
enum class LabMethod { BackProjection, FilteredBackProjection, Sart };
enum class LabFilter { Ramp, SheppLogan, Cosine, Hamming, Hann };

inline constexpr int kMinSize = 64;
inline constexpr int kMaxSize = 1024;
inline constexpr int kMinViews = 1;
inline constexpr int kMaxViews = 720;
inline constexpr int kMaxIterations = 50;

struct Scene {
  LabObject object = LabObject::SheppLogan;
  QString picturePath;  // The PNG's file, for LabObject::Picture.
  int size = 256;
  bool operator==(const Scene&) const = default;
};

struct ReconstructionSettings {
  int views = 180;
  LabMethod method = LabMethod::FilteredBackProjection;
  LabFilter filter = LabFilter::Ramp;
  int iterations = 1;
  bool operator==(const ReconstructionSettings&) const = default;
};
