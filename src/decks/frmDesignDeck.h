#pragma once
// The deck designer: edits DeckDesign (details, properties, notes and card list) in memory and
// the working copies of its media in Temp/; Save Deck writes it.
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

class frmDesignDeck : public QWidget, public SingleForm<frmDesignDeck> {
    Q_OBJECT
  public:
    frmDesignDeck();

    bool DesignModified = false;
    bool Loading = false;
    bool DeckCardProperties_Configured = false;
    QString LastListSelection;

    // Opens the designer as the decks menu does, after NewDesign and DeckDesign are prepared.
    void Form_Load();
    void cmdAddCard_Click();
    void FillDeckFields();
    // Fills the card list from DeckDesign; each entry keeps its card's position.
    void FillCardList(bool selectFirst);

    void cmdEditCard_Click();
    void cmdDeleteCard_Click();
    void cmdProperties_Click();
    void cmdSave_Click();
    void cmdComments_Click();
    void cmdBack_Click();
    // The position of the selected card, -1 when none is selected.
    int SelectedCardPosition() const;

    QWidget* picDesignInfo = nullptr;
    QGroupBox* fraDeckDesingInformation = nullptr;
    QLineEdit* txtDeckTitle = nullptr;
    QLabel* lblModifiedOnDate = nullptr;
    QGroupBox* fraDesignContactInformation = nullptr;
    QLineEdit* txtDeckDesigner = nullptr;
    QLineEdit* txtDesignerEmail = nullptr;
    QLineEdit* txtDesignerWebPage = nullptr;
    QPlainTextEdit* txtDeckDescription = nullptr;
    QListWidget* lstCards = nullptr;
    QWidget* pnlControl = nullptr;
    QPushButton* cmdAddCard = nullptr;
    QPushButton* cmdEditCard = nullptr;
    QPushButton* cmdDeleteCard = nullptr;
    QPushButton* cmdProperties = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdComments = nullptr;
    QPushButton* cmdBack = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SetCardButtons(bool on);
    void CloseEditor();

    // The card list acts on keys released in it.
    OwnKeyReleases* listKeys_ = nullptr;
};
