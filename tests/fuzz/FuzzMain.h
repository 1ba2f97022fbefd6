#pragma once

#include "mdlMain.h"

#include <QCoreApplication>

// Every fuzz target needs an event loop for the waits, and none of the logger's pacing.
inline void InitFuzzing(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    mdlMain::SetDelayFactor(0.0);
}
