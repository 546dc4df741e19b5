#pragma once
// What a new package holds and where it went.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmCreatePackageSummary : public QDialog {
    Q_OBJECT
  public:
    frmCreatePackageSummary();

    QLabel* Label1 = nullptr;
    QLineEdit* txtFilename = nullptr;
    QLineEdit* txtLocation = nullptr;
    QLineEdit* txtAttachment = nullptr;
    QLineEdit* txtDecksCount = nullptr;
    QLineEdit* txtSpreadsCount = nullptr;
    QPushButton* cmdCancel = nullptr;
};
