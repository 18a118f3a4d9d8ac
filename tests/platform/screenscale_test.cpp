/*
 * Checks how WholeScaling splits the user's scale factors into whole ones, returned as the
 * variables Qt starts with, and the rests left for the layouts. ForScreen then gives one screen's
 * rest from its name and position, and LayoutPixelsPerInch applies a rest to a resolution.
 */
#include "screenscale.h"

#include <gtest/gtest.h>

namespace {

TEST(WholeScaling, QtScalesByTheWholePartOfTheUsersFactorsAndTheLayoutsByTheRest) {
  struct Case {
    const char* name;
    TScaleVariables user, started;
    // The user's factor divided by the whole one, so 2.5 / 2 = 1.25; the whole one is at least 1,
    // which leaves 0.75 as it is.
    double rest;  // for the first screen, named "HDMI-1"
  } const cases[] = {
      {"nothing set", {}, {}, 1},
      {"QT_SCALE_FACTOR=1.5", {{}, "1.5", {}, {}}, {{}, "1", {}, {}}, 1.5},
      {"QT_SCALE_FACTOR=2", {{}, "2", {}, {}}, {{}, "2", {}, {}}, 1},
      {"QT_SCALE_FACTOR=2.5", {{}, "2.5", {}, {}}, {{}, "2", {}, {}}, 1.25},
      {"QT_SCALE_FACTOR=0.75", {{}, "0.75", {}, {}}, {{}, "1", {}, {}}, 0.75},
      {"QT_SCALE_FACTOR not a number", {{}, "big", {}, {}}, {{}, "big", {}, {}}, 1},
      {"scaling off stays off", {"0", "1.5", {}, {}}, {"0", "1", {}, {}}, 1.5},
      {"QT_SCREEN_SCALE_FACTORS=3", {{}, {}, "3", {}}, {{}, {}, "3", {}}, 1},
      {"QT_SCREEN_SCALE_FACTORS=2.5;1.5", {{}, {}, "2.5;1.5", {}}, {{}, {}, "2;1", {}}, 1.25},
      {"QT_SCREEN_SCALE_FACTORS by name",
       {{}, {}, "DP-2=3;HDMI-1=2.25", {}},
       {{}, {}, "DP-2=3;HDMI-1=2", {}},
       1.125},
      // Factors of 1 alone would give Qt's scaling by the screen's resolution back.
      {"QT_SCREEN_SCALE_FACTORS=1.5", {{}, {}, "1.5", {}}, {"0", {}, "1", "96"}, 1.5},
      {"QT_SCREEN_SCALE_FACTORS=1", {{}, {}, "1", {}}, {{}, {}, "1", {}}, 1},
  };
  for (const Case& c : cases) {
    const TWholeScaling scaling = WholeScaling(c.user);
    EXPECT_EQ(scaling.Variables, c.started) << c.name;
    EXPECT_DOUBLE_EQ(scaling.Rests.ForScreen("HDMI-1", 0), c.rest) << c.name;
  }
}

TEST(WholeScaling, ScreenRestsByPositionOrByNameTimesTheGlobalRest) {
  const TScaleRests byPosition = WholeScaling({{}, {}, "1.5;2.5", {}}).Rests;
  EXPECT_DOUBLE_EQ(byPosition.ForScreen("A", 0), 1.5);
  EXPECT_DOUBLE_EQ(byPosition.ForScreen("B", 1), 1.25);
  // A screen past the end of the list has a rest of 1.
  EXPECT_DOUBLE_EQ(byPosition.ForScreen("C", 2), 1);
  const TScaleRests byName = WholeScaling({{}, {}, "B=1.5;A=2.5", {}}).Rests;
  EXPECT_DOUBLE_EQ(byName.ForScreen("A", 0), 1.25);
  EXPECT_DOUBLE_EQ(byName.ForScreen("B", 1), 1.5);
  // With names the position does not count: C comes first but has no entry.
  EXPECT_DOUBLE_EQ(byName.ForScreen("C", 0), 1);
  // The two rests multiply for A, 1.5 * 1.25 = 1.875; B has no entry and keeps the global 1.5.
  const TScaleRests both = WholeScaling({{}, "1.5", "2.5", {}}).Rests;
  EXPECT_DOUBLE_EQ(both.ForScreen("A", 0), 1.875);
  EXPECT_DOUBLE_EQ(both.ForScreen("B", 1), 1.5);
}

TEST(WholeScaling, LayoutResolutionIsQtsTimesTheRest) {
  EXPECT_EQ(LayoutPixelsPerInch(96, 1.5), 144);
  EXPECT_EQ(LayoutPixelsPerInch(120, 1), 120);
  EXPECT_EQ(LayoutPixelsPerInch(96, 1.75), 168);
  // Rounded to the nearest whole number; cutting off would give 95.
  EXPECT_EQ(LayoutPixelsPerInch(95.9, 1), 96);
}

}  // namespace
