// The window from the keyboard, as a screen reader's user meets it: on each page, Tab reaches
// every control that takes the focus, and each has a name.
#include "labwindowtesting.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QSet>
#include <QTabWidget>
#include <QTest>

namespace {

QString WidgetName(const QWidget* widget) {
  return QStringLiteral("%1 \"%2\"")
      .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

TEST(LabKeyboard, TabReachesEveryControlOfEachPageAndEachIsNamed) {
  auto window = FreshWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  for (int page = 0; page < window->pages()->count(); ++page) {
    QTest::keyClick(window.get(), static_cast<Qt::Key>(Qt::Key_1 + page), Qt::ControlModifier);
    Settle(*window);
    ASSERT_EQ(window->pages()->currentIndex(), page);
    QSet<QWidget*> reached;
    for (int press = 0; press < 200; ++press) {
      QWidget* focus = QApplication::focusWidget();
      ASSERT_NE(focus, nullptr);
      if (reached.contains(focus)) break;
      reached.insert(focus);
      QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus) ||
          widget->focusProxy()) {
        continue;
      }
      EXPECT_TRUE(reached.contains(widget))
          << "page " << page << ": Tab never reaches " << WidgetName(widget).toStdString();
    }
    for (QWidget* widget : reached) {
      // The name a screen reader says, as Qt's accessibility gives it.
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      ASSERT_NE(accessible, nullptr);
      EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
          << "page " << page << ": no name: " << WidgetName(widget).toStdString();
    }
  }
}

}  // namespace
