#pragma once

#include <QRgb>
#include <cstdint>

// A colour as the drawing code passes it: red in the lowest byte, then green, then blue.
// Negative values name system colours and are resolved through the palette.
using TColor = std::int32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
inline constexpr TColor clWindowText = static_cast<TColor>(0x80000008);

// The 24-bit colour of a system colour (a negative value) from the application's palette.
TColor SystemColourToRGB(TColor c);

// The 24-bit colour value of c, with system colours resolved; other values are passed unchanged.
inline TColor ColorToRGB(TColor c) { return c >= 0 ? c : SystemColourToRGB(c); }

// The pixel for a non-negative colour value: its low three bytes, reordered for Qt.
constexpr QRgb RgbOfColour(TColor c) {
  const auto v = static_cast<std::uint32_t>(c);
  return 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// The colour value shown by a pixel.
constexpr TColor ColourOfRgb(QRgb rgb) {
  return static_cast<TColor>(((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16));
}
