#pragma once

#include "mdlMain.h"

#include <QCoreApplication>

// Every fuzz target includes this once: the waits need an event loop, and none of the
// logger's pacing is wanted here.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    mdlMain::SetDelayFactor(0.0);
    return 0;
}
