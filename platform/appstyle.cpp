#include "appstyle.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

namespace {

// Two chevrons pointing right (">>"), in the text colour, drawn at whatever size is asked for.
class TOverflowIconEngine : public QIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const QPalette palette;
    const QColor colour = palette.color(
        mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::ButtonText);
    const double w = rect.width();
    const double h = rect.height();
    QPainterPath path;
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
    return QIcon(new TOverflowIconEngine);
  }
  return QProxyStyle::standardIcon(standardIcon, option, widget);
}
