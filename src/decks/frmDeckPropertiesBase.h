#pragma once
// The controls of the Deck Properties dialog, shared by the designer's dialog and the viewer's
// read-only one.
#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;

class frmDeckPropertiesBase : public QDialog {
    Q_OBJECT
  public:
    std::array<QCheckBox*, 4> chkType{};
    std::array<QLineEdit*, 4> txtCardTypeName{};
    QCheckBox* chkUseReversed = nullptr;
    QCheckBox* chkDisplay = nullptr;
    QPushButton* cmdClose = nullptr;

    virtual void cmdClose_Click() = 0;
    // Esc: Close.
    void reject() override { cmdClose_Click(); }

  protected:
    frmDeckPropertiesBase(int width, int height, int closeTop);
    // Shows DeckDesign's properties in the boxes.
    void ShowProperties();
};
