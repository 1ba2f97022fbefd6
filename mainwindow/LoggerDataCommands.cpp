// Load Data and Recover Data: the record download's commands. They run inside the
// command frame like every other command, and download through the logger's download
// session with the load dialog as the choice and the progress window.
#include "LoggerCommands.h"

#include "ConnectionPanel.h"
#include "DataListPanel.h"
#include "DownloadSession.h"
#include "FrmMain.h"
#include "LeadingNumber.h"
#include "LoggerPanel.h"
#include "MessageBoxService.h"
#include "ModuleError.h"
#include "frmLoad.h"
#include "ktFileData.h"
#include "mdlForm.h"
#include "mdlMain.h"
#include "pq71Logger.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>

namespace {

const QString PhaseLoading = QStringLiteral("Loading");
const QString PhaseRecovering = QStringLiteral("Recovering");

void Inform(const QString& text)
{
    MessageBox::Show(text, MessageBox::Icon::Information, MessageBox::Buttons::Ok, MessageBox::ProgramTitle());
}

qint64 WholeNumber(const QString& text)
{
    return std::llround(LeadingNumber(text));
}

// One download of a command: the dialog's choice, the progress view while the session
// downloads, and the new data file with the report. Any failure leaves the dialog hidden
// and the logger's download aborted.
class DataDownload {
public:
    DataDownload(FrmMain& window, bool recover) : window_(window), dialog_(window.LoadDialog()), recover_(recover)
    {
    }

    // The dialog's choice over the records offered (dBegin as the dialog's record 1,
    // dEnd the last one offered); false, after its box, when it was cancelled.
    bool Choose(double dBegin, double dEnd)
    {
        dialog_.Setup(recover_);
        dialog_.dBegin = dBegin;
        dialog_.dEnd = dEnd;
        dialog_.ktObj = window_.Logger();
        dialog_.GetTime();
        dialog_.exec();
        dialog_.RecordPollTimer().stop();
        if (!dialog_.bSet) {
            Inform(recover_ ? QStringLiteral("Cancel recover data") : QStringLiteral("Cancel load data"));
            return false;
        }
        fileName_ = dialog_.FileName();
        first_ = WholeNumber(dialog_.StartText());
        last_ = WholeNumber(dialog_.StopText());
        return true;
    }

    // The records the user chose, as the dialog offered them at the choice.
    DownloadRange::Offered ChosenOffer() const
    {
        const qint64 first = std::llround(dialog_.dBegin);
        return {first, first + std::llround(dialog_.RecordCount()) - 1};
    }
    qint64 First() const { return first_; }
    qint64 Last() const { return last_; }

    void ShowProgress(const QString& moduleType)
    {
        dialog_.setLoadPhase(recover_ ? PhaseRecovering : PhaseLoading);
        dialog_.ShowLoggerPicture(moduleType);
        dialog_.setValue(0);
        dialog_.PrepareLoading();
        dialog_.setModal(false);
        dialog_.show();
    }

    // Downloads the positions with the running bits; false when aborted.
    bool Download(DownloadSession& session, const DownloadRange::Positions& positions)
    {
        dialog_.AnimationTimer().start();
        const bool loaded = session.Download(positions);
        EndProgress();
        return loaded;
    }

    void EndProgress()
    {
        dialog_.AnimationTimer().stop();
        if (dialog_.isVisible()) dialog_.hide();
    }

    // Writes the new data file whole (an old file of that name stays until the new one
    // is complete) and reports it.
    void WriteAndReport(const DownloadSession& session, const QString& loadFolder)
    {
        EndProgress();
        const QString path = QDir(loadFolder).filePath(fileName_ + QStringLiteral(".csv"));
        session.WriteFile(path, recover_);
        CloseReplacedFile(path);
        QCoreApplication::processEvents();
        if (loadFolder == window_.DataList().ListedFolder()) mdlMain::DataFolder.clear();

        const pq71Logger& logger = *window_.Logger();
        Inform((recover_ ? QStringLiteral("Recover Data Success .") : QStringLiteral("Load Data Success .")) +
               QStringLiteral("\r\n\r\nLoad to File = ") + mdlForm::ShortenPath(path, 1, 1) +
               QStringLiteral("\r\nTotal Record = ") + QString::number(session.Times().size()) +
               QStringLiteral("\r\nLoad Time = ") + QString::number(double(logger.tmLoad()), 'f', 3) +
               QStringLiteral("  sec\r\nTotal Retry = ") + QString::number(logger.eeFail()));
    }

    // After a failure: no progress view, and no download goes on.
    void Abandon() noexcept
    {
        try {
            EndProgress();
            if (window_.Logger()) window_.Logger()->setAbortLoad(true);
        } catch (...) {
            // The failure itself is reported by the frame.
        }
    }

private:
    // The file on show was the one replaced: it is closed and its tabs disabled.
    void CloseReplacedFile(const QString& path)
    {
        const std::shared_ptr<ktFileData>& shown = window_.FileData();
        if (!shown || shown->FileName != path) return;
        shown->CloseFile();
        window_.EnableDataTabs(false);
        mdlMain::DataFileLabel.clear();
        window_.ShowCaption();
    }

    FrmMain& window_;
    frmLoad& dialog_;
    bool recover_;
    QString fileName_;
    qint64 first_ = 1;
    qint64 last_ = 1;
};

}  // namespace

void LoggerCommands::LoadData(CommandRun& run)
{
    // Over a modem the live read would share the slow link with the download.
    if (window_.Connection().UsesModem() && panel_.ReadSwitchOn()) panel_.SwitchReadOff();
    if (!ModelChecked(run)) return;
    pq71Logger& logger = Logger();
    logger.ReadConfigMain();
    if (!logger.DataValid()) {
        Inform(QStringLiteral("This module is not available for normal-load data, you may choose to recover data "
                              "by use menu...\r\nLogger >> Recover Data"));
    } else {
        if (logger.RecordCount() < 1)
            throw ModuleError(ErrorNumber::NoRecordData, QStringLiteral("FrmMain"), QStringLiteral("No record data ."));
        DataDownload download(window_, false);
        try {
            DownloadSession session(logger);
            session.Check(DownloadSession::ConfigRead::Done);
            const DownloadRange::Offered offered = session.Offered();
            if (download.Choose(double(offered.first), double(offered.last))) {
                download.ShowProgress(logger.ModuleType());
                session.setOffered(download.ChosenOffer());
                const DownloadRange::Positions positions = session.PlanRange(download.First(), download.Last());
                if (download.Download(session, positions)) download.WriteAndReport(session, panel_.LoadFolder());
            }
        } catch (...) {
            download.Abandon();
            throw;
        }
    }
    if (panel_.BarShowsRecording()) RefreshMain();
}

void LoggerCommands::RecoverData(CommandRun& run)
{
    if (window_.Connection().UsesModem() && panel_.ReadSwitchOn()) panel_.SwitchReadOff();
    if (!ModelChecked(run)) return;
    pq71Logger& logger = Logger();
    logger.ReadConfigMain();
    DataDownload download(window_, true);
    try {
        logger.GetVersion();
        logger.ExpandPointer();
        if (!download.Choose(1, double(logger.RecordCount()))) return;
        download.ShowProgress(logger.ModuleType());
        logger.setAbortLoad(false);
        DownloadSession session(logger);
        if (download.Download(session, {download.First(), download.Last(), 0}))
            download.WriteAndReport(session, panel_.LoadFolder());
    } catch (...) {
        download.Abandon();
        throw;
    }
}
