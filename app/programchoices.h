#pragma once

// What makes the window layer this program: the language of Qt's own texts, the font face that
// the layouts' font stands for, the icon of every window and the name of the desktop entry.
// Call once, after TApplication::Initialize and before the first window is created.
void ApplyProgramChoices();
