#include "picturedescription.h"

#include <QStringList>
#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

struct TPeak {
  int i, j, height;
};

int Sample(const TSampleImage& image, int i, int j) {
  return image[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

// The cells higher than every neighbour before them and at least as high as every one after
// them (so a flat top counts once), highest first; the ripples of the bumps' tails, below a
// quarter of the highest, are left out. Cells outside the disc hold 0 and count as neighbours.
std::vector<TPeak> ImagePeaks(const TSampleImage& image) {
  std::vector<TPeak> peaks;
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      const int v = Sample(image, i, j);
      if (v == 0 || !InDisc(i, j)) continue;
      bool peak = true;
      for (int di = -1; di <= 1 && peak; ++di) {
        for (int dj = -1; dj <= 1 && peak; ++dj) {
          const int ni = i + di;
          const int nj = j + dj;
          if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= GridSize || nj >= GridSize)
            continue;
          const int n = Sample(image, ni, nj);
          const bool before = di < 0 || (di == 0 && dj < 0);
          peak = before ? v > n : v >= n;
        }
      }
      if (peak) peaks.push_back({i, j, v});
    }
  }
  std::stable_sort(peaks.begin(), peaks.end(),
                   [](const TPeak& a, const TPeak& b) { return a.height > b.height; });
  if (!peaks.empty()) {
    const int least = peaks.front().height / 4;
    std::erase_if(peaks, [least](const TPeak& p) { return p.height < least; });
  }
  return peaks;
}

QString Place(int i, int j) {
  return QStringLiteral("X = %1 Y = %2").arg(i - GridCentre).arg(j - GridCentre);
}

QString Bumps(const TSampleImage& image) {
  QStringList parts;
  for (const TPeak& p : ImagePeaks(image)) {
    parts << QStringLiteral("%1, высота %2").arg(Place(p.i, p.j)).arg(p.height);
  }
  return QStringLiteral("вершины: %1").arg(parts.join(QStringLiteral("; ")));
}

// The rays whose sums exceed both neighbours' (the first of a flat top), highest first; those
// below a quarter of the highest are left out.
QString ProfilePeaks(const std::array<double, GridSize>& projection) {
  std::vector<int> rays;
  for (int n = 1; n + 1 < GridSize; ++n) {
    const auto at = [&](int m) { return projection[static_cast<std::size_t>(m)]; };
    if (at(n) > at(n - 1) && at(n) >= at(n + 1)) rays.push_back(n);
  }
  std::stable_sort(rays.begin(), rays.end(), [&](int a, int b) {
    return projection[static_cast<std::size_t>(a)] > projection[static_cast<std::size_t>(b)];
  });
  if (!rays.empty()) {
    const double least = projection[static_cast<std::size_t>(rays.front())] / 4;
    std::erase_if(rays, [&](int n) { return projection[static_cast<std::size_t>(n)] < least; });
  }
  QStringList parts;
  for (int n : rays) {
    parts << QStringLiteral("луч %1, сумма %2")
                 .arg(n)
                 .arg(RoundHalfEven(projection[static_cast<std::size_t>(n)]));
  }
  return QStringLiteral("пики профиля: %1").arg(parts.join(QStringLiteral("; ")));
}

}  // namespace

QString SourceDescription(const TSampleImage& image) {
  return QStringLiteral("Тестовый объект; %1").arg(Bumps(image));
}

QString SourceDescription(const TSampleImage& image, int k,
                          const std::array<double, GridSize>& projection) {
  return QStringLiteral("Тестовый объект и проекция под углом %1°; %2; %3")
      .arg(15 * k)
      .arg(ProfilePeaks(projection), Bumps(image));
}

QString ReconstructionDescription(const TSampleImage& image, int count) {
  TPeak top{GridCentre, GridCentre, -1};
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      if (InDisc(i, j) && Sample(image, i, j) > top.height) top = {i, j, Sample(image, i, j)};
    }
  }
  return QStringLiteral("Реконструировано по %1 проекциям; максимум %2 в точке %3")
      .arg(count)
      .arg(top.height)
      .arg(Place(top.i, top.j));
}
