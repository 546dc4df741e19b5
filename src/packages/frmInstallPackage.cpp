/*
 * Lets the user pick a package file and then delete it, look into it or install it. A package is
 * first unpacked into TempFolder, and FilesExtracted records that the folder matches the selected
 * file, so that looking and then installing unpacks once. The install itself runs in a
 * PackageInstall engine that calls back into this form, through the InstallUi methods, whenever it
 * needs an answer. The flags and counts are static and outlive the form, and engine_ points to the
 * engine just while Install runs.
 */
#include "packages/frmInstallPackage.h"

#include "core/frmPasswordPrompts.h"
#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "packages/frmDesignExists.h"
#include "packages/frmPackageInfo.h"
#include "packages/frmPackageSummary.h"
#include "packages/mdlPackages.h"
#include "platform/FileLists.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "spreads/frmDeckChooser.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmInstallPackage::frmInstallPackage() {
    setWindowTitle(QStringLiteral("Install Package"));
    resize(TwipsToPx(4920), TwipsToPx(3825));
    SetColors(this, Qt::black, Qt::white);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));

    fraLocation = MakePackageFrame(this, QStringLiteral(" Locate Package "), 120, 60, 4680, 3060);
    lists_ =
        MakePackageLists(fraLocation, 120, 240, 2160, 1815, 2400, 480, 2475, QStringLiteral("File Name:"));
    drvSelection = lists_.drvSelection;
    dirSelection = lists_.dirSelection;
    filSelection = lists_.filSelection;
    cmdInfo = MakePackageButton(this, QStringLiteral("In&fo"), 120, 3300);
    cmdDelete = MakePackageButton(this, QStringLiteral("&Delete"), 1305, 3300);
    cmdInstall = MakePackageButton(this, QStringLiteral("&Install"), 2490, 3300);
    cmdCancel = MakePackageButton(this, QStringLiteral("&Cancel"), 3675, 3300);
    lblStatus = new QLabel(this);
    lblStatus->hide();
    CommonDialog1 = new QFileDialog(this);
    CommonDialog1->setOption(QFileDialog::DontUseNativeDialog);

    // A move to another drive, folder or file makes the unpacked files stale, so each of these
    // three handlers clears FilesExtracted and the next action unpacks again.
    connect(drvSelection, &DriveListBox::driveChanged, this, [this] {
        FilesExtracted = false;
        UpdateButtons();
    });
    connect(dirSelection, &DirListBox::pathChanged, this, [this](const QString& folder) {
        // The file list has to follow the folder before UpdateButtons asks it for its selection.
        filSelection->setPath(folder);
        FilesExtracted = false;
        UpdateButtons();
    });
    connect(filSelection, &FileListBox::fileClicked, this, [this] {
        FilesExtracted = false;
        UpdateButtons();
    });
    connect(cmdInfo, &QPushButton::clicked, this, [this] { cmdInfo_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdInstall, &QPushButton::clicked, this, [this] { cmdInstall_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    filSelection->installEventFilter(this);
    fileKeys_ = new OwnKeyReleases(filSelection);

    AttachToFrame(this);
    // Load
    CenterForm(this);
    lblStatus->clear();
    // Static, so it may still be true from an earlier opening of the form.
    FilesExtracted = false;
    ShowPackagesFolder(lists_);
    UpdateButtons();
}

// Delete, Install and Info need a selected file; a list index below 0 means there is none.
void frmInstallPackage::UpdateButtons() {
    bool selected = filSelection->listIndex() >= 0;
    cmdDelete->setEnabled(selected);
    cmdInstall->setEnabled(selected);
    cmdInfo->setEnabled(selected);
}

bool frmInstallPackage::eventFilter(QObject* watched, QEvent* e) {
    if (watched == filSelection) {
        // The filter is installed before fileKeys_ is created, hence the null test. Key 0 stands
        // for no key to act on.
        int key = fileKeys_ ? fileKeys_->OwnRelease(e) : 0;
        if (key == Qt::Key_Delete) cmdDelete_Click();
        // The selection is tested here because cmdInstall_Click doesn't test it, while
        // cmdDelete_Click does so itself.
        if (IsEnterKey(key) && filSelection->listIndex() >= 0) cmdInstall_Click();
    }
    return QWidget::eventFilter(watched, e);
}

void frmInstallPackage::cmdDelete_Click() {
    if (filSelection->listIndex() < 0) return;
    // No is passed as the default answer, so a deletion takes a deliberate Yes.
    if (MsgBox("Are you sure you want to delete package '" + FromQ(filSelection->fileName()) + "' ?",
               MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    setCursor(Qt::WaitCursor);
    QString path = SelectedPackagePath(lists_);
    if (!QFile::remove(path))
        MsgBox("Unable to delete the package '" + FromQ(filSelection->fileName()) + "'.", MsgButtons::OK,
               MsgIcon::Critical);
    else
        filSelection->refresh();
    // After a refresh the list may have no selection left, which must grey the buttons.
    UpdateButtons();
    unsetCursor();
}

// Empties the temp folder first, so that nothing of an earlier package mixes with this one. On
// failure it returns before the attachment fields and FilesExtracted are set; callers look at
// ExtractFailed.
void frmInstallPackage::ExtractFiles() {
    ResetTempFolder();
    ExtractFailed = !ExtractPackageFile(SelectedPackagePath(lists_).toStdString(), TempFolder);
    if (ExtractFailed) return;
    std::string staged = FindStagedAttachment();
    // Drops the six leading characters of the staged name: a name of 15 characters keeps its last
    // 9, and one of 6 or fewer counts as no attachment.
    AttachmentFileName = staged.size() > 6 ? staged.substr(6) : "";
    AttachmentExists = !Trim(AttachmentFileName).empty();
    FilesExtracted = true;
}

void frmInstallPackage::cmdInfo_Click() {
    ExtractFiles();
    if (ExtractFailed) return;
    frmPackageInfo info;
    info.exec();
}

void frmInstallPackage::cmdCancel_Click() {
    ShowMainMenu();
    unloadForm();
}

void frmInstallPackage::cmdInstall_Click() {
    // The dialogs shown below run their own event loops, in which this form may be destroyed. The
    // pointer then turns null and the rest, which uses its members, is left out.
    QPointer<frmInstallPackage> self(this);
    setCursor(Qt::WaitCursor);
    SetInstallConflictChoice(0);
    // Static counts keep the figures of the previous install until they are cleared here.
    SpreadsInstalled = 0;
    DecksInstalled = 0;
    AttachmentAdded = false;
    if (!FilesExtracted) ExtractFiles();
    if (!ExtractFailed) {
        Install();
        ShowSummary();
    }
    if (!self) return;
    lblStatus->clear();
    DeleteFilesIn(TempFolder);
    // The temp folder has just been emptied, so another install has to unpack again.
    FilesExtracted = false;
    unsetCursor();
    // After a failed unpacking the form stays open for another choice of file.
    if (ExtractFailed) return;
    unloadForm();
    ShowMainMenu();
}

void frmInstallPackage::Install() {
    PackageInstall engine(*this);
    engine.ResetInstallState();
    engine.AttachmentExists = AttachmentExists;
    engine.AttachmentFileName = AttachmentFileName;
    // Published for the static name tests, which the clash dialog calls during engine.Install().
    // The engine is a local object, so the pointer must be null again before this method returns.
    engine_ = &engine;
    engine.Install();
    engine_ = nullptr;
    // The results are copied out while the engine still exists; ShowSummary reads them from the
    // form.
    AttachmentAdded = engine.AttachmentAdded;
    AttachmentFileName = engine.AttachmentFileName;
    DecksInstalled = engine.DecksInstalled;
    SpreadsInstalled = engine.SpreadsInstalled;
}

void frmInstallPackage::ShowSummary() {
    unsetCursor();
    frmPackageSummary summary;
    summary.txtAttachment->setText(AttachmentAdded ? FromUtf8(AttachmentFileName) : QStringLiteral("NONE"));
    QFont f = summary.txtAttachment->font();
    f.setItalic(!AttachmentAdded);
    summary.txtAttachment->setFont(f);
    summary.txtDecksCount->setText(QString::number(DecksInstalled));
    summary.txtSpreadsCount->setText(QString::number(SpreadsInstalled));
    // UpdateInfo reads the count boxes, so they must be filled by now.
    summary.UpdateInfo(AttachmentAdded);
    summary.exec();
    setCursor(Qt::WaitCursor);
}

void frmInstallPackage::LinkToExistingDecks() {
    if (engine_) engine_->LinkToExistingDecks();
}

bool frmInstallPackage::NameIsInDeckInstalledArray(const std::string& TheString) {
    return engine_ && engine_->NameIsInDeckInstalledArray(TheString);
}

bool frmInstallPackage::NameIsInSpreadInstalledArray(const std::string& TheString) {
    return engine_ && engine_->NameIsInSpreadInstalledArray(TheString);
}

bool frmInstallPackage::SaveAttachmentAs(const std::string& proposedPath, const std::string& extension,
                                         std::string& chosenPath) {
    SetAttachmentFilters(CommonDialog1);
    CommonDialog1->setAcceptMode(QFileDialog::AcceptSave);
    CommonDialog1->setFileMode(QFileDialog::AnyFile);
    CommonDialog1->setWindowTitle(QStringLiteral("Save Attachment As"));
    // The dialog adds the extension itself, so its overwrite question names the final file.
    CommonDialog1->setDefaultSuffix(FromUtf8(extension.empty() ? extension : extension.substr(1)));
    QString proposed = FromUtf8(proposedPath);
    CommonDialog1->setDirectory(QFileInfo(proposed).absolutePath());
    CommonDialog1->selectFile(QFileInfo(proposed).fileName());
    unsetCursor();
    bool ok = CommonDialog1->exec() == QDialog::Accepted && !CommonDialog1->selectedFiles().isEmpty();
    setCursor(Qt::WaitCursor);
    // On Cancel chosenPath is left untouched and the result is false.
    if (ok) chosenPath = CommonDialog1->selectedFiles().first().toStdString();
    return ok;
}

// The answer itself travels through InstallConflictChoice. newName counts for choice 1 alone,
// because the dialog keeps its last accepted name in a static and returns that after other answers
// as well.
void frmInstallPackage::ResolveDesignClash(int design, const std::string& oldName, std::string& newName) {
    unsetCursor();
    frmDesignExists dialog(design, oldName);
    dialog.exec();
    newName = dialog.NewDesignName();
    setCursor(Qt::WaitCursor);
}

// Like the other callbacks, takes the wait cursor away while the user has to answer and puts it
// back for the work that follows.
bool frmInstallPackage::ConfirmDesignPassword(const FixedText<25>& stored) {
    unsetCursor();
    bool ok = AskPassword(stored);
    setCursor(Qt::WaitCursor);
    return ok;
}

void frmInstallPackage::ChooseDecksForSpread() {
    unsetCursor();
    if (ShowDeckChooser) {
        ShowDeckChooser();
    } else {
        ChooserManageMode = false;
        frmDeckChooser::instance()->exec();
    }
    setCursor(Qt::WaitCursor);
}
