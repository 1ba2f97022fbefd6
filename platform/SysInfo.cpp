#include "SysInfo.h"

#include <QGuiApplication>
#include <QScreen>

SysInfo::SysInfo(QObject* parent) : QObject(parent) {}

QRect SysInfo::WorkArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
