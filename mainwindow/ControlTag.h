#pragma once

#include <QObject>
#include <QString>

// The tag text a control carries for the program: a state code ("0" Ready to Start), a
// busy mark ("Reading"), a remembered value. Forms set it as the dynamic property "Tag".
QString TagOf(const QObject* control);
void SetTag(QObject* control, const QString& tag);
