#pragma once
// What a screen reader speaks unasked: Orca speaks a notification when it is shown. The pictures
// tell through it the cell the keyboard's cursor moves to, which a focused picture's name and
// description do not say.
#include <QWidget>

class Announcer : public QWidget {
  Q_OBJECT
 public:
  explicit Announcer(QWidget* parent);

  // Has a screen reader speak `text` once (without one, nobody hears it and nothing shows).
  void announce(const QString& text);

 protected:
  void hideEvent(QHideEvent* event) override;
};
