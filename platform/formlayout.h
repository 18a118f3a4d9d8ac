#pragma once

#include "scaling.h"

// The steps by which a window fits its loaded layout to the screen, called by TForm; the window is
// only declared here, so that form.h and this header do not include each other.
class TForm;

// Gives the window the font height its FontHeight property asks for, scaled from the layout's
// PixelsPerInch to the screen's. The controls take it over unless they have a font of their own.
void ApplyFormFont(TForm& form, const TScreenMetrics& screen);

// Fits the loaded layout to the screen, in these steps: the window's font; on a screen other
// than the design resolution, every control's bounds and own font scaled; the labels sized to
// their text; the window's client size and position; the controls' anchors. Returns the scale of
// the numbers the window's own code uses (CodeScale).
TLayoutScale ScaleLayout(TForm& form, const TScreenMetrics& screen);

// Binds each handler the layout names (dynamic properties OnClick, OnChange, OnMouseMove of the
// controls and menu items, OnCreate and OnResize of the window) to the window's method of that
// name. Throws ELayoutError naming window, control and handler for a name without a method, a
// method with the wrong parameters, or an event the control does not have.
void BindHandlers(TForm& form);
