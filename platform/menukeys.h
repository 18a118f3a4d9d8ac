#pragma once

#include <QMenuBar>

// The menu bar's keys. F10 in window puts the keyboard focus on the bar's first item,
// highlighted, as the desktop's F10 does; so does anything else that gives the bar the focus
// (Qt does on a tap of Alt). Left and Right then move along
// the bar, Enter or Space chooses the item, Escape or F10 again leaves; either way the focus goes
// back to the control that had it, before a chosen item's command runs.
void WatchMenuBarKeys(QMenuBar& bar, QWidget& window);
