#include "fixedborder.h"

#include <xcb/xcb.h>

#include <qguiapplication_platform.h>
#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The Motif hints' fields and bits that window managers read from _MOTIF_WM_HINTS. Without the
// functions field every function is offered: moving, resizing, minimising, maximising, closing.
constexpr std::uint32_t HintsDecorations = 1u << 1;
constexpr std::uint32_t DecorationBorder = 1u << 1;
constexpr std::uint32_t DecorationTitle = 1u << 3;
constexpr std::uint32_t DecorationMenu = 1u << 4;
constexpr std::uint32_t DecorationMinimize = 1u << 5;
constexpr std::uint32_t DecorationMaximize = 1u << 6;

}  // namespace

void FixBorder(QWidget& window) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* connection = x11->connection();
  const char name[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (!atom) return;
  // A border, the title bar with its menu, minimise and maximise buttons; no resize handles.
  const std::array<std::uint32_t, 5> hints = {
      HintsDecorations, 0,
      DecorationBorder | DecorationTitle | DecorationMenu | DecorationMinimize | DecorationMaximize,
      0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom->atom, atom->atom, 32, static_cast<std::uint32_t>(hints.size()),
                      hints.data());
  xcb_flush(connection);
  std::free(atom);
}
