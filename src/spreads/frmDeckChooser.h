#pragma once
// Chooses the decks a spread works with: up to ten, or all decks. In manage mode (the spreads
// menu's Manage) its Save writes the spread record back; in install mode (the package installer
// shows it modally with ChooserManageMode false) it writes nothing and leaves the choice in
// CurrentSpread's LinkedDeckCount and LinkedDeckIDs, and the user's choice of reusing it for the
// package's other spreads in InstallAllWithSameDecks.
#include "platform/SingleForm.h"
#include "spreads/mdlSpreadLibrary.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class frmDeckChooser : public QDialog, public SingleForm<frmDeckChooser> {
    Q_OBJECT
  public:
    // The window's load, in the mode ChooserManageMode gives.
    frmDeckChooser();

    // Applies or offers to save the choice, warns when no deck is chosen, and closes the window
    // (unless the user chose to stay). Every way out of the window comes here.
    void UnloadThisForm();
    // Lists CurrentSpread's linked decks as chosen (manage mode).
    void AddDeckNames();

    bool DecksChanged = false;
    std::array<int, 2> DeckListIndexes{};

    QLabel* lblAvailableDecks = nullptr;
    QListWidget* lstAvailableDecks = nullptr;
    QPushButton* cmdAddDeck = nullptr;
    QPushButton* cmdDeleteDeck = nullptr;
    QLabel* lblDecks = nullptr;
    QListWidget* lstDecks = nullptr;
    QCheckBox* chkAnyDeck = nullptr;
    QCheckBox* chkInstallAll = nullptr;
    QPushButton* cmdLink = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdAddDeck_Click();
    void cmdDeleteDeck_Click();
    void chkAnyDeck_Click();
    // Save: applies the choice and, in manage mode, writes the spread record; false when the
    // record was not written.
    bool cmdLink_Click();
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void FillAvailableDecks();
    void UpdateDeckButtons();
    void SaveDeckSelections();
    void RestoreDeckSelections();
    void MoveDeck(QListWidget* from, QListWidget* to);
    void ApplyChoice();
    std::vector<DeckLink> Chosen() const;

    bool closing_ = false;
};
