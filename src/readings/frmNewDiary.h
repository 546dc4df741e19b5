#pragma once
// The diary window: the question page and the spread page, where the user states the real card
// that fell on each location.
#include "platform/SingleForm.h"
#include "readings/mdlDiaryModel.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ImageBox;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

class frmNewDiary : public QWidget, public SingleForm<frmNewDiary>, private DiaryModelView {
    Q_OBJECT
  public:
    frmNewDiary();
    ~frmNewDiary() override;

    std::string NONE_CardName = DiaryNoneCardName;
    bool DiaryChanged = false;
    bool LoadingDiary = false;
    int16_t ThisLocationNumber = 1;
    int16_t QueryLocation = 1;

    void Initialize();
    void FillFields();
    void GiveFocusToCard(int index);
    // Makes the diary window the active window again, with the keyboard focus on a control of it.
    void GiveFocus();
    // List index of " [Select]" in location index's card list, 0 when absent.
    int getIndexOfNONE(int index) const;
    // The current entry of location i's card list is a card, not " [Select]".
    bool LocationHasCard(int i) const;
    // Location i's card list (entries with their card indexes) and its current entry (-1 for none).
    const std::vector<DiaryListEntry>& cboCardName(int i) const;
    int cboCardNameIndex(int i) const;
    int FocusedLocation() const;

    // Handlers, also run by keys and by the dialogs that fill the window.
    void cmdContinue_Click();
    void cmdInterpret_Click();
    void cmdNotes_Click();
    void cmdPrint_Click();
    void cmdSave_Click();
    void cmdQuickHelp_Click();
    void cmdClose_Click();
    void cmdCardTitle_Click(int i);
    void Location_Click(int i);
    void Location_DblClick(int i);

    // Controls other windows use, indexed by location number 1..32 (0 unused).
    std::array<QWidget*, 33> picLocation{};
    std::array<ImageBox*, 33> imgCard{};
    std::array<QLabel*, 33> lblCardTitle{};
    std::array<QLabel*, 33> lblCardNumber{};
    std::array<QCheckBox*, 33> chkReversed{};
    std::array<QPushButton*, 33> cmdCardTitle{};
    QLineEdit* txtIssue = nullptr;
    QLabel* lblTheIssue = nullptr;

    QWidget* picControlPanel = nullptr;
    QPushButton* cmdContinue = nullptr;
    QPushButton* cmdInterpret = nullptr;
    QPushButton* cmdNotes = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdQuickHelp = nullptr;
    QPushButton* cmdClose = nullptr;
    QWidget* picIntroduction = nullptr;
    ImageBox* imgSide = nullptr;
    QLabel* lblSpreadTitle = nullptr;
    QLabel* lblSpreadDescription = nullptr;
    QLabel* lblIssue = nullptr;
    QWidget* picSpread = nullptr;
    ImageBox* imgBackground = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void ShowLocationCard(int i) override;
    void FocusCardButton(int i) override;
    void BuildControls();
    void BuildLocation(int i);
    void LayOutLocations();
    void ShowBackground();
    void SyncLocation(int i);
    void PlaceIssueLabel();
    void Activated(QMdiSubWindow* sub);
    bool OnSpreadPage() const;
    // Locations 1..n (n first lowered to the spread's count) whose card list is not at " [Select]".
    int16_t CountSelectedCards(int16_t& n) const;

    DiaryModel model_;
    // A double-click ends with a release that is no click of its own.
    bool swallowRelease_ = false;
    // The design place and size of a location's card picture.
    int imgTop_ = 0, imgLeft_ = 0, imgWidth_ = 735, imgHeight_ = 975;
};
