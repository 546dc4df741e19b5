#pragma once
// The save-as dialog of readings and diary entries: names the entry and writes it as a new
// record or over the record of the same name. frmSaveReading and frmSaveDiary are its two kinds.
#include "readings/mdlSavedEntries.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSaveEntry : public QDialog {
    Q_OBJECT
  public:
    QLabel* lblSaveAs = nullptr;
    QLineEdit* txtSaveAs = nullptr;
    QListWidget* lstNames = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdSave_Click();
    void cmdCancel_Click();
    // Esc anywhere in the dialog: Cancel.
    void reject() override;

  protected:
    // unload is the kind's own unload, so the dialog can end itself.
    frmSaveEntry(EntryKind kind, const QString& caption, const QString& listName, void (*unload)());
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillNames();
    void txtSaveAs_Edited();
    void lstNames_Selected(int row);

    EntryKind kind_;
    void (*unload_)();
    QString previousText_;
};
