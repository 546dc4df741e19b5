#pragma once
// Asks for the password of a protected design or entry (see AskPassword).
#include "platform/SingleForm.h"

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class frmGetPassword : public QDialog, public SingleForm<frmGetPassword> {
    Q_OBJECT
  public:
    frmGetPassword();

    // The text entered (Windows-1252), or empty after Cancel; outlives the window.
    static inline std::string Password;

    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    // Closing the window by other means counts as Cancel.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
