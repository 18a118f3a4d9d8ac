#pragma once

#include <string>

#include "array2d.h"

namespace lab {

// The format follows the extension: ".npy" (float64, C order), ".csv" (one row a line), or ".png"
// (8-bit grey, scaled from the array's minimum to its maximum; read back as values in [0, 1]).
Array2D ReadArray(const std::string& path);

// Writes to a temporary file beside `path` and renames it over `path`, so that a failure leaves
// nothing behind.
void WriteArray(const std::string& path, const Array2D& array);

// Whether the extension is one the lab reads and writes.
bool KnownExtension(const std::string& path);

}  // namespace lab
