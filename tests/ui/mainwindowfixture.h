#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <optional>

#include "application.h"
#include "grid.h"
#include "mainunit.h"
#include "picturemapping.h"

// Creates the main window as the program does, shows it, and frees it after the test.
class MainWindow : public ::testing::Test {
 protected:
  // Creates the main window from its layout, not shown yet.
  void Load(std::optional<TScreenMetrics> screen = std::nullopt) {
    if (screen) Application->OverrideScreenMetrics(*screen);
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
  }
  // Creates the main window and shows it; its first display runs the resize rule with the outer
  // size of the offscreen platform's window: client area, menu bar and a frame of 2 pixels.
  void Open(std::optional<TScreenMetrics> screen = std::nullopt) {
    Load(screen);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  }
  // Opens the window at the design resolution and gives it the outer size 818 x 534, where the
  // resize rule reproduces the laid-out group boxes and 356 x 356 pictures.
  void OpenAsLaidOut() {
    Open(TScreenMetrics{144, 19});
    SetOuterSize(818, 534);
  }
  void TearDown() override {
    Application->DestroyForms();
    Form1 = nullptr;
    Application->ClearScreenMetricsOverride();
  }

  // Gives the window this outer size and lets the resize be handled.
  static void SetOuterSize(int width, int height) {
    const int frameWidth = Form1->frameGeometry().width() - Form1->width();
    const int frameHeight = Form1->frameGeometry().height() - Form1->height();
    Form1->resize(width - frameWidth, height - frameHeight);
    QApplication::processEvents();
  }

  // Every disc pixel of picture shows 2 x the sample of image; the rest of its bitmap is white.
  static void ExpectPictureShows(TImage& picture, const TSampleImage& image) {
    ASSERT_TRUE(picture.HasBitmap());
    const TCanvas& canvas = *picture.Canvas();
    int wrong = 0;
    for (int x = 0; x < canvas.Width(); ++x) {
      for (int y = 0; y < canvas.Height(); ++y) {
        const int i = x - 50;
        const int j = 177 - y;
        const bool drawn = i >= 0 && i < GridSize && j >= 0 && j < GridSize && InDisc(i, j);
        const TColor expected =
            drawn ? SampleColour(image[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])
                  : clWhite;
        if (canvas.Pixels(x, y) != expected && ++wrong <= 5) {
          ADD_FAILURE() << "pixel " << x << ", " << y << ": " << canvas.Pixels(x, y)
                        << " instead of " << expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
};
