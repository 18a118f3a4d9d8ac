/*
 * Sends requests and property changes to the X server over Qt's own connection, and reads window
 * manager state back from it. The functions that use this connection do nothing or return false
 * where it is null. X11DisplayUnreachable stands apart: it opens a connection of its own and needs
 * no application object. Queries wait for the server's reply and free it; changes are flushed at
 * once, because xcb buffers requests.
 */
#include "x11window.h"

#include <xcb/xcb.h>

#include <qguiapplication_platform.h>
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>
#include <QMetaObject>
#include <QSize>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

// The Motif hints' fields and bits that window managers read from _MOTIF_WM_HINTS. Without the
// functions field every function is offered: moving, resizing, minimising, maximising, closing.
constexpr std::uint32_t HintsDecorations = 1u << 1;
// These five bits add up to 122, the decorations field that FixBorder writes. Bit 2, the resize
// handles, is the gap between border and title.
constexpr std::uint32_t DecorationBorder = 1u << 1;
constexpr std::uint32_t DecorationTitle = 1u << 3;
constexpr std::uint32_t DecorationMenu = 1u << 4;
constexpr std::uint32_t DecorationMinimize = 1u << 5;
constexpr std::uint32_t DecorationMaximize = 1u << 6;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // The 0 makes the server create an atom that does not exist yet, so NONE means the request
  // failed. Each call costs a round trip, and the reply is ours to free.
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// Qt's connection to the X server; null on another windowing system.
xcb_connection_t* Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The name of the running window manager (_NET_WM_NAME of the window that
// _NET_SUPPORTING_WM_CHECK names), empty when none says.
QByteArray WindowManagerName(xcb_connection_t* connection) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_window_t check = XCB_WINDOW_NONE;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"),
                       XCB_ATOM_WINDOW, 0, 1),
      nullptr);
  // The reply may be null, or the property absent or of another size; check then stays NONE.
  // Freeing a null reply is harmless.
  if (reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t)) {
    std::memcpy(&check, xcb_get_property_value(reply), sizeof(check));
  }
  std::free(reply);
  if (check == XCB_WINDOW_NONE) return {};
  // The length counts 32-bit units, so at most 256 bytes of the name are read.
  reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, check, Atom(connection, "_NET_WM_NAME"),
                       Atom(connection, "UTF8_STRING"), 0, 64),
      nullptr);
  QByteArray name;
  if (reply) {
    name = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                      xcb_get_property_value_length(reply));
  }
  std::free(reply);
  return name;
}

// Sees the property changes of one window among the X events before Qt handles them; lives as a
// child of the window, so it ends with it.
class TFrameExtentsWatcher : public QObject, public QAbstractNativeEventFilter {
 public:
  TFrameExtentsWatcher(QWidget& window, xcb_atom_t atom, std::function<void()> changed)
      : QObject(&window),
        FWindow(static_cast<xcb_window_t>(window.winId())),
        FAtom(atom),
        FChanged(std::move(changed)) {
    qGuiApp->installNativeEventFilter(this);
  }
  ~TFrameExtentsWatcher() override { qGuiApp->removeNativeEventFilter(this); }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event that a client sent with SendEvent; masking it accepts both kinds.
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
    // The call is queued with the watcher as context, so one still waiting is dropped if the
    // window goes away first.
    if (property->window == FWindow && property->atom == FAtom) {
      // Qt takes the new extents when it handles this event, after this filter.
      QMetaObject::invokeMethod(this, FChanged, Qt::QueuedConnection);
    }
    // False passes the event on to Qt, which needs it to update its own frame margins.
    return false;
  }

 private:
  xcb_window_t FWindow;
  xcb_atom_t FAtom;
  std::function<void()> FChanged;
};

}  // namespace

bool X11DisplayUnreachable() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  // When another platform is asked for first, X11 is not what the program starts on, so no
  // connection is tried.
  if (!platform.isEmpty() && !platform.startsWith("xcb")) return false;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) return true;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even when it fails, so the error is asked for separately and the
  // object is disconnected either way.
  const bool unreachable = xcb_connection_has_error(connection) != 0;
  xcb_disconnect(connection);
  return unreachable;
}

bool IsX11ConnectionLoss(const QString& message) {
  return message.startsWith(QStringLiteral("The X11 connection broke"));
}

bool PointerButtonHeld() {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_query_pointer_reply_t* reply =
      xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
  if (!reply) return false;
  constexpr std::uint16_t buttons =
      XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
  const bool held = (reply->mask & buttons) != 0;
  std::free(reply);
  return held;
}

bool ResizeInPlace(QWidget& window, const QSize& size) {
  xcb_connection_t* connection = Connection();
  // Without a native window winId() would create one; such a window is left alone, and false tells
  // the caller that nothing was sent.
  if (!connection || !window.testAttribute(Qt::WA_WState_Created)) return false;
  const qreal ratio = window.devicePixelRatio();
  // X counts device pixels: 400 by 300 at ratio 2 is sent as 800 by 600. The result true means
  // that the request was sent, not that the window manager granted it.
  const std::array<std::uint32_t, 2> values = {
      static_cast<std::uint32_t>(qRound(size.width() * ratio)),
      static_cast<std::uint32_t>(qRound(size.height() * ratio))};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                       XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values.data());
  xcb_flush(connection);
  return true;
}

bool WindowManagerMaximised(const QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (!connection || !window.testAttribute(Qt::WA_WState_Created)) return false;
  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  const std::array<xcb_atom_t, 3> maximised = {Atom(connection, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                               Atom(connection, "_NET_WM_STATE_MAXIMIZED_HORZ"),
                                               Atom(connection, "_NET_WM_STATE_FULLSCREEN")};
  if (state == XCB_ATOM_NONE) return false;
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), state,
                       XCB_ATOM_ATOM, 0, 64),
      nullptr);
  if (!reply) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
  // Format 32 holds 4 bytes per atom, so 12 bytes are 3 atoms; a missing property has format 0 and
  // counts as none.
  const int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
  const bool held = std::any_of(atoms, atoms + count, [&](xcb_atom_t atom) {
    // An atom that could not be interned is NONE in the list and must not match. One maximised
    // axis is enough.
    return atom != XCB_ATOM_NONE && std::ranges::find(maximised, atom) != maximised.end();
  });
  std::free(reply);
  return held;
}

void WatchFrameExtents(QWidget& window, std::function<void()> changed) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  const xcb_atom_t atom = Atom(connection, "_NET_FRAME_EXTENTS");
  if (atom == XCB_ATOM_NONE) return;
  new TFrameExtentsWatcher(window, atom, std::move(changed));
}

void FixBorder(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  const xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;
  // A border, the title bar with its menu, minimise and maximise buttons; no resize handles.
  const std::array<std::uint32_t, 5> hints = {
      HintsDecorations, 0,
      DecorationBorder | DecorationTitle | DecorationMenu | DecorationMinimize | DecorationMaximize,
      0, 0};
  // The five fields are flags, functions, decorations, input mode and status. The flags name the
  // decorations alone, so the zero in the functions field is ignored instead of forbidding every
  // function.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom, atom, 32, static_cast<std::uint32_t>(hints.size()), hints.data());
  xcb_flush(connection);
}

void OfferNoMinimising(QWidget& window) {
  xcb_connection_t* connection = Connection();
  if (!connection) return;
  // Other window managers, and one that gives no name, keep the window type as it is.
  if (WindowManagerName(connection) != "Openbox") return;
  // Openbox takes the first type it knows; others would take the dialog.
  const std::array<xcb_atom_t, 2> types = {Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                                           Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
  // Replacing drops the types set before; appending would leave an earlier one in first place.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(types.size()), types.data());
  xcb_flush(connection);
}
