#pragma once

#include "form.h"

// The generated layout code names its window parameter after the window, like the global.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_AboutUnit.h"
#pragma GCC diagnostic pop

// The About window: the program's title and credits on a raised panel, and the close button. Its
// controls (Button1, Panel1, Label1 to Label5, Bevel1) are the fields of its layout, AboutUnit.ui.
class TAboutForm : public TForm, public Ui::TAboutForm {
  Q_OBJECT

 public:
  Q_INVOKABLE void Button1Click(TObject* Sender);

  // Builds the controls from AboutUnit.ui.
  void SetupLayout() { setupUi(this); }
};

// The About window created last.
extern TAboutForm* AboutForm;
