#pragma once
// The window's drop-down lists as a screen reader reads them: named by their label, with the
// chosen item as their value and text, as the program's own lists are read (Qt's own reading
// gives Orca the list's name alone, not its chosen item).
void ReadListsByTheirChoice();
