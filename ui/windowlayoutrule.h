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

// scaled turns each of the rule's numbers into screen pixels: unchanged at the layout's 144 dpi
// and below; above it they grow with the controls below the pictures, which would otherwise
// cover the pictures.
template <typename TScale>
constexpr TWindowLayout WindowLayoutFor(int W, int H, TScale scaled) {
  const int halfW = W / 2;
  const int boxWidth = halfW - scaled(24);
  const int boxHeight = H - scaled(93);
  return {boxWidth, boxHeight, halfW - scaled(1), boxWidth - scaled(PictureWidthInset),
          boxHeight - scaled(PictureHeightInset)};
}

constexpr TWindowLayout WindowLayoutFor(int W, int H) {
  return WindowLayoutFor(W, H, [](int value) { return value; });
}
