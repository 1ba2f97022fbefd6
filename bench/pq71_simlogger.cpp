// pq71_simlogger [--records N | --rolled LAST] [--store-time S] [--version TEXT]
// Serves a modelled PQ71 on a pseudo-terminal, prints the device path on the first
// line and answers until it gets SIGINT or SIGTERM. By default the logger holds a full
// memory (130528 records, Full Stop) at a store time of 2 seconds.
#include "LoggerModel.h"
#include "PtyLogger.h"

#include <QByteArray>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>

namespace {

// A slow wave between the counts at 0 and 10 bar.
quint16 wave(qint64 record)
{
    return quint16(0x0199 + std::lround((0x0E66 - 0x0199) * (0.5 + 0.4 * std::sin(double(record) / 500.0))));
}

int usage()
{
    std::fprintf(stderr, "usage: pq71_simlogger [--records N | --rolled LAST] [--store-time S] [--version TEXT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    qint64 records = LoggerModel::FullRecords;
    qint64 rolledLast = 0;
    qint64 storeTime = 2;
    QByteArray version = "PQ71 Version 1.2";
    for (int i = 1; i + 1 < argc; i += 2) {
        const char* name = argv[i];
        const char* value = argv[i + 1];
        if (std::strcmp(name, "--records") == 0) records = std::atoll(value);
        else if (std::strcmp(name, "--rolled") == 0) rolledLast = std::atoll(value);
        else if (std::strcmp(name, "--store-time") == 0) storeTime = std::atoll(value);
        else if (std::strcmp(name, "--version") == 0) version = value;
        else return usage();
    }
    if (argc % 2 == 0 || records < 0 || records > LoggerModel::FullRecords || storeTime < 1
        || (rolledLast != 0 && rolledLast < LoggerModel::FullRecords))
        return usage();

    // The pty's thread must not take the signals: block them before it starts.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    LoggerModel::State state = LoggerModel::Calibrated();
    if (rolledLast > 0)
        state.RollOver(rolledLast, wave);
    else
        state.Record(records, wave);
    state.SetStoreTime(storeTime);
    state.version = version;
    LoggerModel model(state);
    PtyLogger pty;
    model.AttachTo(pty);

    std::printf("%s\n", pty.DevicePath().toLocal8Bit().constData());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}
