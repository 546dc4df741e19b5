#pragma once
// The decks menu: lists the installed decks with brief information on the selected one, and
// starts viewing, editing, creating and deleting decks.
#include "platform/SingleForm.h"

#include <QString>
#include <QWidget>
#include <cstdint>

class ImageBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmDecks : public QWidget, public SingleForm<frmDecks> {
    Q_OBJECT
  public:
    frmDecks();
    // Position from 0 of the first entry whose trimmed text is the trimmed name; 0 when none
    // matches, -1 for an empty list.
    int16_t GetIndexOf(const QString& name) const;
    // The selected entry's text, empty when none is selected.
    QString SelectedName() const;
    // Selects the entry of that position (none for -1), showing its brief information.
    void SelectEntry(int16_t index);

    void cmdInfo_Click();
    void cmdEdit_Click();
    void cmdDesign_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    ImageBox* imgSide = nullptr;
    QLabel* lblAvailableDecks = nullptr;
    QListWidget* lstDecks = nullptr;
    QGroupBox* fraQuickInfo = nullptr;
    QLabel* lblTitleField = nullptr;
    QLabel* lblDesignerNameField = nullptr;
    QLabel* lblDesignDateField = nullptr;
    QComboBox* cboCards = nullptr;
    QLabel* lblCardsField = nullptr;
    QWidget* picMenu = nullptr;
    QPushButton* cmdInfo = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDesign = nullptr;
    QPushButton* cmdClose = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowBriefInfo();
    void FillCardTitles();
    void UpdateButtons();
    void RemoveSelectedEntry();
    // Loads the selected deck into DeckDesign; false when it cannot be used.
    bool LoadSelectedDeck();
};
