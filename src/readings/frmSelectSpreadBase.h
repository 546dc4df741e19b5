#pragma once
// The set-up dialog shared by a new reading and a new diary entry: spread, deck, card types and
// deal options. The two dialogs differ only in their caption and their target window.
#include "readings/mdlSetup.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSelectSpreadBase : public QDialog {
    Q_OBJECT
  public:
    frmSelectSpreadBase(SetupTarget target, const QString& caption);

    void lstSpreads_Click();
    void lstDecks_Click();
    void chkAllowDuplicateCards_Click();
    void chkUseReversed_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();
    // Esc and closing the window cancel.
    void reject() override;

    QLabel* lblSelectASpread = nullptr;
    QListWidget* lstSpreads = nullptr;
    QLabel* lblSelectADeck = nullptr;
    QListWidget* lstDecks = nullptr;
    QCheckBox* chkAllowDuplicateCards = nullptr;
    QCheckBox* chkUseReversed = nullptr;
    QLabel* lblIssue = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* lstCardTypes = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdCancel = nullptr;

  protected:
    // The target window's part, and the dialog's own unload.
    virtual QLineEdit* TargetIssue() = 0;
    virtual void InitializeTarget() = 0;
    // Once this dialog is gone: the target window active, a control of it holding the focus.
    virtual void FocusTarget() = 0;
    virtual void UnloadTarget() = 0;
    virtual void UnloadSelf() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Load();
    void ShowOptions();
    void FillCardTypes();
    bool SpreadChosen() const;
    bool DeckChosen() const;
    SetupChoice CurrentChoice() const;

    SetupTarget target_;
    SetupCatalog catalog_;
};
