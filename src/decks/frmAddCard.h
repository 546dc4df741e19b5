#pragma once
// The card editor: adds a card to the deck being designed or changes one, with its title, type
// and two sides, each with a description, keywords, a picture and a sound.
#include "platform/SingleForm.h"

#include <QWidget>

class ImageBox;
class MediaPlayer;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmAddCard : public QWidget, public SingleForm<frmAddCard> {
    Q_OBJECT
  public:
    frmAddCard();

    bool DesignModified = false;
    bool Loading = false;
    bool AddTolstCards = true;
    bool SaveSuccessful = true;
    int CardPositionBeingEdited = -1;

    // Prepares the card's sides and shows the editor, after CurrentCard and NewDesign are set.
    void Form_Load();
    void FillFields();
    void UpdatePictures();
    void UpdateSound();
    void UpdateThisAmbDeck_frmDesignDeck();

    void SaveCard();
    void cmdSaveClose_Click();
    void cmdSaveNew_Click();
    void cmdBack_Click();
    void cmdEditImage_Click();
    void cmdGetSound_Click();
    // Unloads the editor and gives the designer back the list of cards.
    static void UnloadEditor();

    QWidget* picCards = nullptr;
    QGroupBox* fraPosition = nullptr;
    QRadioButton* optUpright = nullptr;
    QRadioButton* optReversed = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr;
    ImageBox* imgCard = nullptr;
    QGroupBox* FraCardDesignInformation = nullptr;
    QLineEdit* txtCardTitle = nullptr;
    QListWidget* lstCardType = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPlainTextEdit* txtKeywords = nullptr;
    QWidget* pnlControl = nullptr;
    QPushButton* cmdEditImage = nullptr;
    QPushButton* cmdGetSound = nullptr;
    QPushButton* cmdSaveNew = nullptr;
    QPushButton* cmdSaveClose = nullptr;
    QPushButton* cmdBack = nullptr;

  private:
    int Side() const;
    void ShowSideFields();
    void UpdateSoundPlayer();
    void SelectCardType();
    void SwitchSide();
    int imgLeft_ = 0, imgTop_ = 0, imgWidth_ = 0, imgHeight_ = 0;
};
