#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "application.h"
#include "form.h"

// A window of fixed border on an X server with no window manager: the test plays the window
// manager's part through a connection of its own, and so controls the order in which the
// window learns of sizes and states. Run at a scale of 2 (QT_SCALE_FACTOR=2).

namespace {

class TFixedForm : public TForm {
 public:
  void SetupLayout() {
    setObjectName("Fixed");
    setCentralWidget(new QWidget(this));
    resize(300, 200);
    setProperty("Left", 40);
    setProperty("Top", 40);
    setProperty("BorderStyle", "bsSingle");
  }
};

// The window manager's own connection to the X server.
class TManager {
 public:
  TManager() : FConnection(xcb_connect(nullptr, nullptr)) {}
  ~TManager() { xcb_disconnect(FConnection); }
  bool Connected() const { return xcb_connection_has_error(FConnection) == 0; }

  // Configures the window and waits until the server has done it.
  void Configure(xcb_window_t window, std::uint16_t mask, std::array<std::uint32_t, 4> values) {
    xcb_configure_window(FConnection, window, mask, values.data());
    Sync();
  }
  // Says the window is maximised, as a window manager does once it has given it the size.
  void SayMaximised(xcb_window_t window) {
    const std::array<xcb_atom_t, 2> states = {Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                              Atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
    xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, states.size(), states.data());
    Sync();
  }
  // The window's place and size on the screen: "x y width height".
  std::array<int, 4> Geometry(xcb_window_t window) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> reply(
        xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr),
        &std::free);
    if (!reply) return {};
    return {reply->x, reply->y, reply->width, reply->height};
  }

 private:
  xcb_atom_t Atom(const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            FConnection,
            xcb_intern_atom(FConnection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  void Sync() {
    std::free(xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr));
  }

  xcb_connection_t* FConnection;
};

// Handles the window's events until it has taken the size (in its own pixels), and no further:
// what the window does later with the size is left to the test.
bool HandleUntilResizedTo(QWidget& window, const QSize& size) {
  QElapsedTimer clock;
  clock.start();
  while (window.size() != size) {
    if (clock.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return true;
}

class X11FixedBorder : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Manager.Connected());
    Application->CreateForm(Form);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form));
    ASSERT_EQ(Form->devicePixelRatio(), 2);
    Window = static_cast<xcb_window_t>(Form->winId());
    LaidOut = Form->size();
  }
  void TearDown() override { Application->DestroyForms(); }

  TManager Manager;
  TFixedForm* Form = nullptr;
  xcb_window_t Window = 0;
  QSize LaidOut;
};

TEST_F(X11FixedBorder, AMaximisedWindowWhoseStateComesAfterItsSizeKeepsTheSize) {
  const QSize maximised = LaidOut + QSize(200, 150);
  Manager.Configure(Window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                    {static_cast<std::uint32_t>(maximised.width() * 2),
                     static_cast<std::uint32_t>(maximised.height() * 2)});
  ASSERT_TRUE(HandleUntilResizedTo(*Form, maximised));
  Manager.SayMaximised(Window);
  // The window busy for a while: what it decides on the size is due before it has seen the state.
  QThread::msleep(100);
  QTest::qWait(300);
  EXPECT_EQ(Form->size(), maximised);
  const std::array<int, 4> shown = Manager.Geometry(Window);
  EXPECT_EQ(shown[2], maximised.width() * 2);
  EXPECT_EQ(shown[3], maximised.height() * 2);
}

TEST_F(X11FixedBorder, ADraggedSizeIsTakenBackWithoutMovingTheWindow) {
  // A place that is no whole pixel of the window's own at a scale of 2.
  Manager.Configure(Window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, {81, 63, 0, 0});
  QTest::qWait(100);
  const QSize dragged = LaidOut + QSize(40, 30);
  Manager.Configure(Window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                    {static_cast<std::uint32_t>(dragged.width() * 2),
                     static_cast<std::uint32_t>(dragged.height() * 2)});
  ASSERT_TRUE(HandleUntilResizedTo(*Form, dragged));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Form->size() == LaidOut; }));
  QTest::qWait(100);
  const std::array<int, 4> expected = {81, 63, LaidOut.width() * 2, LaidOut.height() * 2};
  EXPECT_EQ(Manager.Geometry(Window), expected);
}

}  // namespace
