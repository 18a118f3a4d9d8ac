#pragma once

#include <QMenuBar>

// Puts the keyboard focus on the menu bar's first item, highlighted: the desktop's F10. Left and
// Right then move along the bar, Enter or Space chooses the item, Escape or F10 again leaves;
// either way the focus goes back to the control that had it, before a chosen item's command runs.
void SelectMenuBar(QMenuBar& bar);

// Takes the menu bar's keys (as after F10) whenever it has the keyboard focus, however it got it:
// where the desktop's style offers it, Qt gives the bar the focus on a tap of Alt.
void WatchMenuBarKeys(QMenuBar& bar);
