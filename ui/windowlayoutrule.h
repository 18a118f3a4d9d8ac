#pragma once

// The main window's one fixed rule, drawn for the 144-dpi layout, that sizes both group boxes
// from the window's outer size W x H (border and title bar included), and each picture from its
// group box.
inline constexpr int PictureWidthInset = 29;
inline constexpr int PictureHeightInset = 85;

struct TWindowLayout {
  int BoxWidth, BoxHeight;          // each group box
  int Box2Left;                     // the right-hand group box's left edge
  int PictureWidth, PictureHeight;  // each picture, while its box has the size asked for
};

constexpr TWindowLayout WindowLayoutFor(int W, int H) {
  const int halfW = W / 2;
  const int boxWidth = halfW - 24;
  const int boxHeight = H - 93;
  return {boxWidth, boxHeight, halfW - 1, boxWidth - PictureWidthInset,
          boxHeight - PictureHeightInset};
}
