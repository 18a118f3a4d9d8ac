#pragma once

#include <QMetaType>
#include <QObject>
#include <functional>
#include <string>
#include <utility>

// The object whose event fired.
using TObject = QObject;

// The mouse buttons and modifier keys that are down during a mouse event.
struct TShiftState {
  Qt::KeyboardModifiers Keys;
  Qt::MouseButtons Buttons;
};

Q_DECLARE_METATYPE(TShiftState)

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// Runs one event handler to its end. An exception escaping it is passed to the exception
// reporter (the application object's message box), and the program goes on with the next event.
void CallHandler(const std::function<void()>& call);

// Where CallHandler reports the message of an escaped exception; the application object sets it.
using TExceptionReporter = void (*)(const std::string& message);
void SetExceptionReporter(TExceptionReporter reporter);

template <class Handler, class... Args>
void FireEvent(const Handler& handler, Args&&... args) {
  if (handler) CallHandler([&] { handler(std::forward<Args>(args)...); });
}
