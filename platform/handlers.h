#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "events.h"

// A window's event handler bound to the window object, as the layout's handler names need it.
struct TBoundHandler {
  TNotifyEvent Notify;        // a method taking the sender
  TMouseMoveEvent MouseMove;  // a method taking the sender, shift state and position
};

// Finds the window's handler method of the given name, or nothing.
using THandlerLookup = std::function<std::optional<TBoundHandler>(const QString& name)>;

// One entry of the table of handler methods that a window class publishes, so that the layout's
// handler names (OnClick = "Button1Click", ...) can be bound to them when a window is created.
template <class TWindow>
struct THandler {
  using TNotifyMethod = void (TWindow::*)(TObject* Sender);
  using TMouseMoveMethod = void (TWindow::*)(TObject* Sender, TShiftState Shift, int X, int Y);

  THandler(const char* name, TNotifyMethod method) : Name(name), Method(method) {}
  THandler(const char* name, TMouseMoveMethod method) : Name(name), Method(method) {}

  const char* Name;
  std::variant<TNotifyMethod, TMouseMoveMethod> Method;
};

template <class TWindow>
using THandlerTable = std::vector<THandler<TWindow>>;

template <class TWindow>
THandlerLookup LookupIn(TWindow& window, const THandlerTable<TWindow>& table) {
  return [&window, &table](const QString& name) -> std::optional<TBoundHandler> {
    for (const THandler<TWindow>& entry : table) {
      if (name != QLatin1String(entry.Name)) continue;
      TBoundHandler bound;
      if (const auto* notify =
              std::get_if<typename THandler<TWindow>::TNotifyMethod>(&entry.Method)) {
        bound.Notify = [&window, method = *notify](TObject* sender) { (window.*method)(sender); };
      } else {
        const auto method = std::get<typename THandler<TWindow>::TMouseMoveMethod>(entry.Method);
        bound.MouseMove = [&window, method](TObject* sender, TShiftState shift, int x, int y) {
          (window.*method)(sender, shift, x, y);
        };
      }
      return bound;
    }
    return std::nullopt;
  };
}
