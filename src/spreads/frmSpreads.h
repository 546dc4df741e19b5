#pragma once
// The spreads menu: the installed spreads with a brief summary of the selected one, and the way
// to view, edit, design, link to decks and delete them.
#include "platform/SingleForm.h"

#include <QWidget>
#include <cstdint>
#include <string>

class OwnKeyReleases;
class ImageBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmSpreads : public QWidget, public SingleForm<frmSpreads> {
    Q_OBJECT
  public:
    // The window's load: lists Spreads.spr afresh and selects the first entry.
    frmSpreads();

    // -1 for an empty list; else the row of the first entry equal to name (trimmed, exact
    // case), 0 when there is none.
    int16_t GetIndexOf(const std::string& name) const;
    // Shows the menu again (it opens afresh on its first entry) and selects the entry of that
    // name, when one is given, as GetIndexOf finds it.
    static frmSpreads* ShowAgain(const std::string& select = std::string());
    // The selected entry's text, as stored bytes; empty when none is selected.
    std::string SelectedName() const;

    ImageBox* imgSide = nullptr;
    QListWidget* lstSpreads = nullptr;
    QLabel* lblTitleField = nullptr;
    QLabel* lblDesignerNameField = nullptr;
    QLabel* lblDesignDateField = nullptr;
    QLabel* lblCardsField = nullptr;
    QLabel* lblDecksField = nullptr;
    QLabel* lblQueryField = nullptr;
    QPushButton* cmdInfo = nullptr;
    QPushButton* cmdManager = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDesign = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdInfo_Click();
    void cmdManager_Click();
    void cmdDelete_Click();
    void cmdEdit_Click();
    void cmdDesign_Click();
    void cmdClose_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void FillList();
    void lstSpreads_Click();
    void FillBriefInfo();
    void UpdateButtons();

    // Esc and Delete act when they are released.
    OwnKeyReleases* keys_ = nullptr;
};
