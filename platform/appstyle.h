#pragma once

#include <QProxyStyle>

// The platform's own widget style, except for the icon of the menu bar's overflow button, which
// is drawn in code when it is first painted. The stock icon is an image file whose loading brings
// in every image-format plugin while the first window is built, for a button that a window with
// room for its whole menu never shows.
class TAppStyle : public QProxyStyle {
 public:
  TAppStyle() = default;

  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
