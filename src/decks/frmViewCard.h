#pragma once
// The card viewer: one card of the viewed deck, either side, with its picture and sound.
#include "platform/SingleForm.h"

#include <QWidget>

class ImageBox;
class MediaPlayer;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frmViewCard : public QWidget, public SingleForm<frmViewCard> {
    Q_OBJECT
  public:
    frmViewCard();
    // Shows CurrentCard.
    void Form_Load();
    void FillFields();
    void UpdatePictures();
    void cmdBack_Click();

    QRadioButton* optUpright = nullptr;
    QRadioButton* optReversed = nullptr;
    MediaPlayer* MediaPlayer1 = nullptr;
    ImageBox* imgCard = nullptr;
    QLineEdit* txtCardTitle = nullptr;
    QLineEdit* txtCardType = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QPlainTextEdit* txtKeywords = nullptr;
    QPushButton* cmdBack = nullptr;

  private:
    int Side() const;
    void ShowSide();
    int imgLeft_ = 0, imgTop_ = 0, imgWidth_ = 0, imgHeight_ = 0;
};
