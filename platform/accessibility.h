#pragma once

#include <QAccessibleInterface>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

// How the controls that Qt knows only as plain widgets, labels and frames appear to assistive
// technology: pictures as images, panels as groupings, bevels as separators, labels named by
// their caption alone, dialog-framed windows as dialogs and the announcer as a notification.
// Qt's accessibility factory; nullptr for every other object.
QAccessibleInterface* ControlAccessible(const QString& className, QObject* object);

// Whether assistive technology (a screen reader) reads the program now. Everything the program
// does for it alone waits for this.
bool AssistiveTechnologyActive();

// Calls started once assistive technology has become active: at once when it is, else when Qt
// reports it (it learns of a screen reader from the accessibility bus after start-up).
void WhenAssistiveTechnologyActive(QObject& owner, std::function<void()> started);

// Has a screen reader speak text once: a notification of window, invisible and taking no input,
// is shown with the text. Does nothing while no assistive technology is active.
void Announce(QWidget& window, const QString& text);
