#pragma once

#include <QProxyStyle>

// The platform's own widget style, except for two things:
// - the icon of the menu bar's overflow button, which is drawn in code when it is first painted.
//   The stock icon is an image file whose loading brings in every image-format plugin while the
//   first window is built, for a button that a window with room for its whole menu never shows;
// - group boxes, drawn as the layouts expect them: an etched frame whose top line runs through
//   the middle of the caption's text height, and the caption on the box's background over that
//   line, 8 pixels from the left edge. Controls placed just below the caption then sit inside
//   the frame, where the stock style would draw its frame below them.
class TAppStyle : public QProxyStyle {
 public:
  TAppStyle() = default;

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget = nullptr) const override;
};
