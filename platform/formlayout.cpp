#include "formlayout.h"

#include <QAction>
#include <QFontMetrics>
#include <QLayout>
#include <QMenuBar>
#include <QVariant>

#include "button.h"
#include "combobox.h"
#include "control.h"
#include "image.h"
#include "label.h"
#include "layouterror.h"
#include "radiobutton.h"
#include "scaling.h"

namespace {

int IntProperty(const QObject& object, const char* name, int fallback) {
  const QVariant value = object.property(name);
  return value.isValid() ? value.toInt() : fallback;
}

void SetFontHeight(QWidget& widget, int fontHeight) {
  QFont font = widget.font();
  font.setPixelSize(fontHeight < 0 ? -fontHeight : fontHeight);
  widget.setFont(font);
}

std::vector<TControl*> ControlsOf(TForm& form) {
  std::vector<TControl*> controls;
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    if (TControl* control = AsControl(widget)) controls.push_back(control);
  }
  return controls;
}

QString Describe(const QObject& form, const QObject& object) {
  return object.objectName().isEmpty() || &object == &form
             ? form.objectName()
             : form.objectName() + ", control " + object.objectName();
}

}  // namespace

void ApplyFormFont(TForm& form, const TScreenMetrics& screen) {
  const int designPpi = IntProperty(form, "PixelsPerInch", screen.PixelsPerInch);
  const int designFontHeight = IntProperty(form, "FontHeight", -form.font().pixelSize());
  const int fontHeight = screen.PixelsPerInch == designPpi
                             ? designFontHeight
                             : ScaledFontHeight(designFontHeight, screen.PixelsPerInch, designPpi);
  SetFontHeight(form, fontHeight);
}

void ScaleLayout(TForm& form, const TScreenMetrics& screen) {
  const int designPpi = IntProperty(form, "PixelsPerInch", screen.PixelsPerInch);
  const int designTextHeight = IntProperty(form, "TextHeight", 0);
  ApplyFormFont(form, screen);

  TLayoutScale scale;
  if (screen.PixelsPerInch != designPpi && designTextHeight > 0) {
    const int measured =
        screen.TextHeight != 0 ? screen.TextHeight : QFontMetrics(form.font()).height();
    scale = LayoutScale(screen.PixelsPerInch, designPpi, measured, designTextHeight);
  }

  const std::vector<TControl*> controls = ControlsOf(form);
  for (TControl* control : controls) {
    QWidget& widget = control->Widget();
    const QVariant ownFontHeight = widget.property("FontHeight");
    if (ownFontHeight.isValid()) SetFontHeight(widget, scale.Apply(ownFontHeight.toInt()));
    const QRect r = widget.geometry();
    const TBounds b = ScaleBounds({r.x(), r.y(), r.width(), r.height()}, scale);
    widget.setGeometry(b.Left, b.Top, b.Width, b.Height);
  }
  for (TControl* control : controls) {
    if (auto* label = dynamic_cast<TLabel*>(control)) label->AdjustBounds();
  }

  // The layout's window size is the client area; the menu bar comes on top of it.
  const int clientWidth = scale.Apply(form.width());
  const int clientHeight = scale.Apply(form.height());
  const int menuHeight = form.menuWidget() ? form.menuWidget()->sizeHint().height() : 0;
  form.resize(clientWidth, clientHeight + menuHeight);
  if (form.layout()) form.layout()->activate();
  if (QWidget* client = form.centralWidget())
    client->setGeometry(0, menuHeight, clientWidth, clientHeight);
  form.move(IntProperty(form, "Left", form.x()), IntProperty(form, "Top", form.y()));

  for (TControl* control : controls) {
    const QVariant anchors = control->Widget().property("Anchors");
    TAnchors parsed;
    if (anchors.isValid()) {
      try {
        parsed = ParseAnchors(anchors.toString());
      } catch (const std::exception& error) {
        throw ELayoutError(Describe(form, control->Widget()).toStdString() + ": " + error.what());
      }
    }
    control->SetAnchors(parsed);
  }
}

void BindHandlers(TForm& form, const THandlerLookup& lookup) {
  QList<QObject*> objects = form.findChildren<QObject*>();
  objects.prepend(&form);
  for (QObject* object : objects) {
    for (const QByteArray& event : object->dynamicPropertyNames()) {
      if (!event.startsWith("On")) continue;
      const QString name = object->property(event.constData()).toString();
      const QString where = Describe(form, *object);
      const std::optional<TBoundHandler> bound = lookup(name);
      if (!bound) {
        throw ELayoutError(where.toStdString() + ": handler \"" + name.toStdString() + "\" for " +
                           event.toStdString() + " is not a method of the window class");
      }
      const bool notify = static_cast<bool>(bound->Notify);
      auto wrongKind = [&] {
        return ELayoutError(where.toStdString() + ": handler \"" + name.toStdString() +
                            "\" has the wrong parameters for " + event.toStdString());
      };
      if (event == "OnMouseMove") {
        auto* image = dynamic_cast<TImage*>(object);
        if (!image) throw ELayoutError(where.toStdString() + " has no event OnMouseMove");
        if (notify) throw wrongKind();
        image->OnMouseMove = bound->MouseMove;
        continue;
      }
      if (!notify) throw wrongKind();
      if (object == &form && event == "OnCreate") {
        form.OnCreate = bound->Notify;
      } else if (object == &form && event == "OnResize") {
        form.OnResize = bound->Notify;
      } else if (auto* button = dynamic_cast<TButton*>(object); button && event == "OnClick") {
        button->OnClick = bound->Notify;
      } else if (auto* radio = dynamic_cast<TRadioButton*>(object); radio && event == "OnClick") {
        radio->OnClick = bound->Notify;
      } else if (auto* combo = dynamic_cast<TComboBox*>(object); combo && event == "OnChange") {
        combo->OnChange = bound->Notify;
      } else if (auto* item = qobject_cast<QAction*>(object); item && event == "OnClick") {
        QObject::connect(item, &QAction::triggered, item,
                         [item, handler = bound->Notify] { FireEvent(handler, item); });
      } else {
        throw ELayoutError(where.toStdString() + " has no event " + event.toStdString());
      }
    }
  }
}
