/*
 * Chooses the window's language: English for an English locale, Russian for any other. The source
 * strings are already Russian, so only English loads a translation of the program's own.
 */
#include "labtranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale::Language InstallTranslations(const QLocale& locale) {
  const bool english = locale.language() == QLocale::English;
  const QLocale language(english ? QLocale::English : QLocale::Russian);
  auto* qt = new QTranslator(QCoreApplication::instance());
  // When this load fails, Qt's texts simply stay untranslated and start-up goes on.
  if (qt->load(language, QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  }
  if (english) {
    auto* ours = new QTranslator(QCoreApplication::instance());
    if (ours->load(QStringLiteral(":/i18n/tomography-lab_en.qm"))) {
      QCoreApplication::installTranslator(ours);
    }
  }
  return language.language();
}
