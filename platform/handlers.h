#pragma once

#include <QByteArray>
#include <QMetaMethod>
#include <QString>

#include "events.h"

class QObject;

// A window's event handler as its layout names it: a method of the window class declared
// Q_INVOKABLE, taking the sender (TObject*), or for a mouse move the sender, the shift state and
// the position (TObject*, TShiftState, int, int). The name is written once in C++, where the
// method is declared, and looked up through the window's meta-object when the layout is bound.
class THandlerMethod {
 public:
  // The method of window named name, for the event of the control described by where; throws
  // ELayoutError when the window class has no such method.
  THandlerMethod(QObject& window, const QString& name, QString where, QByteArray event);

  // The method as an event that takes the sender; throws ELayoutError if it takes other
  // parameters.
  TNotifyEvent Notify() const;
  // The method as a mouse-move event; throws ELayoutError if it takes other parameters.
  TMouseMoveEvent MouseMove() const;

  // The error for an event that the control does not have.
  [[noreturn]] void NoSuchEvent() const;

 private:
  [[noreturn]] void WrongParameters() const;

  QObject* FWindow;
  QMetaMethod FMethod;
  QString FName;
  QString FWhere;
  QByteArray FEvent;
};
