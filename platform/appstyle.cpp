/*
 * Answers the style requests for the overflow icon and for group boxes, and passes the rest to
 * QProxyStyle. The geometry of a group box is worked out in subControlRect alone;
 * drawComplexControl asks it for the frame and caption rectangles, so what is painted agrees with
 * what Qt is told. The icon carries an engine instead of a stored picture, and its strokes are
 * computed at each paint.
 */
#include "appstyle.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace {

// Two chevrons pointing right (">>"), in the text colour, drawn at whatever size is asked for.
class TOverflowIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const QPalette palette;
    // Normal, Active and Selected share one colour; only Disabled differs.
    const QColor colour = palette.color(
        mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
    const double w = rect.width();
    const double h = rect.height();
    QPainterPath path;
    // In a 20 by 20 rectangle at the origin the first chevron runs (5,5), (9,10), (5,15), and the
    // second is the same shape 5 pixels further right.
    for (const double left : {0.25, 0.5}) {
      path.moveTo(rect.left() + w * left, rect.top() + h * 0.25);
      path.lineTo(rect.left() + w * (left + 0.2), rect.top() + h * 0.5);
      path.lineTo(rect.left() + w * left, rect.top() + h * 0.75);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colour, std::max(1.0, h / 12.0)));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
    painter->restore();
  }

  // The base class would paint on an uninitialised pixmap; this one starts transparent.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    // The fill comes before the painter is opened: Qt does not allow filling a pixmap that is
    // being painted on.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }

  QIconEngine* clone() const override { return new TOverflowIconEngine(*this); }
};

}  // namespace

QIcon TAppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                              const QWidget* widget) const {
  if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
    // QIcon takes ownership of the engine.
    return QIcon(new TOverflowIconEngine);
  }
  return QProxyStyle::standardIcon(standardIcon, option, widget);
}

namespace {

// The caption's distance from the box's left edge, and the background kept on each side of it.
constexpr int CaptionIndent = 8;
constexpr int CaptionMargin = 1;

}  // namespace

QRect TAppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl subControl, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box) {
    return QProxyStyle::subControlRect(control, option, subControl, widget);
  }
  const QRect& r = box->rect;
  const int textHeight = box->fontMetrics.height();
  switch (subControl) {
    case SC_GroupBoxLabel:
      // The margin lies inside the indent: for a text 40 pixels wide the label starts at 7 and is
      // 42 wide, so the text itself starts at 8. Without a caption the rectangle is invalid, which
      // drawComplexControl tests.
      return box->text.isEmpty()
                 ? QRect()
                 : QRect(r.left() + CaptionIndent - CaptionMargin, r.top(),
                         box->fontMetrics.horizontalAdvance(box->text) + 2 * CaptionMargin,
                         textHeight);
    case SC_GroupBoxFrame:
      return r.adjusted(0, textHeight / 2, 0, 0);
    case SC_GroupBoxContents:
      return r.adjusted(2, textHeight, -2, -2);
    default:
      return {};
  }
}

void TAppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const {
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || !box) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
  const QRect label = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
  painter->save();
  // Etched: a shadow line, and a highlight line one pixel below and to the right of it.
  painter->setPen(box->palette.color(QPalette::Dark));
  // A one-pixel pen covers one pixel more than the rectangle's width and height. In a frame 100
  // wide the shadow covers columns 0 to 98 and the highlight 1 to 99, so together they just fill
  // it.
  painter->drawRect(frame.adjusted(0, 0, -2, -2));
  painter->setPen(box->palette.color(QPalette::Light));
  painter->drawRect(frame.adjusted(1, 1, -1, -1));
  if (label.isValid()) {
    // Painted after both lines, so that it cuts the gap for the caption into them.
    painter->fillRect(label, box->palette.window());
    drawItemText(painter, label.adjusted(CaptionMargin, 0, -CaptionMargin, 0),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, box->palette,
                 (box->state & State_Enabled) != 0, box->text, QPalette::WindowText);
  }
  painter->restore();
}
