#pragma once

#include <QRgb>
#include <cstdint>

// A colour as the drawing code passes it: red in the lowest byte, then green, then blue.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// The pixel for a colour value: its low three bytes, reordered for Qt.
constexpr QRgb RgbOfColour(TColor c) {
  const auto v = static_cast<std::uint32_t>(c);
  return 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// The colour value shown by a pixel.
constexpr TColor ColourOfRgb(QRgb rgb) {
  return static_cast<TColor>(((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16));
}
