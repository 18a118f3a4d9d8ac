#include "screenreaderkeys.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <iterator>
#include <optional>

#include "keyverdicts.h"

// Linux desktops: keys reach the screen reader through AT-SPI's registry on the accessibility bus.
//
// Qt's own bridge does this with an application event filter that waits only 100 ms for each
// verdict; after that it delivers every key it holds, and pairs the late verdicts with the wrong
// keys, so a key the screen reader took (its "where am I") reached the program as well, and each
// time-out printed a line. Here each verdict is bound to its own key. The filter is passed by
// holding keys in the application's notify(), which runs before any application event filter;
// the copies delivered later are not spontaneous, and Qt's filter lets those through.

namespace {

// The registry waits up to 3 s for each listening screen reader before it gives up on it (and
// then no longer waits for it), so its answer comes within that; a little more is allowed for the
// bus.
constexpr int VerdictTimeoutMs = 3500;

// AT-SPI's key event types and modifier bits (atspi-constants.h), and X's Caps Lock bit.
constexpr unsigned KeyPressed = 0;
constexpr unsigned KeyReleased = 1;
constexpr int ShiftBit = 1 << 0;
constexpr int ShiftLockBit = 1 << 1;
constexpr int ControlBit = 1 << 2;
constexpr int AltBit = 1 << 3;
constexpr int MetaBit = 1 << 4;
constexpr quint32 X11LockMask = 1 << 1;

struct TKeyName {
  Qt::Key Key;
  const char* Name;
  const char* KeypadName;
};

// The names screen readers know keys by, where a key's text does not name it.
constexpr TKeyName KeyNames[] = {
    {Qt::Key_Tab, "Tab", "Tab"},
    {Qt::Key_Backtab, "Backtab", "Backtab"},
    {Qt::Key_Control, "Control_L", "Control_L"},
    {Qt::Key_Left, "Left", "KP_Left"},
    {Qt::Key_Right, "Right", "KP_Right"},
    {Qt::Key_Up, "Up", "KP_Up"},
    {Qt::Key_Down, "Down", "KP_Down"},
    {Qt::Key_Enter, "Return", "Return"},
    {Qt::Key_Return, "Return", "Return"},
    {Qt::Key_Backspace, "BackSpace", "BackSpace"},
    {Qt::Key_Delete, "Delete", "Delete"},
    {Qt::Key_PageUp, "Page_Up", "KP_Page_Up"},
    {Qt::Key_PageDown, "Page_Down", "KP_Page_Down"},
    {Qt::Key_Home, "Home", "KP_Home"},
    {Qt::Key_End, "End", "KP_End"},
    {Qt::Key_Escape, "Escape", "Escape"},
    {Qt::Key_Space, "space", "space"},
    {Qt::Key_CapsLock, "Caps_Lock", "Caps_Lock"},
    {Qt::Key_NumLock, "Num_Lock", "Num_Lock"},
    {Qt::Key_Insert, "Insert", "Insert"},
};

QString KeyText(const QKeyEvent& key) {
  const bool keypad = key.modifiers().testFlag(Qt::KeypadModifier);
  if (keypad && key.key() == Qt::Key_Clear) return QStringLiteral("KP_Begin");
  for (const TKeyName& name : KeyNames) {
    if (name.Key == key.key()) return QString::fromLatin1(keypad ? name.KeypadName : name.Name);
  }
  return key.text();
}

// A modifier key itself does not count as held down.
int Modifiers(const QKeyEvent& key) {
  const auto held = [&key](Qt::KeyboardModifier modifier, Qt::Key itself) {
    return key.modifiers().testFlag(modifier) && key.key() != itself;
  };
  int bits = 0;
  if (held(Qt::ShiftModifier, Qt::Key_Shift)) bits |= ShiftBit;
  if (key.nativeModifiers() & X11LockMask) bits |= ShiftLockBit;
  if (held(Qt::ControlModifier, Qt::Key_Control)) bits |= ControlBit;
  if (held(Qt::AltModifier, Qt::Key_Alt)) bits |= AltBit;
  if (held(Qt::MetaModifier, Qt::Key_Meta)) bits |= MetaBit;
  return bits;
}

// The registry's device event: (type, keysym, key code, modifiers, time, text, is text).
QDBusArgument DeviceEvent(const QKeyEvent& key) {
  const QString text = KeyText(key);
  QDBusArgument event;
  event.beginStructure();
  event << (key.type() == QEvent::KeyPress ? KeyPressed : KeyReleased)
        << static_cast<int>(key.nativeVirtualKey()) << static_cast<int>(key.nativeScanCode())
        << Modifiers(key) << static_cast<int>(key.timestamp()) << text << !text.isEmpty();
  event.endStructure();
  return event;
}

// The program's own connection to the accessibility bus, and the keys waiting for verdicts. Lives
// as long as Qt's application object.
class TScreenReaderKeys : public QObject {
 public:
  explicit TScreenReaderKeys(QObject* parent) : QObject(parent), FBus(AccessibilityBus()) {}

  bool Hold(QObject& receiver, const QKeyEvent& key) {
    if (!FBus) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"),
        QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller"),
        QStringLiteral("org.a11y.atspi.DeviceEventController"),
        QStringLiteral("NotifyListenersSync"));
    call << QVariant::fromValue(DeviceEvent(key));
    const std::uint64_t number = FKeys.Hold(receiver, key);
    auto* watcher = new QDBusPendingCallWatcher(FBus->asyncCall(call, VerdictTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, number](QDBusPendingCallWatcher* finished) {
              const QDBusPendingReply<bool> verdict = *finished;
              // Without an answer the key is the program's.
              FKeys.Decide(number, verdict.isValid() && verdict.value());
              finished->deleteLater();
            });
    return true;
  }

 private:
  static std::optional<QDBusConnection> AccessibilityBus() {
    QString address = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (address.isEmpty()) {
      const QDBusMessage reply = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
          QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
          QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
      if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        address = reply.arguments().constFirst().toString();
      }
    }
    if (address.isEmpty()) return std::nullopt;
    QDBusConnection bus =
        QDBusConnection::connectToBus(address, QStringLiteral("tomography-screen-reader-keys"));
    if (!bus.isConnected()) return std::nullopt;
    return bus;
  }

  std::optional<QDBusConnection> FBus;
  TKeyVerdicts FKeys;
};

QPointer<TScreenReaderKeys> Keys;

}  // namespace

bool HoldKeyForScreenReader(QObject& receiver, QEvent& event) {
  if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return false;
  // Keys delivered after their verdict, and keys a program sends itself, are not spontaneous.
  if (!event.spontaneous() || !QAccessible::isActive()) return false;
  if (!Keys) Keys = new TScreenReaderKeys(QCoreApplication::instance());
  return Keys->Hold(receiver, static_cast<const QKeyEvent&>(event));
}

bool ScreenReaderApplication::notify(QObject* receiver, QEvent* event) {
  if (receiver && event && HoldKeyForScreenReader(*receiver, *event)) return true;
  return QApplication::notify(receiver, event);
}
