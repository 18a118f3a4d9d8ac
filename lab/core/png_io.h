#pragma once

#include <cstdio>
#include <string>

#include "array2d.h"

namespace lab {

// A greyscale PNG (8 or 16 bits, alpha ignored) as values in [0, 1]; colour files are refused.
Array2D ReadPng(const std::string& path);

// 8-bit grey, the array's minimum black and its maximum white (all black if they are equal).
void WritePng(std::FILE* file, const Array2D& array);

}  // namespace lab
