#pragma once
// The diary's card chooser: the card that lies on the diary window's QueryLocation and its
// orientation, written straight into CurrentDiary.
#include "platform/SingleForm.h"

#include <QDialog>
#include <cstdint>

class ImageBox;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmDiaryCards : public QDialog, public SingleForm<frmDiaryCards> {
    Q_OBJECT
  public:
    frmDiaryCards();

    void ShowCardTypes();
    void UpdateCards();
    void ShowSelectedCard();
    void UpdatePictures();

    void lstCards_Click();
    void chkReserved_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();
    // Esc and closing the window cancel.
    void reject() override;

    // The card index of the selected row of lstCards, -1 when none is selected.
    int SelectedCard() const;

    QLabel* lblCardTypes = nullptr;
    QListWidget* lstCardTypes = nullptr;
    QLabel* lblCards = nullptr;
    QListWidget* lstCards = nullptr;
    QLabel* lblCardImage = nullptr;
    ImageBox* imgCard = nullptr;
    QCheckBox* chkReserved = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdSelect = nullptr;

  private:
    int SelectedRow() const;
    bool TypeRowTicked(int16_t type) const;
    void CloseChooser();

    int ql_ = 1;
    // The design place and size of the preview.
    int imgLeft_ = 0, imgTop_ = 0, imgWidth_ = 0, imgHeight_ = 0;
};
