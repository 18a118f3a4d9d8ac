/*
 * Turns a handler name from a layout into a callable event. The constructor looks the name up in
 * the window's meta-object; Notify or MouseMove then checks the parameter types and returns a
 * closure that invokes the method. A wrong name or signature throws ELayoutError while the layout
 * is being bound, not later when the event fires.
 */
#include "handlers.h"

#include <QMetaObject>
#include <QObject>
#include <utility>

#include "layouterror.h"

namespace {

QMetaMethod FindMethod(const QMetaObject& type, const QString& name) {
  const QByteArray wanted = name.toUtf8();
  // Starting at methodOffset leaves out inherited methods, and the type test leaves out signals
  // and slots; of several overloads the first declared is taken.
  for (int n = type.methodOffset(); n < type.methodCount(); ++n) {
    const QMetaMethod method = type.method(n);
    if (method.methodType() == QMetaMethod::Method && method.name() == wanted) return method;
  }
  return {};
}

bool TakesParameters(const QMetaMethod& method, std::initializer_list<QMetaType> types) {
  // Equal counts keep n within the method's parameters in the loop below.
  if (method.parameterCount() != static_cast<int>(types.size())) return false;
  int n = 0;
  for (const QMetaType& type : types) {
    if (method.parameterMetaType(n++) != type) return false;
  }
  return true;
}

}  // namespace

THandlerMethod::THandlerMethod(QObject& window, const QString& name, QString where,
                               QByteArray event)
    : FWindow(&window),
      FMethod(FindMethod(*window.metaObject(), name)),
      FName(name),
      FWhere(std::move(where)),
      FEvent(std::move(event)) {
  if (!FMethod.isValid()) {
    throw ELayoutError(FWhere.toStdString() + ": handler \"" + FName.toStdString() + "\" for " +
                       FEvent.toStdString() + " is not a method of the window class");
  }
}

TNotifyEvent THandlerMethod::Notify() const {
  if (!TakesParameters(FMethod, {QMetaType::fromType<TObject*>()})) WrongParameters();
  // The closure copies the window pointer and the method instead of capturing this, because
  // BindHandlers' THandlerMethod is gone after its loop pass; the window itself must outlive the
  // closure.
  return [window = FWindow, method = FMethod](TObject* sender) {
    method.invoke(window, Qt::DirectConnection, Q_ARG(TObject*, sender));
  };
}

TMouseMoveEvent THandlerMethod::MouseMove() const {
  if (!TakesParameters(FMethod,
                       {QMetaType::fromType<TObject*>(), QMetaType::fromType<TShiftState>(),
                        QMetaType::fromType<int>(), QMetaType::fromType<int>()})) {
    WrongParameters();
  }
  return [window = FWindow, method = FMethod](TObject* sender, TShiftState shift, int x, int y) {
    method.invoke(window, Qt::DirectConnection, Q_ARG(TObject*, sender), Q_ARG(TShiftState, shift),
                  Q_ARG(int, x), Q_ARG(int, y));
  };
}

void THandlerMethod::WrongParameters() const {
  throw ELayoutError(FWhere.toStdString() + ": handler \"" + FName.toStdString() +
                     "\" has the wrong parameters for " + FEvent.toStdString());
}

void THandlerMethod::NoSuchEvent() const {
  throw ELayoutError(FWhere.toStdString() + " has no event " + FEvent.toStdString());
}
