#include "AboutUnit.h"

TAboutForm* AboutForm = nullptr;

// Closes the window on the screen, which ends its modal display.
void TAboutForm::Button1Click(TObject* /*Sender*/) { AboutForm->Close(); }
