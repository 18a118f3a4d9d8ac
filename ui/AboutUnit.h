#pragma once

#include "bevel.h"
#include "button.h"
#include "form.h"
#include "handlers.h"
#include "label.h"
#include "panel.h"

// The About window: the program's title and credits on a raised panel, and the close button.
class TAboutForm : public TForm {
 public:
  TButton* Button1 = nullptr;
  TPanel* Panel1 = nullptr;
  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TBevel* Bevel1 = nullptr;

  void Button1Click(TObject* Sender);

  // Builds the controls from AboutUnit.ui and fills the fields above.
  void SetupLayout();
  // The handler methods that the layout names.
  static const THandlerTable<TAboutForm> Handlers;
};

// The About window created last.
extern TAboutForm* AboutForm;
