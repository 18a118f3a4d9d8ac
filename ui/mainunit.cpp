#include "mainunit.h"

#include <QString>

#include "AboutUnit.h"
#include "application.h"
#include "grid.h"
#include "modelstate.h"
#include "overlaygeometry.h"
#include "picturemapping.h"
#include "projections.h"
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
  const TGridCell cell = FromScreen(X, Y);
  if (!InDisc(cell.i, cell.j)) {
    Label4->SetCaption(QString());
    Label5->SetCaption(QString());
    return;
  }
  Label4->SetCaption(
      QStringLiteral("X = %1 Y = %2").arg(cell.i - GridCentre).arg(cell.j - GridCentre));
  // Two rim positions pass the disc test with a cell just outside the grid; they read 0, as the
  // cells outside the disc hold.
  const bool inGrid = cell.i >= 0 && cell.i < GridSize && cell.j >= 0 && cell.j < GridSize;
  const int sample =
      inGrid ? SourceImage[static_cast<std::size_t>(cell.i)][static_cast<std::size_t>(cell.j)] : 0;
  Label5->SetCaption(QString::number(sample));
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
  GrayView->SetDescription(
      QStringLiteral("Тестовый объект и проекция под углом %1°").arg(ComboBox1->currentText()));
}

void TForm1::DrawFun() { DrawSamples(*GrayView, SourceImage); }

void TForm1::Button1Click(TObject* /*Sender*/) {
  MakeRecImage();
  DrawRecImage();
  RecPic->SetDescription(QStringLiteral("Реконструировано по %1 проекциям")
                             .arg(ProjectionMode == 2 ? ProjectionCount / 2 : ProjectionCount));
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

void DrawRecImage() { DrawSamples(*Form1->RecPic, RecImage); }
