#pragma once

#include "application.h"
#include "form.h"
#include "handlers.h"

// Gives the window the font height its FontHeight property asks for, scaled from the layout's
// PixelsPerInch to the screen's. The controls take it over unless they have a font of their own.
void ApplyFormFont(TForm& form, const TScreenMetrics& screen);

// Sets the window's and the controls' fonts from their FontHeight properties and, on a screen
// other than the design resolution, scales the layout: every control's bounds, the fonts of
// controls that have their own, and the client size. Then sizes the labels to their text, gives
// the window its client size and position, and makes the controls' anchors take effect.
void ScaleLayout(TForm& form, const TScreenMetrics& screen);

// Binds each handler the layout names (dynamic properties OnClick, OnChange, OnMouseMove of the
// controls and menu items, OnCreate and OnResize of the window) to the window's method of that
// name. Throws ELayoutError naming window, control and handler for a name without a method.
void BindHandlers(TForm& form, const THandlerLookup& lookup);
