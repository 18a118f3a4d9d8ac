#include "AboutUnit.h"

// The generated layout code names its window parameter after the window, like the global.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_AboutUnit.h"
#pragma GCC diagnostic pop

TAboutForm* AboutForm = nullptr;

const THandlerTable<TAboutForm> TAboutForm::Handlers = {
    {"Button1Click", &TAboutForm::Button1Click},
};

void TAboutForm::SetupLayout() {
  Ui::TAboutForm layout;
  layout.setupUi(this);
  Button1 = layout.Button1;
  Panel1 = layout.Panel1;
  Label1 = layout.Label1;
  Label2 = layout.Label2;
  Label3 = layout.Label3;
  Label4 = layout.Label4;
  Label5 = layout.Label5;
  Bevel1 = layout.Bevel1;
}

// Closes the window on the screen, which ends its modal display.
void TAboutForm::Button1Click(TObject* /*Sender*/) { AboutForm->Close(); }
