#pragma once
// What the install put in place.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmPackageSummary : public QDialog {
    Q_OBJECT
  public:
    frmPackageSummary();
    // The red headline when nothing at all was installed.
    void UpdateInfo(bool attachmentAdded);

    QLabel* Label1 = nullptr;
    QLineEdit* txtAttachment = nullptr;
    QLineEdit* txtDecksCount = nullptr;
    QLineEdit* txtSpreadsCount = nullptr;
    QPushButton* cmdCancel = nullptr;
};
