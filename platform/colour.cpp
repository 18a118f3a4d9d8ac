/*
 * Maps clBtnFace and clWindowText to the application palette's current window and text colours;
 * any other value gives black.
 */
#include "colour.h"

#include <QApplication>
#include <QPalette>

TColor SystemColourToRGB(TColor c) {
  const QPalette palette = QApplication::palette();
  switch (c) {
    case clBtnFace:
      return ColourOfRgb(palette.color(QPalette::Window).rgb());
    case clWindowText:
      return ColourOfRgb(palette.color(QPalette::WindowText).rgb());
    default:
      return clBlack;
  }
}
