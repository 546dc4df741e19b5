#pragma once
// The deck viewer: an installed deck's fields and card list, read-only, with its media copied
// into Temp/ for the card viewer.
#include "platform/SingleForm.h"

#include <QString>
#include <QWidget>

class OwnKeyReleases;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class frmDeckInfo : public QWidget, public SingleForm<frmDeckInfo> {
    Q_OBJECT
  public:
    frmDeckInfo();
    // Opens the viewer as the decks menu does, after DeckDesign is loaded.
    void Form_Load();
    void FillDeckFields();
    void cmdEditCard_Click();
    void cmdBack_Click();
    int SelectedCardPosition() const;

    QGroupBox* fraDeckDesingInformation = nullptr;
    QLineEdit* txtDeckTitle = nullptr;
    QLabel* lblModifiedOnDate = nullptr;
    QGroupBox* fraDesignContactInformation = nullptr;
    QLineEdit* txtDeckDesigner = nullptr;
    QLineEdit* txtDesignerEmail = nullptr;
    QLineEdit* txtDesignerWebPage = nullptr;
    QPlainTextEdit* txtDeckDescription = nullptr;
    QListWidget* lstCards = nullptr;
    QPushButton* cmdEditCard = nullptr;
    QPushButton* cmdProperties = nullptr;
    QPushButton* cmdComments = nullptr;
    QPushButton* cmdBack = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString menuSelection_;
    // The card list acts on Enter released in it.
    OwnKeyReleases* listKeys_ = nullptr;
};
