#pragma once

#include "button.h"
#include "combobox.h"
#include "form.h"
#include "groupbox.h"
#include "handlers.h"
#include "image.h"
#include "label.h"
#include "mainmenu.h"
#include "radiobutton.h"

// The main window: the source picture with its read-out and angle list, the reconstruction
// picture with its mode and command, and the menu.
class TForm1 : public TForm {
 public:
  TImage* GrayView = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label1 = nullptr;
  TComboBox* ComboBox1 = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TImage* RecPic = nullptr;
  TButton* Button1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* AboutMenu = nullptr;
  TRadioButton* RadioButton1 = nullptr;
  TRadioButton* RadioButton2 = nullptr;
  TMenuItem* N1 = nullptr;

  void MakePicture(TObject* Sender);
  void ShowFun(TObject* Sender, TShiftState Shift, int X, int Y);
  void ShowShadow(TObject* Sender);
  void DrawFun();
  void Button1Click(TObject* Sender);
  void AboutProc(TObject* Sender);
  void ChangeMode(TObject* Sender);
  void ResizeForm(TObject* Sender);
  void ExitProc(TObject* Sender);

  // Builds the controls from mainunit.ui and fills the fields above.
  void SetupLayout();
  // The handler methods that the layout names.
  static const THandlerTable<TForm1> Handlers;
};

extern TForm1* Form1;

// Draws RecImage into RecPic.
void DrawRecImage();
