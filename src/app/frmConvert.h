#pragma once
// Offers to convert data files of the older format; shown modally by start-up with
// frmConvert::instance()->exec(). It unloads itself when it closes.
#include "platform/SingleForm.h"

#include <QDialog>

class QLabel;
class QPushButton;

class frmConvert : public QDialog, public SingleForm<frmConvert> {
    Q_OBJECT
  public:
    frmConvert();
    // exec()'s result after a failed conversion (Accepted after a conversion, Rejected on Cancel).
    static constexpr int Failed = 2;

    QLabel* Label1 = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdConvert = nullptr;

    // Cancel: changes nothing, so the next start asks again.
    void cmdClose_Click();
    void cmdConvert_Click();
    // Closing the window by other means counts as Cancel.
    void reject() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
};
