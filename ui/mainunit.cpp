#include "mainunit.h"

#include <QString>
#include <QTimer>

#include "AboutUnit.h"
#include "accessibility.h"
#include "application.h"
#include "cellcursor.h"
#include "grid.h"
#include "keyboardtail.h"
#include "modelstate.h"
#include "overlaygeometry.h"
#include "picturedescription.h"
#include "picturemapping.h"
#include "projections.h"
#include "readout.h"
#include "reconstruction.h"
#include "testobject.h"
#include "windowlayoutrule.h"

TForm1* Form1 = nullptr;

namespace {

// One pixel per disc cell, in SampleColour; nothing else of the picture is touched.
void DrawSamples(TImage& picture, const TSampleImage& image) {
  TCanvas& canvas = *picture.Canvas();
  for (int i = 0; i < GridSize; ++i) {
    for (int j = 0; j < GridSize; ++j) {
      if (!InDisc(i, j)) continue;
      const TScreenPoint pixel = ToScreen(i, j);
      canvas.SetPixels(
          pixel.X, pixel.Y,
          SampleColour(image[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]));
    }
  }
}

}  // namespace

void TForm1::MakePicture(TObject* /*Sender*/) {
  GrayView->SetHeight(PictureSize);
  GrayView->SetWidth(PictureSize);
  RecPic->SetHeight(PictureSize);
  RecPic->SetWidth(PictureSize);
  ProjectionMode = 1;
  ComboBox1->SetItemIndex(-1);
  MakeSourceImage();
  DrawFun();
  MakeProjections();
}

void TForm1::ShowFun(TObject* /*Sender*/, TShiftState /*Shift*/, int X, int Y) {
  const TReadOut readOut = ReadOut(FromScreen(X, Y), SourceImage);
  Label4->SetCaption(readOut.Coordinates);
  Label5->SetCaption(readOut.Value);
}

void TForm1::ShowShadow(TObject* /*Sender*/) {
  TCanvas& canvas = *GrayView->Canvas();
  // Clear the whole picture, earlier overlays included, and redraw the source image under it.
  canvas.FillRect(TRect{0, 0, PictureSize, PictureSize});
  DrawFun();
  canvas.Pen.Color = clAqua;

  const int k = ComboBox1->ItemIndex() + 1;
  const TOverlayFigure figure = OverlayFigure(k, Projections[static_cast<std::size_t>(k - 1)]);
  // The baseline, then back to A, where the profile starts.
  canvas.MoveTo(figure.A.X, figure.A.Y);
  canvas.LineTo(figure.B.X, figure.B.Y);
  canvas.MoveTo(figure.A.X, figure.A.Y);
  for (const TScreenPoint& p : figure.Profile) canvas.LineTo(p.X, p.Y);
  // The arrow along the rays, and its two head strokes from the tip.
  canvas.MoveTo(figure.Tail.X, figure.Tail.Y);
  canvas.LineTo(figure.Tip.X, figure.Tip.Y);
  canvas.LineTo(figure.HeadEnd1.X, figure.HeadEnd1.Y);
  canvas.MoveTo(figure.Tip.X, figure.Tip.Y);
  canvas.LineTo(figure.HeadEnd2.X, figure.HeadEnd2.Y);
  DescribeSource();
}

void TForm1::DrawFun() { DrawSamples(*GrayView, SourceImage); }

void TForm1::Button1Click(TObject* /*Sender*/) {
  MakeRecImage();
  DrawRecImage();
  const QString description = ReconstructionDescription(
      RecImage, ProjectionMode == 2 ? ProjectionCount / 2 : ProjectionCount);
  RecPic->SetDescription(description);
  // Said once, whatever has the focus: the picture itself cannot tell a screen reader.
  Announce(*this, description);
}

void TForm1::AboutProc(TObject* /*Sender*/) {
  // The window shown last has closed and is used no more; a new one takes its place.
  if (AboutForm) Application->FreeForm(AboutForm);
  Application->CreateForm(AboutForm);
  AboutForm->ShowModal();
}

void TForm1::ChangeMode(TObject* /*Sender*/) { ProjectionMode = RadioButton1->Checked() ? 2 : 1; }

void TForm1::ResizeForm(TObject* /*Sender*/) {
  const TWindowLayout layout = WindowLayoutFor(Form1->Width(), Form1->Height(),
                                               [this](int value) { return ScaleValue(value); });
  GroupBox1->SetWidth(layout.BoxWidth);
  GroupBox2->SetWidth(layout.BoxWidth);
  GroupBox1->SetHeight(layout.BoxHeight);
  GroupBox2->SetHeight(layout.BoxHeight);
  GroupBox2->SetLeft(layout.Box2Left);
  GrayView->SetWidth(GroupBox1->Width() - ScaleValue(PictureWidthInset));
  GrayView->SetHeight(GroupBox1->Height() - ScaleValue(PictureHeightInset));
  RecPic->SetWidth(GroupBox2->Width() - ScaleValue(PictureWidthInset));
  RecPic->SetHeight(GroupBox2->Height() - ScaleValue(PictureHeightInset));
}

void TForm1::ExitProc(TObject* /*Sender*/) { Form1->Close(); }

void TForm1::SetupLayout() {
  setupUi(this);
  WhenAssistiveTechnologyActive(*this, [this] {
    // After the creation handler, which fills the source image.
    QTimer::singleShot(0, this, [this] { OfferToAssistiveTechnology(); });
  });
}

void TForm1::OfferToAssistiveTechnology() {
  // The pictures follow the other controls in the keyboard order, each with a cell cursor.
  new TKeyboardTail(*this, {RadioButton1, RadioButton2}, ScreenReaderKeyboardTail(), *ComboBox1);
  new TCellCursor(*GrayView, [this](TGridCell cell) {
    // The read-out as the pointer on that cell would set it.
    const TScreenPoint pointer = PointerAt(cell);
    ShowFun(GrayView, TShiftState{}, pointer.X, pointer.Y);
    return SpokenReadOut(cell, {Label4->Caption(), Label5->Caption()});
  });
  new TCellCursor(*RecPic, [this](TGridCell cell) {
    if (!RecPic->HasBitmap()) return RecPic->accessibleDescription();
    return SpokenReadOut(cell, ReadOut(cell, RecImage));
  });
  DescribeSource();
}

void TForm1::DescribeSource() {
  const int k = ComboBox1->ItemIndex() + 1;
  GrayView->SetDescription(
      k == 0 ? SourceDescription(SourceImage)
             : SourceDescription(SourceImage, k, Projections[static_cast<std::size_t>(k - 1)]));
}

QString SpokenReadOut(TGridCell cell, const TReadOut& readOut) {
  if (readOut.Coordinates.isEmpty()) {
    return QStringLiteral("X = %1 Y = %2: вне диска")
        .arg(cell.i - GridCentre)
        .arg(cell.j - GridCentre);
  }
  return readOut.Coordinates + QStringLiteral(", ") + readOut.Value;
}

void DrawRecImage() { DrawSamples(*Form1->RecPic, RecImage); }
