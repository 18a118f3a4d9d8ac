#include "waylandwindow.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstring>

namespace {

// Whether a compositor accepts connections on the socket that WAYLAND_DISPLAY names: a name
// relative to XDG_RUNTIME_DIR, or an absolute path.
bool CompositorAnswers(const QByteArray& name) {
  const QByteArray path = name.startsWith('/') ? name : qgetenv("XDG_RUNTIME_DIR") + '/' + name;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool answers =
      ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answers;
}

// The frame a desktop's compositor draws around a normal window, as _NET_FRAME_EXTENTS gives it
// on X11 with the same decoration theme at the same resolution: the title bar's height and the
// border on the other sides (which a maximised window loses), each measured at 96 and at 144
// pixels per inch (they grow with the title's font, where it follows the resolution).
struct TServerFrame {
  const char* Desktop;  // as XDG_CURRENT_DESKTOP names it
  int TitleAt96;
  int TitleAt144;
  int BorderAt96;
  int BorderAt144;
};

constexpr TServerFrame ServerFrames[] = {
    // KWin with its default decoration, Breeze: a title bar and no border.
    {"KDE", 37, 53, 0, 0},
    // sway, which has no X11 session, as it draws a floating window by default (default_border
    // normal 2): 25 rows above the client area, the border's 2 included, in sway's own font,
    // which does not follow the program's resolution (sway scales whole outputs instead).
    {"sway", 23, 23, 2, 2},
};

// A size measured at 96 and at 144 pixels per inch, in proportion between and beyond.
int AtResolution(int at96, int at144, int pixelsPerInch) {
  return at96 + static_cast<int>(std::lrint((at144 - at96) * (pixelsPerInch - 96) / 48.0));
}

QMargins ServerFrameMargins(const TServerFrame& frame, int pixelsPerInch, bool maximised) {
  const int title = AtResolution(frame.TitleAt96, frame.TitleAt144, pixelsPerInch);
  const int border =
      maximised ? 0 : AtResolution(frame.BorderAt96, frame.BorderAt144, pixelsPerInch);
  return {border, title + border, border, border};
}

}  // namespace

QString WaylandDisplayProblem() {
  // A compositor that starts the program may hand it a connected socket instead.
  if (qEnvironmentVariableIsSet("WAYLAND_SOCKET")) return {};
  const QByteArray name = qgetenv("WAYLAND_DISPLAY");
  if (name.isEmpty()) return QStringLiteral("WAYLAND_DISPLAY is not set");
  if (CompositorAnswers(name)) return {};
  return QStringLiteral("WAYLAND_DISPLAY=%1 cannot be reached").arg(QString::fromLocal8Bit(name));
}

bool IsWaylandFallbackMessage(const QString& message) {
  if (OnWayland() || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return false;
  return message.contains(QLatin1String("platform plugin \"wayland\"")) ||
         message.contains(QLatin1String("wl_display"));
}

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

QMargins WaylandFrameMargins(const QWindow& window, int pixelsPerInch) {
  if (!OnWayland()) return {};
  const QMargins drawnByQt = window.frameMargins();
  if (!drawnByQt.isNull()) return drawnByQt;
  if (window.windowStates() & Qt::WindowFullScreen) return {};
  const bool maximised = (window.windowStates() & Qt::WindowMaximized) != 0;
  const QStringList desktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':');
  for (const TServerFrame& frame : ServerFrames) {
    if (desktops.contains(QLatin1String(frame.Desktop), Qt::CaseInsensitive)) {
      return ServerFrameMargins(frame, pixelsPerInch, maximised);
    }
  }
  return {};
}

void ShowAgainWhenMinimised(QWidget& window) {
  QWindow* handle = window.windowHandle();
  if (!OnWayland() || !handle) return;
  // Qt reports the window not minimised again right after it asks the compositor to minimise it
  // (Wayland reports no minimised state): only the request itself tells.
  QObject::connect(handle, &QWindow::windowStateChanged, &window, [&window](Qt::WindowState state) {
    if (state != Qt::WindowMinimized || !window.isModal()) return;
    QMetaObject::invokeMethod(
        &window,
        [&window] {
          window.hide();
          window.show();
          window.raise();
          window.activateWindow();
        },
        Qt::QueuedConnection);
  });
}
