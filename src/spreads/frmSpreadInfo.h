#pragma once
// The spread viewer: a saved spread's details and its locations over its background, read-only.
#include "platform/SingleForm.h"
#include "spreads/SpreadLook.h"
#include "spreads/mdlSpreadLibrary.h"

#include <QWidget>
#include <string>
#include <vector>

class QPushButton;
class SpreadSurface;

class frmSpreadInfo : public QWidget, public SingleForm<frmSpreadInfo> {
    Q_OBJECT
  public:
    frmSpreadInfo();
    ~frmSpreadInfo() override;

    void FillFields();
    void AddDeckNames();

    SpreadDetails Details;
    SpreadSurface* picDesignLocations = nullptr;
    QWidget* pnlControl = nullptr;
    QPushButton* cmdDesignInfo = nullptr;
    QPushButton* cmdSpread = nullptr;
    QPushButton* cmdGrid = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdDesignInfo_Click();
    void cmdSpread_Click();
    void cmdGrid_Click();
    void cmdClose_Click();
    // Gives the focus to box i's Attributes button.
    void FocusLocation(int i);

  private:
    void ShowPage(bool spread);

    std::string remembered_;
    std::vector<DeckLink> decks_;
};
