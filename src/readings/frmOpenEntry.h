#pragma once
// The open dialog of readings and diary entries: lists the saved entries by date and name,
// deletes one, or opens one after its checks and has the entry window rebuild itself.
// frmOpenReading and frmOpenDiary are its two kinds.
#include "readings/mdlSavedEntries.h"

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

class frmOpenEntry : public QDialog {
    Q_OBJECT
  public:
    QLabel* lblSelectSpread = nullptr;
    QListWidget* lstEntries = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdDelete_Click();
    void cmdOpen_Click();
    void cmdCancel_Click();
    // Esc anywhere in the dialog: Cancel.
    void reject() override;

  protected:
    // unload is the kind's own unload, so the dialog can end itself.
    frmOpenEntry(EntryKind kind, const QString& caption, const QString& label, const QString& listName,
                 void (*unload)());
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillList();
    // The selected list entry's stored text, or empty when nothing is selected.
    std::string selectedEntry() const;
    void unloadEntryWindow();
    void fillEntryWindow();

    EntryKind kind_;
    void (*unload_)();
    // The entry, spread and deck read by the checks; shared buffers take them only afterwards.
    OpenBuffers buffers_;
};
