/*
 * Declares a form whose state is split in two. The widgets and lists_ belong to one window and go
 * with it, while the deck names and IDs, the password, the result flags, the file names and the
 * packing state are static members. Those outlive the window and are shared by whichever instance
 * is open, so code that opens the form again starts from the values left by the last run.
 */
#pragma once
// Chooses the decks, spreads and attachment of a new package and where it goes, and writes it.
#include "packages/PackageLists.h"
#include "packages/mdlPacking.h"
#include "platform/SingleForm.h"

#include <QWidget>
#include <string>
#include <vector>

// Forward declarations are enough while the header holds only pointers; code that uses the widgets
// must include the Qt headers itself.
class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class frmCreatePackage : public QWidget, public SingleForm<frmCreatePackage> {
    Q_OBJECT
  public:
    frmCreatePackage();

    QGroupBox* fraLocation = nullptr;
    DriveListBox* drvSelection = nullptr;
    DirListBox* dirSelection = nullptr;
    QLineEdit* txtFilename = nullptr;
    FileListBox* filSelection = nullptr;
    QGroupBox* fraComponents = nullptr;
    QLineEdit* txtAttachment = nullptr;
    QListWidget* lstAvailableSpreads = nullptr;
    QListWidget* lstAvailableDecks = nullptr;
    QCheckBox* chkAutoSelect = nullptr;
    QCheckBox* chkPassword = nullptr;
    QPushButton* cmdAttach = nullptr;
    QPushButton* cmdDeAttach = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QFileDialog* CommonDialog1 = nullptr;

    void cmdAttach_Click();
    void cmdDeAttach_Click();
    void cmdCreate_Click();
    void cmdCancel_Click();
    void chkPassword_Click();

  private:
    void UpdateCreateButton();
    void dirSelection_Change(const QString& folder);
    void lstAvailableSpreads_ItemCheck(QListWidgetItem* item);
    bool CheckCreate();
    void ShowCreateSummary();
    // The names come in by value, so reordering them here leaves the caller's vector as it was.
    static void FillSorted(QListWidget* list, std::vector<std::string> names);
    static std::vector<std::string> Ticked(const QListWidget* list);
    bool AnythingChosen() const;

    PackageLists lists_;
    // Kept from one opening to the next.
    static inline std::vector<std::string> DeckListNames;
    static inline std::vector<int16_t> DeckListIDs;
    static inline std::string PackagePassword;
    static inline bool CreateRefused = false;
    static inline bool PackFailed = false;
    static inline std::string CreateFileName, CreateFolder, AttachmentTitle;
    static inline PackingState state_;
};
