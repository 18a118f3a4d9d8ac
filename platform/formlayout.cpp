#include "formlayout.h"

#include <QAction>
#include <QFontMetrics>
#include <QLayout>
#include <QMenuBar>
#include <QVariant>

#include "control.h"
#include "form.h"
#include "handlers.h"
#include "label.h"
#include "layouterror.h"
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
  // A face the layout names through a substitution is asked for by the substitute's name: for a
  // family that is not installed Qt would sort all of fontconfig's fonts by likeness at the first
  // text, only to take the substitute. Fallback for missing glyphs is still looked up on demand.
  const QStringList substitutes = QFont::substitutes(form.font().family());
  if (!substitutes.isEmpty()) {
    QFont font = form.font();
    font.setFamilies(substitutes);
    form.setFont(font);
  }
  SetFontHeight(form, fontHeight);
}

namespace {

// The scale from the layout's design resolution and text height to the screen's: identity at the
// design resolution, else the height of "0" measured in the window's scaled font over the
// designed one.
TLayoutScale ScaleFor(const TForm& form, const TScreenMetrics& screen) {
  const int designPpi = IntProperty(form, "PixelsPerInch", screen.PixelsPerInch);
  const int designTextHeight = IntProperty(form, "TextHeight", 0);
  if (screen.PixelsPerInch == designPpi || designTextHeight <= 0) return {};
  const int measured =
      screen.TextHeight != 0 ? screen.TextHeight : QFontMetrics(form.font()).height();
  return LayoutScale(screen.PixelsPerInch, designPpi, measured, designTextHeight);
}

// Scales every control's bounds by their edges, and the fonts of those that have their own.
void ScaleControls(const std::vector<TControl*>& controls, const TLayoutScale& scale) {
  for (TControl* control : controls) {
    QWidget& widget = control->Widget();
    const QVariant ownFontHeight = widget.property("FontHeight");
    if (ownFontHeight.isValid()) SetFontHeight(widget, scale.Apply(ownFontHeight.toInt()));
    const QRect r = widget.geometry();
    const TBounds b = ScaleBounds({r.x(), r.y(), r.width(), r.height()}, scale);
    widget.setGeometry(b.Left, b.Top, b.Width, b.Height);
  }
}

void SizeLabels(const std::vector<TControl*>& controls) {
  for (TControl* control : controls) {
    if (auto* label = dynamic_cast<TLabel*>(control)) label->AdjustBounds();
  }
}

// The layout's window size is the client area, scaled; the menu bar comes on top of it. The
// window goes to the layout's position, which is not scaled.
void PlaceWindow(TForm& form, const TLayoutScale& scale) {
  const int clientWidth = scale.Apply(form.width());
  const int clientHeight = scale.Apply(form.height());
  const int menuHeight = form.menuWidget() ? form.menuWidget()->sizeHint().height() : 0;
  form.resize(clientWidth, clientHeight + menuHeight);
  if (form.layout()) form.layout()->activate();
  if (QWidget* client = form.centralWidget())
    client->setGeometry(0, menuHeight, clientWidth, clientHeight);
  form.move(IntProperty(form, "Left", form.x()), IntProperty(form, "Top", form.y()));
}

// Gives each control the anchors its layout lists, from its place now.
void ApplyAnchors(const TForm& form, const std::vector<TControl*>& controls) {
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

// The window's own events, a control's, or a menu item's click.
bool BindEvent(TForm& form, QObject& object, const QByteArray& event,
               const THandlerMethod& handler) {
  if (&object == &form) return form.BindEvent(event, handler);
  if (TControl* control = AsControl(&object)) return control->BindEvent(event, handler);
  auto* item = qobject_cast<QAction*>(&object);
  if (!item || event != "OnClick") return false;
  QObject::connect(item, &QAction::triggered, item,
                   [item, click = handler.Notify()] { FireEvent(click, item); });
  return true;
}

}  // namespace

TLayoutScale ScaleLayout(TForm& form, const TScreenMetrics& screen) {
  ApplyFormFont(form, screen);
  const TLayoutScale scale = ScaleFor(form, screen);
  const std::vector<TControl*> controls = ControlsOf(form);
  ScaleControls(controls, scale);
  SizeLabels(controls);
  PlaceWindow(form, scale);
  ApplyAnchors(form, controls);
  return CodeScale(screen.PixelsPerInch, IntProperty(form, "PixelsPerInch", screen.PixelsPerInch),
                   scale);
}

void BindHandlers(TForm& form) {
  QList<QObject*> objects = form.findChildren<QObject*>();
  objects.prepend(&form);
  for (QObject* object : objects) {
    for (const QByteArray& event : object->dynamicPropertyNames()) {
      if (!event.startsWith("On")) continue;
      const THandlerMethod handler(form, object->property(event.constData()).toString(),
                                   Describe(form, *object), event);
      if (!BindEvent(form, *object, event, handler)) handler.NoSuchEvent();
    }
  }
}
