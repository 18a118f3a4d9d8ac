#pragma once

// The screen resolution in logical dots per inch and, if non-zero, the height of the text "0" to
// use instead of measuring it; what layouts are scaled for.
struct TScreenMetrics {
  int PixelsPerInch = 96;
  int TextHeight = 0;
};

// Layouts are designed for one screen resolution and one height of the text "0" in the window's
// font. On a screen of another resolution the window's font height follows the resolution, and
// the layout is scaled by the ratio of the text height measured in that font to the designed one.
struct TLayoutScale {
  int Multiplier = 1;
  int Divisor = 1;

  // value * Multiplier / Divisor, rounded half to even.
  int Apply(int value) const;
  friend bool operator==(const TLayoutScale&, const TLayoutScale&) = default;
};

// The window font's height (negative: character height in pixels) on a screen of screenPpi,
// for a layout designed at designPpi: fontHeight * screenPpi / designPpi, rounded half to even.
int ScaledFontHeight(int fontHeight, int screenPpi, int designPpi);

// The scale for a layout designed at designPpi with text height designTextHeight, on a screen of
// screenPpi where the text "0" measures measuredTextHeight in the scaled font. Identity at the
// design resolution and where the measured height equals the designed one.
TLayoutScale LayoutScale(int screenPpi, int designPpi, int measuredTextHeight,
                         int designTextHeight);

// The scale of the numbers that a window's own code gives in screen pixels. They are drawn for the
// design resolution and hold below it, where the controls come out smaller; above it the controls
// grow past the room those numbers leave them, so there the numbers grow with the layout.
TLayoutScale CodeScale(int screenPpi, int designPpi, const TLayoutScale& layout);

// A rectangle scaled by its edges: the right and bottom edges are scaled like the left and top,
// and the width and height are their differences.
struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TBounds&, const TBounds&) = default;
};
TBounds ScaleBounds(const TBounds& bounds, const TLayoutScale& scale);
