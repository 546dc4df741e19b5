#pragma once
// The spread designer: the spread's details, its locations on the design surface over its
// background, and its notes. It edits CurrentSpread and SpreadLocations in place; Save hands
// them to the Save Spread dialog.
#include "platform/SingleForm.h"
#include "spreads/SpreadLook.h"
#include "spreads/mdlSpreadLibrary.h"

#include <QWidget>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SpreadSurface;

class frmDesignSpread : public QWidget, public SingleForm<frmDesignSpread> {
    Q_OBJECT
  public:
    // The window's load, for the spread in the buffers (NewDesign: a new one).
    frmDesignSpread();
    ~frmDesignSpread() override;

    bool DesignModified = false;
    bool Loading = false;
    // The spreads-menu entry to select when the designer closes (stored bytes).
    std::string LastListSelection;

    void FillFields();
    void AddDeckNames();

    QWidget* picDesignInfo = nullptr;
    SpreadSurface* picDesignLocations = nullptr;
    QLineEdit* txtSpreadTitle = nullptr;
    QLabel* lblModifiedOnDate = nullptr;
    QLineEdit* txtSpreadDesigner = nullptr;
    QLineEdit* txtDesignerEmail = nullptr;
    QLineEdit* txtDesignerWebPage = nullptr;
    QCheckBox* chkQuestion = nullptr;
    QPlainTextEdit* txtSpreadDescription = nullptr;

    QWidget* pnlControl = nullptr;
    QPushButton* cmdDesignInfo = nullptr;
    QPushButton* cmdSpread = nullptr;
    QPushButton* cmdPicture = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdComments = nullptr;
    QPushButton* cmdAddCard = nullptr;
    QPushButton* cmdRemoveCard = nullptr;
    QPushButton* cmdGrid = nullptr;
    QPushButton* cmdSnap = nullptr;
    QPushButton* cmdBack = nullptr;

    void cmdDesignInfo_Click();
    void cmdSpread_Click();
    void cmdPicture_Click();
    void cmdSave_Click();
    void cmdComments_Click();
    void cmdAddCard_Click();
    void cmdRemoveCard_Click();
    void cmdGrid_Click();
    void cmdSnap_Click();
    void cmdBack_Click();

    // The title label of box i shows the location's title (the attributes panel types it).
    void ShowLocationTitle(int i);
    // Gives the focus to box i's Attributes button.
    void FocusLocation(int i);

  private:
    void BuildControls();
    void BuildDetailsPage();
    void ShowPage(bool spread);
    void ShowBackground(const std::string& path);
    void OpenAttributes(int i);
    void Modified();

    SpreadDetails details_;
    bool allDecks_ = false;
    std::vector<DeckLink> links_;
};
