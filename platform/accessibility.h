#pragma once

#include <QAccessibleInterface>
#include <QObject>
#include <QString>

// How the controls that Qt knows only as plain widgets, labels and frames appear to assistive
// technology: pictures as images, panels as groupings, bevels as separators, and labels named by
// their caption alone. Qt's accessibility factory; nullptr for every other object.
QAccessibleInterface* ControlAccessible(const QString& className, QObject* object);
