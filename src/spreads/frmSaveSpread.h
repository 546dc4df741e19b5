#pragma once
// Names the spread being designed and writes it with its locations and background.
#include "platform/SingleForm.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

class frmSaveSpread : public QDialog, public SingleForm<frmSaveSpread> {
    Q_OBJECT
  public:
    frmSaveSpread();

    QLineEdit* txtSaveAs = nullptr;
    QListWidget* lstSpreadNames = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdSave_Click();
    void cmdCancel_Click();
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
