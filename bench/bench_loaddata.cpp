// Load Data of a full memory (130528 records) through the window, with the load dialog
// in progress mode, against a simulated logger on a pseudo-terminal, with the program's
// real pacing. Prints the download's time (the logger's tmLoad, as the report shows it)
// beside the floor that the pacing makes unavoidable (pq71_download's floor_seconds on a
// pseudo-terminal) and their ratio. Run with QT_QPA_PLATFORM=offscreen; it takes about a
// minute.
#include "FrmMain.h"
#include "LoggerModel.h"
#include "LoggerPanel.h"
#include "MessageBoxResponder.h"
#include "PtyLogger.h"
#include "frmLoad.h"
#include "mdlMain.h"
#include "pq71Logger.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder(QDir::temp().filePath("pq71-bench-XXXXXX"));
    if (!folder.isValid()) return 1;
    mdlMain::DataFolder = folder.path() + u'/';

    LoggerModel model;
    PtyLogger pty;
    model.AttachTo(pty);
    model.Change([](LoggerModel::State& s) {
        s.Record(LoggerModel::FullRecords, [](qint64 r) { return quint16(0x0199 + r % 3000); });
        s.SetStoreTime(2);
        s.ready = false;
    });
    MessageBoxResponder boxes;

    FrmMain window;
    window.SetExitProcedure([] {});
    window.show();
    window.Port().setDevicePath(pty.DevicePath());
    window.Port().setSettings(QStringLiteral("57600,n,8,1"));
    window.Port().setPortOpen(true);
    window.Port().setTag(QStringLiteral("1"));
    window.vars.iLinkState = 1;
    window.ShowLoggerPanels(true);
    window.ShowConnectionState(true);
    window.SelectTab(FrmMain::TabLogger);
    window.EnableLoggerCommands(true);

    // OK in the dialog with every record offered.
    frmLoad& dialog = window.LoadDialog();
    QTimer choose;
    choose.setInterval(5);
    QObject::connect(&choose, &QTimer::timeout, &dialog, [&] {
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        if (!dialog.isVisible() || !ok->isEnabled()) return;
        choose.stop();
        dialog.findChild<QComboBox*>(QStringLiteral("cmbFile"))->setEditText(QStringLiteral("full"));
        ok->click();
    });
    choose.start();
    window.findChild<QAction*>(QStringLiteral("smuLoadData"))->trigger();

    pq71Logger& logger = *window.Logger();
    const double seconds = logger.tmLoad();
    const double floorSeconds = logger.DownloadPacingSeconds(1, LoggerModel::FullRecords, 0);
    std::printf("records %lld\n", static_cast<long long>(LoggerModel::FullRecords));
    std::printf("seconds %.3f\n", seconds);
    std::printf("retries %d\n", logger.eeFail());
    std::printf("floor_seconds %.3f\n", floorSeconds);
    std::printf("ratio %.4f\n", floorSeconds > 0 ? seconds / floorSeconds : 0.0);
    const bool written = QFileInfo::exists(folder.filePath(QStringLiteral("full.csv")));
    window.Port().setPortOpen(false);
    return written ? 0 : 1;
}
