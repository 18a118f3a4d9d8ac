/*
 * Turns one picture or its array into a file. An array goes straight to the library's writer,
 * while an image is first enlarged with a scale bar if asked for, then encoded as PNG. Failures on
 * the image path surface as lab::Error.
 */
#include "picturefile.h"

#include "array_io.h"
#include "error.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// 1, 2, 5, 10, 20, 50, ... at or below `limit`.
int RoundCount(int limit) {
  // Starting at 1 keeps the result positive even for a limit below 1. For 64 the candidates 1, 2,
  // 5, 10, 20 and 50 fit and 100 ends the loop, giving 50.
  int count = 1;
  for (int decade = 1; decade <= limit; decade *= 10) {
    for (int m : {1, 2, 5}) {
      if (m * decade <= limit) count = m * decade;
    }
  }
  return count;
}

}  // namespace

QString CellCountText(int cells) {
  // Round counts end in 1, 2, 5 or 0; only 1 and 2 take other forms than 5 and 10 in Russian.
  if (cells == 1) return QCoreApplication::translate("PictureFile", "%1 клетка").arg(cells);
  if (cells == 2) return QCoreApplication::translate("PictureFile", "%1 клетки").arg(cells);
  return QCoreApplication::translate("PictureFile", "%1 клеток").arg(cells);
}

QImage EnlargedWithScaleBar(const QImage& picture, int target) {
  const int extent = std::max(picture.width(), picture.height());
  // Integer division keeps cells whole: 300 cells give 1024 / 300 = 3, so 900 pixels. A picture
  // larger than the target stays at factor 1, and the inner max avoids dividing by zero for an
  // empty one.
  const int factor = std::max(1, target / std::max(1, extent));
  const QImage big =
      picture.scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  QFont font;
  font.setPixelSize(std::max(12, big.width() / 40));
  const QFontMetrics metrics(font);
  const int margin = metrics.height() / 2;
  const int barHeight = std::max(4, metrics.height() / 3);
  // The three margins lie above the bar, between bar and words, and below the words.
  QImage out(big.width(), big.height() + 3 * margin + barHeight + metrics.height(),
             QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter painter(&out);
  painter.drawImage(0, 0, big);
  // The bar spans about a quarter of the width at most: 256 cells allow 64, rounded down to 50.
  const int cells = RoundCount(std::max(1, picture.width() / 4));
  const QRect bar(margin, big.height() + margin, cells * factor, barHeight);
  painter.fillRect(bar, Qt::black);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(bar.left(), bar.bottom() + margin + metrics.ascent()),
                   CellCountText(cells));
  return out;
}

void ExportPicture(const QString& path, ExportKind kind, const lab::Array2D& values,
                   const QImage& picture) {
  if (kind == ExportKind::Array) {
    lab::WriteArray(path.toStdString(), values);
    return;
  }
  const QImage image = kind == ExportKind::Picture ? picture : EnlargedWithScaleBar(picture, 1024);
  QSaveFile file(path);
  // Each step runs only if the one before succeeded. Until commit the data sits in a temporary
  // file, so throwing here leaves an earlier file at the path untouched.
  if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
    throw lab::Error(QCoreApplication::translate("PictureFile", "не удалось записать %1: %2")
                         .arg(path, file.errorString())
                         .toStdString());
  }
}
