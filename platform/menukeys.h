#pragma once

#include <QMenuBar>

// Puts the keyboard focus on the menu bar's first item, highlighted: the desktop's F10. Left and
// Right then move along the bar, Enter or Space chooses the item, Escape or F10 again leaves;
// either way the focus goes back to the control that had it, before a chosen item's command runs.
void SelectMenuBar(QMenuBar& bar);
