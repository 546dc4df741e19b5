#pragma once
// Sets the password that packed designs carry (see AskNewPassword).
#include "platform/SingleForm.h"

#include <QDialog>
#include <string>

class OwnKeyReleases;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSetPassword : public QDialog, public SingleForm<frmSetPassword> {
    Q_OBJECT
  public:
    frmSetPassword();

    // The password entered (Windows-1252) and whether OK set it; they outlive the window.
    static inline std::string Password;
    static inline bool PasswordSet = false;

    QLabel* lblPassword = nullptr;
    QLabel* lblLabels = nullptr;
    QLineEdit* txtPassword1 = nullptr;
    QLineEdit* txtPassword2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();
    void lblLabels_Click();
    // Closing the window by other means counts as Cancel.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Esc cancels when it is released.
    OwnKeyReleases* keys_ = nullptr;
};
