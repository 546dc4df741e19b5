#pragma once
// Finds a package file, deletes it, shows its contents or installs it.
#include "packages/PackageLists.h"
#include "packages/mdlInstall.h"
#include "platform/SingleForm.h"

#include <QWidget>
#include <functional>

class OwnKeyReleases;
class QFileDialog;
class QGroupBox;
class QLabel;
class QPushButton;

class frmInstallPackage : public QWidget, public SingleForm<frmInstallPackage>, public InstallUi {
    Q_OBJECT
  public:
    frmInstallPackage();

    // Kept from one opening to the next.
    static inline bool AttachmentExists = false;
    static inline bool AttachmentAdded = false;
    static inline bool FilesExtracted = false;
    static inline std::string AttachmentFileName;

    void cmdInstall_Click();
    void ExtractFiles();
    void Install();
    void LinkToExistingDecks();
    // Name tests of the install under way (false when none is).
    static bool NameIsInDeckInstalledArray(const std::string& TheString);
    static bool NameIsInSpreadInstalledArray(const std::string& TheString);
    // Tests may answer the deck chooser in their own way; empty shows the real one.
    static inline std::function<void()> ShowDeckChooser;

    QGroupBox* fraLocation = nullptr;
    DriveListBox* drvSelection = nullptr;
    DirListBox* dirSelection = nullptr;
    FileListBox* filSelection = nullptr;
    QPushButton* cmdInfo = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdInstall = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblStatus = nullptr;
    QFileDialog* CommonDialog1 = nullptr;

    void cmdDelete_Click();
    void cmdInfo_Click();
    void cmdCancel_Click();

    // InstallUi
    bool SaveAttachmentAs(const std::string& proposedPath, const std::string& extension,
                          std::string& chosenPath) override;
    void ResolveDesignClash(int design, const std::string& oldName, std::string& newName) override;
    bool ConfirmDesignPassword(const FixedText<25>& stored) override;
    void ChooseDecksForSpread() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void UpdateButtons();
    void ShowSummary();

    PackageLists lists_;
    // The file list acts on keys released in it.
    OwnKeyReleases* fileKeys_ = nullptr;
    static inline bool ExtractFailed = false;
    static inline int16_t DecksInstalled = 0;
    static inline int16_t SpreadsInstalled = 0;
    static inline PackageInstall* engine_ = nullptr;
};
