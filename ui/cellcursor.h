#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "image.h"
#include "picturemapping.h"

// A cell cursor that the keyboard moves over a picture, for a user who cannot point: while the
// picture has the focus, the arrows move it one cell (x to the right, y upwards, each within the
// disc's reach of -64 to 64) and Home puts it on the centre. It is drawn nowhere; each move is
// reported with the cell, and a screen reader speaks what the report returns.
class TCellCursor : public QObject {
 public:
  using TReport = std::function<QString(TGridCell)>;
  TCellCursor(TImage& picture, TReport report);

  TGridCell Cell() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TImage& FPicture;
  TReport FReport;
  int FX = 0;
  int FY = 0;
};
