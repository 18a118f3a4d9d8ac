/*
 * Splits the scale factors a user gives Qt into whole factors, handed back to Qt through
 * environment variables, and rests, which go into the layouts' resolution. The variables have to
 * be written before the Qt application is constructed, since Qt reads them as it starts. After
 * that, ForScreen finds a screen's rest and LayoutPixelsPerInch applies it.
 */
#include "screenscale.h"

#include <QList>
#include <cmath>

namespace {

struct TSplitFactor {
  double Whole = 1;
  double Rest = 1;
};

// A factor split into the whole factor Qt scales by and the rest; nullopt for a text that is not
// a positive number.
std::optional<TSplitFactor> SplitFactor(const QByteArray& text) {
  bool ok = false;
  const double factor = text.trimmed().toDouble(&ok);
  if (!ok || !(factor > 0) || !std::isfinite(factor)) return std::nullopt;
  // 2.5 splits into 2 and 1.25, and 0.75 into 1 and 0.75: the product is the factor again, and the
  // whole part is never 0.
  const double whole = factor < 1 ? 1 : std::floor(factor);
  return TSplitFactor{whole, factor / whole};
}

}  // namespace

double TScaleRests::ForScreen(const QString& name, int position) const {
  int unnamed = 0;
  for (const auto& [screen, rest] : Screens) {
    // The counter advances on unnamed entries alone, so position 1 means the second unnamed one;
    // the first match wins.
    if (screen.isEmpty() ? unnamed++ == position : screen == name) return Global * rest;
  }
  return Global;
}

TWholeScaling WholeScaling(const TScaleVariables& user) {
  TWholeScaling result{user, {}};
  if (user.ScaleFactor) {
    if (const auto split = SplitFactor(*user.ScaleFactor)) {
      result.Variables.ScaleFactor = QByteArray::number(split->Whole);
      result.Rests.Global = split->Rest;
    }
  }
  if (user.ScreenScaleFactors) {
    QList<QByteArray> entries;
    bool anyGiven = false;
    bool anyKept = false;
    for (const QByteArray& entry : user.ScreenScaleFactors->split(';')) {
      const qsizetype equals = entry.indexOf('=');
      const QByteArray name = equals < 0 ? QByteArray() : entry.left(equals);
      const auto split = SplitFactor(equals < 0 ? entry : entry.mid(equals + 1));
      if (!split) {
        entries << entry;
        continue;
      }
      const double factor = split->Whole * split->Rest;
      anyGiven = anyGiven || factor != 1;
      anyKept = anyKept || split->Whole != 1;
      result.Rests.Screens.emplace_back(QString::fromLocal8Bit(name), split->Rest);
      entries << (equals < 0 ? QByteArray() : name + '=') + QByteArray::number(split->Whole);
    }
    result.Variables.ScreenScaleFactors = entries.join(';');
    // "1.5;1.25" has become "1;1": scaling was asked for and nothing of it is left for Qt. A
    // user's own "1;1" does not come here.
    if (anyGiven && !anyKept) {
      result.Variables.EnableHighDpiScaling = QByteArray("0");
      result.Variables.FontDpi = QByteArray("96");
    }
  }
  return result;
}

namespace {

std::optional<QByteArray> Variable(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
  return qgetenv(name);
}

// A variable without a value is removed, not written empty, so reading and writing back keeps the
// difference.
void SetVariable(const char* name, const std::optional<QByteArray>& value) {
  if (value) {
    qputenv(name, *value);
  } else {
    qunsetenv(name);
  }
}

}  // namespace

TScaleVariables ScaleVariablesFromEnvironment() {
  return {Variable("QT_ENABLE_HIGHDPI_SCALING"), Variable("QT_SCALE_FACTOR"),
          Variable("QT_SCREEN_SCALE_FACTORS"), Variable("QT_FONT_DPI")};
}

void SetScaleVariables(const TScaleVariables& variables) {
  SetVariable("QT_ENABLE_HIGHDPI_SCALING", variables.EnableHighDpiScaling);
  SetVariable("QT_SCALE_FACTOR", variables.ScaleFactor);
  SetVariable("QT_SCREEN_SCALE_FACTORS", variables.ScreenScaleFactors);
  SetVariable("QT_FONT_DPI", variables.FontDpi);
}

int LayoutPixelsPerInch(double logicalDpi, double rest) {
  return static_cast<int>(std::lrint(logicalDpi * rest));
}
