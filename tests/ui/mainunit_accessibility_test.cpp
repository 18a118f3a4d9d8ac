/*
 * Drives the main window through its controls and checks the roles, names, descriptions and
 * relations that Qt's accessibility interfaces report for them. The tests share the fixture's
 * Form1 and look up interfaces through one helper, after opening the window. One test checks a
 * fixed table of controls and the menu, one follows the pictures' descriptions through a chain of
 * user steps, and the last checks that the read-outs' names follow their captions.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QString>
#include <QTest>
#include <algorithm>
#include <functional>

#include "mainunit.h"
#include "mainwindowfixture.h"

namespace {

// A missing interface is recorded as a failure but null is still returned, because ASSERT_NE
// cannot be used in a function that returns a value. A caller that uses the result directly relies
// on the interface being there.
QAccessibleInterface* Accessible(QObject* object) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
  EXPECT_NE(face, nullptr) << object->objectName().toStdString();
  return face;
}

TEST_F(MainWindow, EveryControlHasItsRoleAndARussianName) {
  Open();
  const struct {
    QObject* Object;
    QAccessible::Role Role;
    QString Name;
    // An empty string means that the control must report no description. The two read-outs, Label4
    // and Label5, have one in place of a name, as their captions start empty.
    QString Description;
  } cases[] = {
      {Form1, QAccessible::Window, "Реконструкция конволюционным методом", ""},
      {Form1->GroupBox1, QAccessible::Grouping, "Исходное изображение", ""},
      {Form1->GrayView, QAccessible::Graphic, "Исходное изображение", "Тестовый объект"},
      {Form1->Label2, QAccessible::StaticText, "Координаты:", ""},
      {Form1->Label4, QAccessible::StaticText, "", "Координаты"},
      {Form1->Label3, QAccessible::StaticText, "Значение:", ""},
      {Form1->Label5, QAccessible::StaticText, "", "Значение"},
      {Form1->Label1, QAccessible::StaticText, "Угол проекции:", ""},
      {Form1->ComboBox1, QAccessible::ComboBox, "Угол проекции:", ""},
      {Form1->GroupBox2, QAccessible::Grouping, "Реконструированное изображение", ""},
      {Form1->RecPic, QAccessible::Graphic, "Реконструированное изображение",
       "Ещё не реконструировано"},
      {Form1->Button1, QAccessible::Button, "Реконструировать", ""},
      {Form1->RadioButton1, QAccessible::RadioButton, "6 проекций", ""},
      {Form1->RadioButton2, QAccessible::RadioButton, "12 проекций", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Object->objectName().toStdString());
    QAccessibleInterface* face = Accessible(c.Object);
    // Ends the test here, since the checks below dereference the pointer.
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), c.Role);
    EXPECT_EQ(face->text(QAccessible::Name), c.Name);
    EXPECT_EQ(face->text(QAccessible::Description), c.Description);
  }
  // The angle list is labelled by its caption.
  const auto labels = Accessible(Form1->ComboBox1)->relations(QAccessible::Label);
  // The relations are pairs of an interface and a relation flag. Comparing the underlying object
  // finds Label1 wherever it stands in the list.
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const auto& label) {
    return label.first->object() == Form1->Label1;
  }));

  QAccessibleInterface* menu = Accessible(Form1->MainMenu1);
  // Must hold before the loop asks for children 0 and 1.
  ASSERT_EQ(menu->childCount(), 2);
  const QString items[] = {"О программе", "Выход"};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(menu->child(i)->role(), QAccessible::MenuItem);
    EXPECT_EQ(menu->child(i)->text(QAccessible::Name), items[i]);
  }
}

TEST_F(MainWindow, PicturesSayWhatTheyShow) {
  Open();
  // What the picture is, before the details computed from the model (after the first ';').
  const auto description = [](QObject* picture) {
    // Section 0 is the text before the first ';', or the whole string when there is none, so "a;
    // b; c" gives "a".
    return Accessible(picture)->text(QAccessible::Description).section(u';', 0, 0);
  };
  // Each step, and what the two pictures are described as afterwards.
  const struct {
    const char* Step;
    // The steps build on each other: each starts from the state the previous one left, so their
    // order matters.
    std::function<void()> Do;
    QString Source;
    QString Reconstruction;
  } steps[] = {
      {"start", [] {}, "Тестовый объект", "Ещё не реконструировано"},
      {"choose 45",
       [] {
         // Items run from 15° in steps of 15°, so index 2 is (2 + 1) x 15 = 45°. ShowShadow is
         // then called directly with the list as its sender.
         Form1->ComboBox1->SetItemIndex(2);
         Form1->ShowShadow(Form1->ComboBox1);
       },
       "Тестовый объект и проекция под углом 45°", "Ещё не реконструировано"},
      {"6 projections",
       [] {
         // Choosing the number of projections leaves both descriptions as they were; the
         // reconstruction's changes only after Button1 is clicked.
         QTest::mouseClick(Form1->RadioButton1, Qt::LeftButton, {}, {10, 12});
       },
       "Тестовый объект и проекция под углом 45°", "Ещё не реконструировано"},
      {"reconstruct", [] { QTest::mouseClick(Form1->Button1, Qt::LeftButton); },
       "Тестовый объект и проекция под углом 45°", "Реконструировано по 6 проекциям"},
      {"choose 180",
       [] {
         // Index 11 is 180°. Only the source picture's description follows the angle; the other
         // still tells of the 6 projections last used.
         Form1->ComboBox1->SetItemIndex(11);
         Form1->ShowShadow(Form1->ComboBox1);
       },
       "Тестовый объект и проекция под углом 180°", "Реконструировано по 6 проекциям"},
      {"12 projections and reconstruct",
       [] {
         QTest::mouseClick(Form1->RadioButton2, Qt::LeftButton, {}, {10, 12});
         QTest::mouseClick(Form1->Button1, Qt::LeftButton);
       },
       "Тестовый объект и проекция под углом 180°", "Реконструировано по 12 проекциям"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Step);
    s.Do();
    EXPECT_EQ(description(Form1->GrayView), s.Source);
    EXPECT_EQ(description(Form1->RecPic), s.Reconstruction);
  }
  // The details name the largest samples of the test object (124) and of the reconstruction from
  // all twelve projections (115), and the peaks of the 180° profile.
  const QString source = Accessible(Form1->GrayView)->text(QAccessible::Description);
  const QString result = Accessible(Form1->RecPic)->text(QAccessible::Description);
  EXPECT_TRUE(source.contains(QStringLiteral("; пики профиля: луч "))) << qPrintable(source);
  EXPECT_TRUE(source.contains(QStringLiteral("; вершины: X = "))) << qPrintable(source);
  // The comma before and the semicolon after pin the whole number, so 1240 would not match.
  EXPECT_TRUE(source.contains(QStringLiteral(", высота 124;"))) << qPrintable(source);
  EXPECT_TRUE(result.contains(QStringLiteral("; максимум 115 в точке X = "))) << qPrintable(result);
}

// Labels are named by their captions, also the empty read-out (not after its group box).
TEST_F(MainWindow, ReadOutCaptionsAreTheLabelsNames) {
  Open(TScreenMetrics{144, 19});
  const TScreenPoint centre = ToScreen(GridCentre, GridCentre);
  Form1->ShowFun(Form1->GrayView, {}, centre.X, centre.Y);
  // Y is 1 rather than 0 at the grid's centre sample: the read-out counts Y upwards, and its zero
  // lies one pixel row lower.
  EXPECT_EQ(Accessible(Form1->Label4)->text(QAccessible::Name), "X = 0 Y = 1");
  EXPECT_EQ(Accessible(Form1->Label5)->text(QAccessible::Name), Form1->Label5->Caption());
  // The picture's corner lies outside the disc, which clears both captions; the names must become
  // empty too, not keep the last reading.
  Form1->ShowFun(Form1->GrayView, {}, 0, 0);
  EXPECT_EQ(Accessible(Form1->Label4)->text(QAccessible::Name), "");
  EXPECT_EQ(Accessible(Form1->Label5)->text(QAccessible::Name), "");
}

}  // namespace
