#pragma once

#include "form.h"
#include "readout.h"

// The generated layout code names its window parameter after the window, like the global.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#include "ui_mainunit.h"
#pragma GCC diagnostic pop

// The main window: the source picture with its read-out and angle list, the reconstruction
// picture with its mode and command, and the menu. Its controls (GrayView, GroupBox1, ...,
// AboutMenu, N1) are the fields of its layout, mainunit.ui; the handlers are the methods that the
// layout names.
class TForm1 : public TForm, public Ui::TForm1 {
  Q_OBJECT

 public:
  Q_INVOKABLE void MakePicture(TObject* Sender);
  Q_INVOKABLE void ShowFun(TObject* Sender, TShiftState Shift, int X, int Y);
  Q_INVOKABLE void ShowShadow(TObject* Sender);
  void DrawFun();
  Q_INVOKABLE void Button1Click(TObject* Sender);
  Q_INVOKABLE void AboutProc(TObject* Sender);
  Q_INVOKABLE void ChangeMode(TObject* Sender);
  Q_INVOKABLE void ResizeForm(TObject* Sender);
  Q_INVOKABLE void ExitProc(TObject* Sender);

  // Builds the controls from mainunit.ui; once assistive technology is active, offers it the
  // pictures (OfferToAssistiveTechnology).
  void SetupLayout();
  // The controls that follow the others in the keyboard order while a screen reader runs.
  QList<QWidget*> ScreenReaderKeyboardTail() const { return {GrayView, RecPic}; }

 private:
  // For a screen reader only: the pictures join the keyboard order with cell cursors that speak
  // the read-out, and describe what they show.
  void OfferToAssistiveTechnology();
  void DescribeSource();
};

extern TForm1* Form1;

// The read-out at a cell as a screen reader speaks it: "X = x Y = y, value", or the coordinates
// and "вне диска" (outside the disc) where the captions are empty.
QString SpokenReadOut(TGridCell cell, const TReadOut& readOut);

// Draws RecImage into RecPic.
void DrawRecImage();
