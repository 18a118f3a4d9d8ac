// The window's language: Russian by default, English for an English locale, every text of the
// window translated, numbers of cells in the form the number takes.
#include "labtranslations.h"
#include "labwindowtesting.h"
#include "picturefile.h"
#include "picturepanel.h"
#include "reconstructionsettingsbox.h"
#include "ui_reconstructionsettingsbox.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QMenuBar>
#include <QTranslator>

namespace {

// Checks the window's texts in both languages through the process-wide translators that
// InstallTranslations sets and RemoveTranslations clears. A parameterised test builds a window per
// locale and compares its title, menus, a filter name and a panel title; two more tests look at
// the translation files and at plural forms. Each test that installs a language removes it at its
// end, because the next one starts from whatever is left.
QStringList MenuTitles(LabWindow& window) {
  QStringList titles;
  for (QAction* action : window.menuBar()->actions()) titles << action->text();
  return titles;
}

struct LanguageCase {
  const char* locale;
  QLocale::Language language;
  const char* title;
  // In menu bar order, with the & that marks each mnemonic, so a moved shortcut letter fails too.
  QStringList menus;
  const char* filter;
  const char* ramp;  // B's filter as its title names it.
};

class LabTranslations : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LabTranslations, LocaleChoosesTheWindowsLanguage) {
  const LanguageCase& c = GetParam();
  // Comes before the window is built, so that texts set during construction are already in the
  // chosen language.
  EXPECT_EQ(InstallTranslations(QLocale(QString::fromLatin1(c.locale))), c.language);
  auto window = FreshWindow();
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.title));
  EXPECT_EQ(MenuTitles(*window), c.menus);
  EXPECT_EQ(window->settingsBox(1)->ui().filterBox->itemText(4), QString::fromUtf8(c.filter));
  EXPECT_TRUE(window->comparePanel(1)->title().endsWith(QString::fromUtf8(c.ramp)))
      << window->comparePanel(1)->title().toStdString();
  // EXPECT failures do not leave the test, so this runs after a mismatch too.
  RemoveTranslations();
}

// The "C" row is a locale neither Russian nor English, and expects the Russian fallback.
INSTANTIATE_TEST_SUITE_P(
    Table, LabTranslations,
    ::testing::Values(
        LanguageCase{"ru_RU", QLocale::Russian, "Лаборатория реконструкции",
                     QStringList{"&Файл", "&Правка", "В&ид", "&Вычисление", "&Справка"}, "Ханн",
                     "фильтр рамп"},
        LanguageCase{"C", QLocale::Russian, "Лаборатория реконструкции",
                     QStringList{"&Файл", "&Правка", "В&ид", "&Вычисление", "&Справка"}, "Ханн",
                     "фильтр рамп"},
        LanguageCase{"en_GB", QLocale::English, "Reconstruction Lab",
                     QStringList{"&File", "&Edit", "&View", "C&omputation", "&Help"}, "Hann",
                     "filter ramp"}));

TEST(LabTranslations, EveryTextOfTheWindowHasAnEnglishTranslation) {
  QTranslator english;
  ASSERT_TRUE(english.load(QStringLiteral(":/i18n/tomography-lab_en.qm")));
  QFile ts(QStringLiteral(TOMO_LAB_TS));
  // Must stop the test on failure: an unread file gives empty text, in which neither mark below
  // would be found.
  ASSERT_TRUE(ts.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(ts.readAll());
  EXPECT_FALSE(text.contains(QStringLiteral("type=\"unfinished\"")));
  EXPECT_FALSE(text.contains(QStringLiteral("type=\"vanished\"")));
  // Asks the compiled file directly, without installing it; the source text is the Russian word.
  EXPECT_EQ(english.translate("PicturePanel", "строка"), QStringLiteral("row"));
}

TEST(LabTranslations, ScaleBarCountsCellsInTheFormOfTheirNumber) {
  const struct {
    int cells;
    const char* russian;
    const char* english;
  } cases[] = {{1, "1 клетка", "1 cell"},
               {2, "2 клетки", "2 cells"},
               {5, "5 клеток", "5 cells"},
               {10, "10 клеток", "10 cells"},
               {20, "20 клеток", "20 cells"}};
  // Installs nothing first, so it relies on earlier tests having removed English. Russian takes
  // three forms here: 1 клетка, 2 клетки, 5 клеток.
  for (const auto& c : cases) EXPECT_EQ(CellCountText(c.cells), QString::fromUtf8(c.russian));
  InstallTranslations(QLocale(QLocale::English));
  for (const auto& c : cases) EXPECT_EQ(CellCountText(c.cells), QString::fromUtf8(c.english));
  RemoveTranslations();
}

}  // namespace
