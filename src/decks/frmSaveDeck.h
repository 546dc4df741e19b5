#pragma once
// Save Deck: names the deck being designed and writes it with its cards and media.
#include "platform/SingleForm.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSaveDeck : public QDialog, public SingleForm<frmSaveDeck> {
    Q_OBJECT
  public:
    frmSaveDeck();

    QLabel* lblSaveAs = nullptr;
    QLineEdit* txtSaveAs = nullptr;
    QListWidget* lstDeckNames = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdSave_Click();
    void cmdCancel_Click();
    void reject() override { cmdCancel_Click(); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SelectSaveAsName();
};
