/*
 * Looks up the work area afresh at each call, so an unset or removed screen falls back to the
 * primary one.
 */
#include "SysInfo.h"

#include <QGuiApplication>
#include <QScreen>

SysInfo::SysInfo(QObject* parent) : QObject(parent) {}

void SysInfo::SetScreen(QScreen* screen) { screen_ = screen; }

QRect SysInfo::WorkArea() const
{
    const QScreen* screen = screen_ ? screen_.data() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
