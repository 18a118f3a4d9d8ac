#pragma once

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMainWindow>
#include <QRect>
#include <QStringList>
#include <initializer_list>
#include <ostream>

#include "control.h"
#include "label.h"

// Rectangles, sizes and points as gtest shows them in a failure.
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height();
}
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << " x " << s.height(); }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << ", " << p.y(); }

// Where a window's layout puts a control. A label sizes itself to its text in its own font: of a
// label the bounds give the corner and the place laid out for the text, which the text must fit
// (a width of 0: not checked).
struct TExpectedControl {
  const char* Name;
  QRect Bounds;
  const char* Anchors = "akLeft,akTop";
  int FontHeight = 0;  // the font's pixel size; 0: the window's
};

inline QString AnchorText(const TAnchors& a) {
  QStringList parts;
  if (a.Left) parts << "akLeft";
  if (a.Top) parts << "akTop";
  if (a.Right) parts << "akRight";
  if (a.Bottom) parts << "akBottom";
  return parts.join(',');
}

// The window's position, client size and font, and every control's place, anchors and font.
inline void ExpectLayout(const QMainWindow& window, QPoint position, QSize client, int fontHeight,
                         std::initializer_list<TExpectedControl> controls) {
  EXPECT_EQ(window.pos(), position);
  EXPECT_EQ(window.centralWidget()->size(), client);
  EXPECT_EQ(window.font().pixelSize(), fontHeight);
  for (const TExpectedControl& c : controls) {
    auto* widget = window.findChild<QWidget*>(c.Name);
    ASSERT_NE(widget, nullptr) << c.Name;
    TControl* control = AsControl(widget);
    ASSERT_NE(control, nullptr) << c.Name;
    EXPECT_EQ(AnchorText(control->Anchors()), c.Anchors) << c.Name;
    EXPECT_EQ(widget->font().pixelSize(), c.FontHeight != 0 ? c.FontHeight : fontHeight) << c.Name;
    if (auto* label = dynamic_cast<TLabel*>(widget)) {
      const QFontMetrics metrics(label->font());
      const QString text = label->Caption().isEmpty() ? " " : label->Caption();
      EXPECT_EQ(widget->geometry(),
                QRect(c.Bounds.topLeft(), QSize(metrics.horizontalAdvance(text), metrics.height())))
          << c.Name;
      if (c.Bounds.width() != 0) {
        EXPECT_LE(widget->width(), c.Bounds.width()) << c.Name << " is too long for its place";
      }
    } else {
      EXPECT_EQ(widget->geometry(), c.Bounds) << c.Name;
    }
  }
}
