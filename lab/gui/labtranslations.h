#pragma once
// The window speaks Russian, as the main program does; an English locale gets the English
// translation. Qt's own texts (dialog buttons, the file dialog) follow the same language.
#include <QLocale>

// Installs the translators for `locale` on the application; returns the window's language.
QLocale::Language InstallTranslations(const QLocale& locale);
