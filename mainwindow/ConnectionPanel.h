#pragma once

#include "PhoneBookFile.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class FrmMain;
class ModemDialer;
class QKeyEvent;
class ktFileData;

namespace Ui {
class ConnectionPanel;
}

// The "Connection" tab: the serial port, the modem with its phone book, and the Open and
// Close buttons of the link. The link state lives in the window's port tag ("0" closed,
// "1" open, a modem's connect time, "0.1" a hang-up asked for) and in its iLinkState and
// iDialState.
class ConnectionPanel : public QWidget {
    Q_OBJECT

public:
    ConnectionPanel(FrmMain& window, QWidget* parent);
    ~ConnectionPanel() override;

    // ---- what the window asks of the tab ----
    // The tab's frame and the Close button beside the Open button while the tab is
    // current; "Open Port" is then the window's default button.
    void ShowTab(bool show);
    // The port and modem controls enabled while the port is closed, "Close Port" while
    // it is open.
    void ShowConnectionState(bool bOpen);
    // Whether "Close Port" is enabled (a link, or a modem hang-up still to finish).
    bool CanClosePort() const;
    bool UsesModem() const;
    // The click of cmdPort(index): 0 Open, 1 Close (nothing while it is disabled); the
    // menu entries and the toolbar run it.
    void ClickPortButton(int index);

    // The clicks of "Open Port" (cmdPort_0) and "Close Port" (cmdPort_1). Both do nothing
    // while their button is disabled or while an Open waits for the logger.
    void OpenPort();
    void ClosePort();
    // True from the start of an Open to its end (it waits with window events running).
    bool IsOpening() const { return opening_; }

    // Load and close steps of the window that belong to this tab.
    void ArrangeControls();
    // Refills the port box's list with the numbers of the registered ports.
    void RefreshPortList();
    // The port box's change handling: its number kept within 1 to 16, "Open Port" and
    // the toolbar's "Connect" enabled exactly while the box holds one.
    void PortBoxChanged();
    // The settings file "PQ71.kxi": read at load, written at close; failures are skipped.
    void ReadSettingsFile();
    void WriteSettingsFile();
    // The phone-book panel: its grid's columns, and the "..." button that opens it (the
    // grid read from the phone book) and closes it.
    void SetupPhoneGrid();
    void TogglePhoneBook();
    bool IsPhoneBookOpen() const;

    // The modem dialogue of "Use Modem": started by Open, hanging up on Close.
    ModemDialer& Dialer();
    // Locks the tabs and starts the dialogue with the number of the phone number box.
    void ToggleModemDialling();

    // The box that a link that could not be opened or that broke shows.
    static QString FailureText(const QString& openCaption, const QString& description);
    static inline const QString FailureCaption = QStringLiteral(", Connection Error");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectControls();
    void SetUpPhoneControls();
    void SetUpModem();
    bool PhoneGridKey(QKeyEvent* event);
    void RefreshPortBox();
    void ModemTicked(bool ticked);

    void OpenLink();
    void IdentifyLogger();
    // Refuses an empty dial number, then dials.
    void StartModem();
    void ShowDialling(bool dialling);
    void ModemConnected();
    void ModemFinished();
    // A port gone while the modem dials or is connected: the dialogue stops at once.
    void StopModem();
    void ReportLostCarrier(const QString& reply);
    // The close steps: a modem's hang-up, the failure box when one is pending, then the
    // shutdown of the link.
    void CloseLink(const std::optional<QString>& failure);
    // False when the close ends at the modem (a hang-up under way, refused or asked of
    // the modem timer).
    bool LetModemClose();
    bool ConfirmModemDisconnect();
    void ShowFailure(const QString& description);

    // A port gone while a link is up (an adapter pulled out): the link is shut down and
    // the failure box says so.
    void ReportLostPort();
    QString LostPortText() const;

    // ---- the phone book ----
    // The window's data-file object, made on first use, reads and writes the book.
    ktFileData& PhoneBook();
    std::vector<PhoneBookFile::Entry> PhoneRows() const;
    void ShowPhoneRows(const std::vector<PhoneBookFile::Entry>& rows);
    void SetPhoneRow(int row, const PhoneBookFile::Entry& entry);
    QString CellText(int row, int column) const;
    bool OnlyTheEmptyPhoneRow() const;
    // No row holds this name and number.
    bool IsNewPhoneEntry(const PhoneBookFile::Entry& entry) const;
    void SavePhoneBook();
    void SelectPhoneRow(int row);
    void AddPhoneEntry();
    void DeletePhoneEntry();
    void PickPhoneEntry();

    FrmMain& window_;
    std::unique_ptr<Ui::ConnectionPanel> ui_;
    bool opening_ = false;
    bool lostWhileLinked_ = false;  // the link was up when the port went away
    // The device of the link, for the report of a lost port.
    QString linkDevice_;
    // The panel is open in the form's design; the load closes it.
    bool phoneBookOpen_ = true;
    ModemDialer* dialer_ = nullptr;
};
