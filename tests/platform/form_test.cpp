#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "application.h"
#include "button.h"
#include "form.h"
#include "image.h"
#include "layouterror.h"
#include "scaling.h"

// The watch of the frame's extents is not tested here: the extents come from a window manager,
// which the offscreen platform has not. The desktop test under openbox at 96 dpi
// (RealWindow.Desktop.openbox.96Dpi.FirstDisplayMaximiseBorderDragAboutAndCapture) fails without
// it: a later maximise is then laid out unlike the first.

namespace {

// A window whose layout each test describes in code, the way generated layout code builds one.
class TProbeForm : public TForm {
  Q_OBJECT

 public:
  TButton* Button = nullptr;
  TButton* Other = nullptr;
  TImage* Picture = nullptr;
  std::vector<std::string> Log;

  Q_INVOKABLE void Created(TObject*) {
    Log.push_back("create");
    resize(width() + 10, height());  // a size change by the creation handler reports nothing
  }
  Q_INVOKABLE void Resized(TObject*) { Log.push_back("resize"); }
  Q_INVOKABLE void Clicked(TObject*) { Log.push_back("click"); }
  Q_INVOKABLE void Explode(TObject*) { throw std::runtime_error("Division by zero in the probe"); }
  Q_INVOKABLE void Moved(TObject*, TShiftState, int, int) { Log.push_back("move"); }

  void SetupLayout() {
    if (Header) Header(*this);
    setObjectName("Probe");
    auto* client = new QWidget(this);
    setCentralWidget(client);
    resize(300, 200);
    // Inside the screen, frame and all, as layouts place their windows.
    setProperty("Left", 40);
    setProperty("Top", 40);
    Button = new TButton(client);
    Button->setObjectName("Button");
    Button->setGeometry(10, 10, 100, 30);
    Other = new TButton(client);
    Other->setObjectName("Other");
    Other->setGeometry(10, 50, 100, 30);
    Picture = new TImage(client);
    Picture->setObjectName("Picture");
    Picture->setGeometry(150, 10, 100, 100);
    if (Layout) Layout(*this);
  }
  static std::function<void(TProbeForm&)> Layout;
  // What the layout does before it creates any control: the window's own properties.
  static std::function<void(TProbeForm&)> Header;
};

std::function<void(TProbeForm&)> TProbeForm::Layout;
std::function<void(TProbeForm&)> TProbeForm::Header;

class Forms : public ::testing::Test {
 protected:
  void TearDown() override {
    Application->DestroyForms();
    TProbeForm::Layout = nullptr;
    TProbeForm::Header = nullptr;
    Application->ClearScreenMetricsOverride();
  }
  void Create(std::function<void(TProbeForm&)> layout) {
    TProbeForm::Layout = std::move(layout);
    Application->CreateForm(Probe);
  }
  void ShowProbe() {
    Probe->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Probe));
  }
  TProbeForm* Probe = nullptr;
};

TEST_F(Forms, BindsNamedHandlersAndCreatesOnceAfterLoading) {
  Create([](TProbeForm& form) {
    form.setProperty("OnCreate", "Created");
    form.Button->setProperty("OnClick", "Clicked");
    form.Picture->setProperty("OnMouseMove", "Moved");
  });
  ASSERT_NE(Probe, nullptr);
  EXPECT_EQ(Application->MainForm(), Probe);
  EXPECT_EQ(Probe->Log, std::vector<std::string>{"create"});
  ShowProbe();
  QTest::mouseClick(Probe->Button, Qt::LeftButton);
  QTest::mouseMove(Probe->Picture, QPoint(3, 4));
  EXPECT_EQ(Probe->Log, (std::vector<std::string>{"create", "click", "move"}));
  EXPECT_FALSE(Probe->Other->OnClick);
}

TEST_F(Forms, ControlsAreCreatedWithTheWindowsScaledFont) {
  Application->OverrideScreenMetrics({96, 14});
  const int scaled = -ScaledFontHeight(-16, 96, 144);
  TProbeForm::Header = [](TProbeForm& form) {
    form.setProperty("FontHeight", -16);
    form.setProperty("PixelsPerInch", 144);
  };
  int atCreation = 0;
  Create([&atCreation](TProbeForm& form) { atCreation = form.Button->font().pixelSize(); });
  EXPECT_EQ(atCreation, scaled);
  EXPECT_EQ(Probe->Button->font().pixelSize(), scaled);
  EXPECT_EQ(Probe->font().pixelSize(), scaled);
}

TEST_F(Forms, ALayoutThatDoesNotFitItsClassIsAnErrorNamingWhatIsWrong) {
  struct Case {
    std::function<void(TProbeForm&)> layout;
    std::string message;
  } const cases[] = {
      {[](TProbeForm& f) { f.Button->setProperty("OnClick", "Button1Click"); },
       "Probe, control Button: handler \"Button1Click\" for OnClick is not a method of the window "
       "class"},
      {[](TProbeForm& f) { f.setProperty("OnCreate", "MakePicture"); },
       "Probe: handler \"MakePicture\" for OnCreate is not a method of the window class"},
      {[](TProbeForm& f) { f.Picture->setProperty("OnMouseMove", "Clicked"); },
       "Probe, control Picture: handler \"Clicked\" has the wrong parameters for OnMouseMove"},
      {[](TProbeForm& f) { f.Button->setProperty("OnChange", "Clicked"); },
       "Probe, control Button has no event OnChange"},
      {[](TProbeForm& f) { f.Button->setProperty("Anchors", "akLeft,akMiddle"); },
       "Probe, control Button: Unknown anchor \"akMiddle\""},
  };
  for (const Case& c : cases) {
    try {
      Create(c.layout);
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const ELayoutError& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_EQ(Probe, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
  }
}

TEST_F(Forms, AnExceptionFromAHandlerIsShownAndTheProgramGoesOn) {
  Create([](TProbeForm& form) {
    form.Button->setProperty("OnClick", "Explode");
    form.Other->setProperty("OnClick", "Clicked");
  });
  ShowProbe();
  QString shown;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      EXPECT_EQ(box->icon(), QMessageBox::Critical);
      box->accept();
    }
  });
  QTest::mouseClick(Probe->Button, Qt::LeftButton);
  EXPECT_EQ(shown, "Division by zero in the probe");
  QTest::mouseClick(Probe->Other, Qt::LeftButton);
  EXPECT_EQ(Probe->Log, std::vector<std::string>{"click"});
}

TEST_F(Forms, QtsOwnTextsAreRussianInTheErrorBoxAndOtherStandardBoxes) {
  Create([](TProbeForm& form) { form.Button->setProperty("OnClick", "Explode"); });
  ShowProbe();
  QString button;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) button = ok->text();
      box->accept();
    }
  });
  QTest::mouseClick(Probe->Button, Qt::LeftButton);
  // qtbase_ru.qm keeps "OK" as it is; its other button texts are Russian words.
  EXPECT_EQ(button, "OK");
  const struct {
    QMessageBox::StandardButton Button;
    QString Text;
  } cases[] = {
      {QMessageBox::Ok, "OK"},
      {QMessageBox::Cancel, "Отмена"},
      {QMessageBox::Close, "Закрыть"},
  };
  for (const auto& c : cases) {
    QMessageBox box(QMessageBox::Critical, "", "", c.Button);
    EXPECT_EQ(box.button(c.Button)->text().remove('&'), c.Text);
  }
}

TEST_F(Forms, ResizeIsReportedAtTheFirstDisplayAndOnEachSizeChange) {
  Create([](TProbeForm& form) {
    form.setProperty("OnCreate", "Created");
    form.setProperty("OnResize", "Resized");
  });
  Probe->resize(420, 260);  // not shown yet
  EXPECT_EQ(Probe->Log, std::vector<std::string>{"create"});
  ShowProbe();
  EXPECT_EQ(Probe->Log, (std::vector<std::string>{"create", "resize"}));
  Probe->resize(500, 300);
  EXPECT_EQ(Probe->Log, (std::vector<std::string>{"create", "resize", "resize"}));
  // Width and Height are the outer size: the client area and the window system's frame.
  const QMargins frame = Probe->windowHandle()->frameMargins();
  EXPECT_EQ(Probe->Width(), 500 + frame.left() + frame.right());
  EXPECT_EQ(Probe->Height(), 300 + frame.top() + frame.bottom());
}

TEST_F(Forms, AFixedBorderUndoesResizingByTheUserButNotByTheProgramOrMaximising) {
  Create([](TProbeForm& form) {
    form.setProperty("BorderStyle", "bsSingle");
    form.setProperty("OnResize", "Resized");
  });
  ShowProbe();
  const QSize laidOut = Probe->size();
  // The window system reports another size, as when the user drags the border: undone.
  Probe->windowHandle()->resize(laidOut + QSize(40, 30));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Probe->size() == laidOut + QSize(40, 30); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Probe->size() == laidOut; }));
  // The program sets a size: kept, and from then on that is the size the border holds.
  Probe->resize(laidOut + QSize(10, 20));
  Probe->windowHandle()->resize(laidOut);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Probe->size() == laidOut; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Probe->size() == laidOut + QSize(10, 20); }));
  // Maximised, the window takes the size the window system gives it, and it is restored.
  Probe->showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Probe->windowState() == Qt::WindowMaximized; }));
  QTest::qWait(20);
  EXPECT_GT(Probe->width(), laidOut.width() + 10);
  Probe->showNormal();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Probe->size() == laidOut + QSize(10, 20); }));
  EXPECT_EQ(Probe->Log.back(), "resize");
}

TEST_F(Forms, ClosingTheMainWindowTerminatesTheApplication) {
  Create({});
  ShowProbe();
  EXPECT_FALSE(Application->Terminated());
  Probe->Close();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(Probe->isVisible());
}

TEST_F(Forms, ShowModalBlocksOtherWindowsUntilClosed) {
  Create([](TProbeForm& form) { form.Button->setProperty("OnClick", "Clicked"); });
  ShowProbe();
  Probe->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Probe));
  const QPoint centre = Probe->Button->mapTo(Probe, Probe->Button->rect().center());
  QTest::mouseClick(Probe->windowHandle(), Qt::LeftButton, {}, centre);
  ASSERT_EQ(Probe->Log, std::vector<std::string>{"click"});
  Probe->Log.clear();
  TProbeForm* dialog = nullptr;
  TProbeForm::Layout = [](TProbeForm& form) { form.setObjectName("Dialog"); };
  Application->CreateForm(dialog);
  EXPECT_EQ(Application->MainForm(), Probe);
  bool blocked = false;
  QTimer::singleShot(0, [&] {
    blocked = QApplication::activeModalWidget() == dialog;
    // Input through the window system, which drops it while the dialog is modal.
    QTest::mouseClick(Probe->windowHandle(), Qt::LeftButton, {}, centre);
    dialog->Close();
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(blocked);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(Probe->Log.empty());
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(QTest::qWaitForWindowActive(Probe));
}

// Freeing a window while it is shown modally ends its modal display: ShowModal returns the
// cancelled result without touching the freed window, and the other windows take input again.
TEST_F(Forms, AWindowFreedWhileShownModallyEndsItsModalDisplay) {
  Create({});
  ShowProbe();
  TProbeForm* dialog = nullptr;
  TProbeForm::Layout = [](TProbeForm& form) { form.setObjectName("Dialog"); };
  Application->CreateForm(dialog);
  bool shown = false;
  QTimer::singleShot(0, [&] {
    shown = QApplication::activeModalWidget() == dialog;
    Application->FreeForm(dialog);
  });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  EXPECT_TRUE(shown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Application->MainForm(), Probe);
  EXPECT_FALSE(Application->Terminated());
}

}  // namespace

#include "form_test.moc"
