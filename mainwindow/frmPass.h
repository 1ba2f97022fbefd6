#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class frmPass;
}

// The password dialog: the logger's password before a protected command (check mode), or
// the old and the new password twice (change mode). The caller compares and stores the
// texts through the logger; the dialog itself only keeps a new password sendable: at most
// 8 printable single-byte characters, no "#".
class frmPass : public QDialog {
    Q_OBJECT

public:
    static inline const QString ReservedCaption = QStringLiteral("Reserved Keyword Used");
    static constexpr int LongestNewPassword = 8;

    explicit frmPass(QWidget* parent = nullptr);
    ~frmPass() override;

    // A fresh use: empty boxes, neither result set.
    void Reset();
    // Check mode: only the password box; change mode: the new and confirm boxes too.
    void CheckPass();
    void SetPass();

    // Set once the dialog has closed: OK gives bChange, anything else bCancel.
    bool bCancel = false;
    bool bChange = false;

    QString Password() const;
    QString NewPassword() const;
    QString ConfirmPassword() const;

    // A new password the logger can take: printable single-byte characters without "#",
    // at most 8 of them.
    static bool IsSendablePassword(const QString& text);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnOk();
    // The reserved-keyword warning when a new-password box holds what the logger cannot
    // take; false then, with the focus back in that box.
    bool CheckNewPassword(QWidget* box);
    void PlaceButtons(int topTwips, int heightTwips);

    std::unique_ptr<Ui::frmPass> ui_;
    bool warning_ = false;
};
