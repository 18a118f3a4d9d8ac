#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Qt enlarges the windows on a screen of high resolution by a device pixel ratio: each pixel the
// program draws becomes a block of screen pixels. Only a whole ratio keeps every pixel of a
// picture a whole block; whatever is left of the resolution the layouts take over, by the font.
// Qt's own factor from the screen's resolution is rounded down to a whole one (the rounding
// policy, set by TApplication); the factors a user gives Qt are split here.

// Qt's variables that give scale factors, as the user set them (nullopt: not set).
struct TScaleVariables {
  std::optional<QByteArray> EnableHighDpiScaling;  // QT_ENABLE_HIGHDPI_SCALING
  std::optional<QByteArray> ScaleFactor;           // QT_SCALE_FACTOR
  std::optional<QByteArray> ScreenScaleFactors;    // QT_SCREEN_SCALE_FACTORS
  std::optional<QByteArray> FontDpi;               // QT_FONT_DPI
  friend bool operator==(const TScaleVariables&, const TScaleVariables&) = default;
};

// What is left of the user's factors once Qt scales by their whole parts: the layouts' resolution
// is Qt's logical resolution times these.
struct TScaleRests {
  double Global = 1;
  // Per screen: by name, or by position among the screens where the name is empty.
  std::vector<std::pair<QString, double>> Screens;

  // The global rest times the screen's.
  double ForScreen(const QString& name, int position) const;
};

struct TWholeScaling {
  TScaleVariables Variables;
  TScaleRests Rests;
};

// The variables to start Qt with so that it scales by whole factors, and the rests. A factor of 1
// or more keeps its whole part; one below 1 becomes 1. Where QT_SCREEN_SCALE_FACTORS loses every
// factor other than 1 (Qt would take the screen's resolution instead), Qt's scaling by the
// screen's resolution is turned off and the font resolution set to Qt's base of 96, as the factors
// gave it. Values that are not numbers are left for Qt to judge.
TWholeScaling WholeScaling(const TScaleVariables& user);

// The process's own variables, read and written.
TScaleVariables ScaleVariablesFromEnvironment();
void SetScaleVariables(const TScaleVariables& variables);

// Qt's logical resolution times the rest, to the nearest whole dots per inch.
int LayoutPixelsPerInch(double logicalDpi, double rest);
