#pragma once
// The design-clash dialog: rename, overwrite or skip a design whose name is taken. It ends only
// through one of its answers.
#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class frmDesignExists : public QDialog {
    Q_OBJECT
  public:
    // design: 0 card, 1 deck, 2 spread.
    frmDesignExists(int design, const std::string& oldDesignName);

    std::string OldDesignName;
    int Design = 0;
    // The name accepted by OK, 30 characters, blank-padded.
    std::string NewDesignName() const { return newDesignName_; }

    QWidget* picDoWhat = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* cmdRename = nullptr;
    QPushButton* cmdOverwrite = nullptr;
    QPushButton* cmdSkip = nullptr;
    QPushButton* cmdOverwriteAll = nullptr;
    QPushButton* cmdSkipAll = nullptr;
    QWidget* picRename = nullptr;
    QLabel* lblDesignExists = nullptr;
    QLineEdit* txtDesignName = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdRename_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    // Esc and the window manager's close are no answer.
    void reject() override {}

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void Answer(int16_t choice);
    void ShowChoices();
    static inline std::string newDesignName_;
};
