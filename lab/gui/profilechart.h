#pragma once
// The profile plot: the values along one row or column of the object and of both
// reconstructions, drawn as lines over the cell index (Qt Charts).
#include "array2d.h"

#include <QChartView>

#include <array>

class QLineSeries;
class QValueAxis;

class ProfileChart : public QChartView {
  Q_OBJECT
 public:
  explicit ProfileChart(QWidget* parent = nullptr);

  // The names are the series' legends; an empty array leaves its series empty.
  void showProfile(Qt::Orientation orientation, int index,
                   const std::array<const lab::Array2D*, 3>& arrays,
                   const std::array<QString, 3>& names);
  const QLineSeries* series(int i) const { return series_[i]; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  // The light or dark chart theme and line colours that suit the palette.
  void followPalette();

  std::array<QLineSeries*, 3> series_;
  QValueAxis* axisX_;
  QValueAxis* axisY_;
};
