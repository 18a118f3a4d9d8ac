#pragma once

#include <QAction>
#include <QMenuBar>

// A window's menu bar. Its items are actions; the layout names each item's OnClick handler.
class TMainMenu : public QMenuBar {
 public:
  explicit TMainMenu(QWidget* parent = nullptr) : QMenuBar(parent) {}
};

using TMenuItem = QAction;
