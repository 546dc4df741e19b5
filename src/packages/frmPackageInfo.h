#pragma once
// The contents of the unpacked package: its attachment, spreads and decks.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmPackageInfo : public QDialog {
    Q_OBJECT
  public:
    frmPackageInfo();

    QGroupBox* fraComponents = nullptr;
    QLineEdit* txtAttachment = nullptr;
    QListWidget* lstSpreads = nullptr;
    QListWidget* lstDecks = nullptr;
    QPushButton* cmdInstall = nullptr;
    QPushButton* cmdCancel = nullptr;
};
