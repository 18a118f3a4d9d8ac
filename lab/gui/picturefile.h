#pragma once
// What File → Export writes for one picture: the array as the library writes it (".npy", ".csv",
// or a grey ".png" scaled from its minimum to its maximum, the command line's own output), the
// picture as shown (its colours, at one window pixel a cell), or the picture enlarged by a whole
// factor with a scale bar of cells beneath it.
#include "array2d.h"

#include <QImage>
#include <QString>

enum class ExportKind { Array, Picture, EnlargedPicture };

// The picture enlarged so that its longer side is about `target` pixels, with a bar below
// marking a round number of cells and the words for it.
QImage EnlargedWithScaleBar(const QImage& picture, int target);

// The scale bar's words for a round number of cells (1, 2, 5, 10, 20, 50, ...), in the form
// the number takes: "1 клетка", "2 клетки", "5 клеток".
QString CellCountText(int cells);

// Throws lab::Error (or std::exception) with the reason when the file cannot be written; on
// failure nothing is left at `path`.
void ExportPicture(const QString& path, ExportKind kind, const lab::Array2D& values,
                   const QImage& picture);
