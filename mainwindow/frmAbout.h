#pragma once

#include "SysInfo.h"

#include <QDateTime>
#include <QDialog>
#include <QLocale>
#include <memory>

class QLabel;

namespace Ui {
class frmAbout;
}

// The About box: the product line, the version with the date of the program file, the
// maker's contact lines and the web and mail links. Closing it only hides it. It holds
// the desktop work area (sysArea) that the graph windows read.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    SysInfo& sysArea() { return sysArea_; }

    // "Version 2.3.4 ( 5 March 2010 )": the date of the program file in the locale's
    // language; without the date when it is not known.
    static QString VersionLine(int major, int minor, int revision, const QDateTime& fileDate,
                               const QLocale& locale = QLocale());
    // The line of this program: its version and the date of its file.
    static QString ProgramVersionLine();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTexts();
    void ShowPictures();
    void CentreOnScreen();
    // Opens the address in the link's tool tip; a second try when the first fails.
    void OpenLink(const QLabel& link);

    std::unique_ptr<Ui::frmAbout> ui_;
    SysInfo sysArea_;
};
