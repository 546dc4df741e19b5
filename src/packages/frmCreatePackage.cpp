/*
 * Lets the user tick decks and spreads, add one attachment and pick a folder and file name, then
 * packs them into a package file. Widget signals keep the Create button in step with the choices
 * and tick the decks a spread needs. On Create, CheckCreate settles the target, the choices are
 * copied into state_, and GatherPackageFiles and WritePackage work on that; the summary reads its
 * counts back from it. DeckListNames and DeckListIDs run in parallel, in file order, and turn a
 * spread's deck ids into names in the list.
 */
#include "packages/frmCreatePackage.h"

#include "core/frmPasswordPrompts.h"
#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlRecordFile.h"
#include "core/mdlStore.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "packages/frmCreatePackageSummary.h"
#include "platform/FileLists.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

namespace {

// The record name an entry stands for, as stored.
std::string StoredName(const QListWidgetItem* item) {
    // FillSorted keeps the untrimmed bytes of the record name here, because the visible text is
    // right-trimmed and converted for display.
    return item->data(Qt::UserRole).toByteArray().toStdString();
}

QListWidget* MakeTickList(QWidget* parent, int left, int top, int width, int height) {
    auto* l = new QListWidget(parent);
    SetTwipsGeometry(l, left, top, width, height);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return l;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& text, int top) {
    auto* c = new QCheckBox(text, parent);
    SetTwipsGeometry(c, 120, top, 5460, 255);
    // The longer caption fits the frame in a slightly smaller size of the window's font.
    c->setFont(VbFont(QStringLiteral("MS Sans Serif"), 7.5));
    SetForeColor(c, Qt::yellow);
    return c;
}

} // namespace

frmCreatePackage::frmCreatePackage() {
    setWindowTitle(QStringLiteral("Create Package"));
    resize(TwipsToPx(5910), TwipsToPx(7125));
    SetColors(this, Qt::black, Qt::white);
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));

    fraLocation = MakePackageFrame(this, QStringLiteral(" Save As "), 120, 60, 5670, 3120);
    lists_ = MakePackageLists(fraLocation, 120, 240, 2655, 1815, 2880, 840, 2115, QString());
    drvSelection = lists_.drvSelection;
    dirSelection = lists_.dirSelection;
    filSelection = lists_.filSelection;
    MakePackageLabel(fraLocation, QStringLiteral("File Name:"), 2880, 240, 2655);
    txtFilename = new QLineEdit(fraLocation);
    SetTwipsGeometry(txtFilename, 2880, 480, 2655, 285);
    txtFilename->setMaxLength(100);

    fraComponents = MakePackageFrame(this, QStringLiteral(" Components to Add "), 120, 3240, 5670, 3240);
    MakePackageLabel(fraComponents, QStringLiteral("Attachment:"), 120, 240, 3135);
    txtAttachment = MakeReadOnlyBox(fraComponents, 120, 480, 3135);
    cmdAttach = MakePackageButton(fraComponents, QStringLiteral("&Attach"), 3360, 435, 1035);
    cmdDeAttach = MakePackageButton(fraComponents, QStringLiteral("&Deattach"), 4500, 435, 1035);
    cmdDeAttach->setEnabled(false);
    MakePackageLabel(fraComponents, QStringLiteral("Spread(s):"), 120, 900, 2655);
    lstAvailableSpreads = MakeTickList(fraComponents, 120, 1140, 2655, 1335);
    MakePackageLabel(fraComponents, QStringLiteral("Deck(s):"), 2880, 900, 2655);
    lstAvailableDecks = MakeTickList(fraComponents, 2880, 1140, 2655, 1335);
    chkAutoSelect = MakeCheck(
        fraComponents, QStringLiteral("Automatically select required decks when selecting a spread."), 2595);
    chkAutoSelect->setChecked(true);
    chkPassword = MakeCheck(fraComponents, QStringLiteral("Protect all designs with a password."), 2895);
    // Right edges line up: 4695 + 1095 = 5790 for Cancel, the same as 120 + 5670 for the frames,
    // which leaves a margin of 120 in the 5910 wide window.
    cmdCreate = MakePackageButton(this, QStringLiteral("C&reate"), 3480, 6600);
    cmdCreate->setEnabled(false);
    cmdCancel = MakePackageButton(this, QStringLiteral("&Cancel"), 4695, 6600);
    CommonDialog1 = new QFileDialog(this);
    CommonDialog1->setOption(QFileDialog::DontUseNativeDialog);

    // Leading blanks go as they are typed: "  ab" has lead 2 and becomes "ab". That setText fires
    // textChanged again, and the nested call finds lead 0 and stops, having updated the button for
    // the final text.
    connect(txtFilename, &QLineEdit::textChanged, this, [this](const QString& t) {
        UpdateCreateButton();
        int lead = 0;
        while (lead < t.size() && t[lead] == QLatin1Char(' '))
            ++lead;
        if (lead > 0) txtFilename->setText(t.mid(lead));
    });
    // Trailing blanks are cut only when editing ends; cutting them at each keystroke would make a
    // name with a blank inside impossible to type.
    connect(txtFilename, &QLineEdit::editingFinished, this,
            [this] { txtFilename->setText(FromUtf8(Trim(txtFilename->text().toStdString()))); });
    connect(filSelection, &FileListBox::fileClicked, this,
            [this] { txtFilename->setText(filSelection->fileName()); });
    connect(dirSelection, &DirListBox::pathChanged, this,
            [this](const QString& f) { dirSelection_Change(f); });
    connect(lstAvailableSpreads, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { lstAvailableSpreads_ItemCheck(item); });
    connect(lstAvailableDecks, &QListWidget::itemChanged, this, [this] { UpdateCreateButton(); });
    connect(lstAvailableDecks, &QListWidget::itemClicked, this, [this] { UpdateCreateButton(); });
    // Unlike toggled, clicked is not emitted by setChecked, so changing the box from code does not
    // ask for a password.
    connect(chkPassword, &QCheckBox::clicked, this, [this] { chkPassword_Click(); });
    connect(cmdAttach, &QPushButton::clicked, this, [this] { cmdAttach_Click(); });
    connect(cmdDeAttach, &QPushButton::clicked, this, [this] { cmdDeAttach_Click(); });
    connect(cmdCreate, &QPushButton::clicked, this, [this] { cmdCreate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    AttachToFrame(this);
    // Load
    CenterForm(this);
    ResetTempFolder();
    ShowPackagesFolder(lists_);
    txtFilename->setText(FromUtf8(ProposePackageName(PackagesFolder)));
    state_.ProtectedNoticeShown = false;
    // Index i means the same deck in both vectors, so they must be cleared and filled together. It
    // is not a row of the visible list, which is sorted.
    DeckListNames.clear();
    DeckListIDs.clear();
    std::vector<DeckRecord> decks;
    if (ReadAllRecords(DecksFile, decks))
        for (const auto& d : decks) {
            DeckListNames.push_back(d.DeckName.raw());
            DeckListIDs.push_back(d.DeckID);
        }
    // The names are passed by value, so sorting them for display leaves DeckListNames in step with
    // DeckListIDs.
    FillSorted(lstAvailableDecks, DeckListNames);
    std::vector<SpreadRecord> spreads;
    std::vector<std::string> spreadNames;
    if (ReadAllRecords(SpreadsFile, spreads))
        for (const auto& s : spreads)
            spreadNames.push_back(s.SpreadName.raw());
    FillSorted(lstAvailableSpreads, spreadNames);
    UpdateCreateButton();
}

void frmCreatePackage::FillSorted(QListWidget* list, std::vector<std::string> names) {
    // Names that differ only in letter case compare equal and stay in file order.
    std::stable_sort(names.begin(), names.end(), TextLessNoCase);
    // Setting an item's data, flags and check state would each fire itemChanged and run the tick
    // handlers on a half-filled list.
    QSignalBlocker block(list);
    for (const auto& n : names) {
        auto* item = new QListWidgetItem(ToQ(RTrim(n)), list);
        item->setData(Qt::UserRole, QByteArray::fromStdString(n));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Returns stored names in display order, not ids or row numbers; two ticked entries with the same
// name give that name twice.
std::vector<std::string> frmCreatePackage::Ticked(const QListWidget* list) {
    std::vector<std::string> out;
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->checkState() == Qt::Checked) out.push_back(StoredName(list->item(r)));
    return out;
}

// An attachment alone is enough; a file name or a password does not count as a choice.
bool frmCreatePackage::AnythingChosen() const {
    return !Ticked(lstAvailableSpreads).empty() || !Ticked(lstAvailableDecks).empty() ||
           !Trim(txtAttachment->text().toStdString()).empty();
}

void frmCreatePackage::UpdateCreateButton() {
    cmdCreate->setEnabled(!Trim(txtFilename->text().toStdString()).empty() && AnythingChosen());
}

void frmCreatePackage::dirSelection_Change(const QString& folder) {
    if (IsInTempFolder(Trim(folder.toStdString()))) {
        MsgBox("This folder and its subfolders are solely for the use of Ambrelis. Please select a different "
               "folder.",
               MsgButtons::OK, MsgIcon::Information);
        // The file list moves only to accepted folders, so its path is still the last good one. If
        // this call signals a change in turn, that folder passes the test above.
        dirSelection->setPath(filSelection->path());
        return;
    }
    filSelection->setPath(folder);
}

// Ticks the decks linked to a spread that was just ticked. It only adds ticks: unticking the
// spread leaves its decks ticked, since another spread or the user may want them.
void frmCreatePackage::lstAvailableSpreads_ItemCheck(QListWidgetItem* item) {
    int current = lstAvailableDecks->currentRow();
    if (chkAutoSelect->isChecked() && item->checkState() == Qt::Checked &&
        FindSpreadByName(StoredName(item)) > 0) {
        // Copied out at once, because the scan buffer holds only the record found by the latest
        // search.
        CurrentSpread = SpreadScanBuffer;
        // Without this, each deck ticked below would fire itemChanged and walk both lists again;
        // the single UpdateCreateButton at the end covers them all.
        QSignalBlocker block(lstAvailableDecks);
        for (int r = 0; r < lstAvailableDecks->count(); ++r) {
            QListWidgetItem* deck = lstAvailableDecks->item(r);
            // A negative count stands for every deck, so no ids are compared. A count of 0 ticks
            // nothing.
            if (CurrentSpread.LinkedDeckCount < 0) {
                deck->setCheckState(Qt::Checked);
                continue;
            }
            for (std::size_t i = 0; i < DeckListIDs.size(); ++i) {
                bool linked = false;
                // Linked ids are numbered from 1 and at most 10 are read: a count of 3 looks at
                // entries 1 to 3, a count of 12 stops at 10.
                for (int k = 1; k <= std::min<int>(CurrentSpread.LinkedDeckCount, 10); ++k)
                    linked = linked || CurrentSpread.LinkedDeckIDs[k] == DeckListIDs[i];
                // List entries carry a name but no id, so the linked id is matched through the
                // name at the same index. Decks that share a trimmed name are therefore ticked
                // together.
                if (linked && Trim(DeckListNames[i]) == Trim(StoredName(deck)))
                    deck->setCheckState(Qt::Checked);
            }
        }
    }
    lstAvailableDecks->setCurrentRow(current);
    UpdateCreateButton();
}

void frmCreatePackage::chkPassword_Click() {
    // Unticking keeps the old PackagePassword; the box's state goes to the packing separately, as
    // ProtectAll.
    if (!chkPassword->isChecked()) return;
    PackagePassword = AskNewPassword("");
    // A blank password cannot protect anything, so the box goes back to unticked.
    if (Trim(PackagePassword).empty()) {
        QSignalBlocker block(chkPassword);
        chkPassword->setChecked(false);
    }
}

void frmCreatePackage::cmdAttach_Click() {
    SetAttachmentFilters(CommonDialog1);
    CommonDialog1->setWindowTitle(QStringLiteral("Select Attachment"));
    CommonDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    CommonDialog1->setFileMode(QFileDialog::ExistingFile);
    CommonDialog1->setOption(QFileDialog::ReadOnly, false);
    if (CommonDialog1->exec() != QDialog::Accepted || CommonDialog1->selectedFiles().isEmpty()) return;
    QString chosen = CommonDialog1->selectedFiles().first();
    if (!QFileInfo(chosen).isFile()) {
        MsgBox("There is no file with the name you provided!", MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    // The title is the bare file name and the text box keeps the full path: "C:/docs/notes.txt"
    // gives the title "notes.txt". Packing gets both, the summary shows the title.
    AttachmentTitle = QFileInfo(chosen).fileName().toStdString();
    txtAttachment->setText(chosen);
    UpdateCreateButton();
    cmdDeAttach->setEnabled(true);
    // One attachment at a time: Attach stays off until Deattach clears the current one.
    cmdAttach->setEnabled(false);
}

void frmCreatePackage::cmdDeAttach_Click() {
    txtAttachment->clear();
    cmdAttach->setEnabled(true);
    cmdDeAttach->setEnabled(false);
}

void frmCreatePackage::cmdCancel_Click() {
    // Asks only when there is a choice to lose; with nothing chosen the window closes at once.
    if (AnythingChosen() && MsgBox("Are you sure you want to cancel creating this package?",
                                   MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    ShowMainMenu();
    unloadForm();
}

// Tests the choices, the file name, the folder and then an existing target, stopping at the first
// refusal. It also sets CreateFileName and CreateFolder, which cmdCreate_Click reads afterwards,
// so it must run before they are copied into state_.
bool frmCreatePackage::CheckCreate() {
    if (!AnythingChosen()) {
        MsgBox("You have selected nothing to pack. Please select at least one design.", MsgButtons::OK,
               MsgIcon::Information);
        return false;
    }
    std::string typed = txtFilename->text().toStdString();
    if (!IsValidPackageFileName(typed)) {
        MsgBox("Invalid FileName!\rA valid filename cannot contain \\, /, :, *, ?, <, > or |.",
               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // One name, computed once, serves the checks, the question, the write and the summary.
    CreateFileName = AddPackageExtension(Trim(typed));
    CreateFolder = dirSelection->path().toStdString();
    if (IsInTempFolder(CreateFolder)) {
        MsgBox("This folder and its subfolders are solely for the use of Ambrelis. Please select a different "
               "folder.",
               MsgButtons::OK, MsgIcon::Information);
        return false;
    }
    std::string folder = CreateFolder;
    std::string target = AddBackslash(folder) + CreateFileName;
    // With an error_code, exists does not throw; a target that cannot be examined counts as absent
    // and no question is asked.
    std::error_code ec;
    // Yes leaves the old package in place: the writer replaces it only with a whole new one.
    return !std::filesystem::exists(target, ec) ||
           MsgBox("Package already exists. Overwrite?", MsgButtons::YesNo, MsgIcon::Question,
                  MsgAnswer::Yes) == MsgAnswer::Yes;
}

void frmCreatePackage::cmdCreate_Click() {
    // The summary runs its own event loop, in which this window may be destroyed. QPointer then
    // turns null, and the test below returns before any member is used.
    QPointer<frmCreatePackage> self(this);
    setCursor(Qt::WaitCursor);
    PackFailed = false;
    CreateRefused = !CheckCreate();
    // A refusal leaves the window open with its choices intact, whereas a failed packing closes it
    // like a successful one.
    if (CreateRefused) {
        unsetCursor();
        return;
    }
    // The packing functions are handed nothing but state_, so each choice has to be copied before
    // they are called.
    state_.TickedDecks = Ticked(lstAvailableDecks);
    state_.TickedSpreads = Ticked(lstAvailableSpreads);
    state_.ProtectAll = chkPassword->isChecked();
    state_.PackagePassword = PackagePassword;
    state_.AttachmentPath = Trim(txtAttachment->text().toStdString());
    state_.AttachmentTitle = AttachmentTitle;
    state_.CreateFolder = CreateFolder;
    state_.CreateFileName = CreateFileName;
    // WritePackage runs only when gathering succeeded. The temp folder is cleared either way,
    // before the summary opens.
    PackFailed = !GatherPackageFiles(state_) || !WritePackage(state_);
    ClearTempFolder();
    if (!PackFailed) ShowCreateSummary();
    if (!self) return;
    unsetCursor();
    ShowMainMenu();
    unloadForm();
}

void frmCreatePackage::ShowCreateSummary() {
    frmCreatePackageSummary summary;
    summary.txtFilename->setText(FromUtf8(Trim(CreateFileName)));
    summary.txtLocation->setText(FromUtf8(Trim(CreateFolder)));
    // These are the counts state_ holds after packing, not the number of ticks.
    summary.txtDecksCount->setText(QString::number(state_.DecksPacked));
    summary.txtSpreadsCount->setText(QString::number(state_.SpreadsPacked));
    summary.setWindowTitle(QStringLiteral("Package Summary - ") + FromUtf8(Trim(CreateFileName)));
    // Depends on whether the file was really copied, not on whether one was chosen; "NONE" is set
    // in italics to tell it from a file of that name.
    summary.txtAttachment->setText(state_.AttachmentCopied ? FromUtf8(Trim(AttachmentTitle))
                                                           : QStringLiteral("NONE"));
    QFont f = summary.txtAttachment->font();
    f.setItalic(!state_.AttachmentCopied);
    summary.txtAttachment->setFont(f);
    // The wait cursor goes before the modal box opens, since exec returns only when the user
    // closes it.
    unsetCursor();
    summary.exec();
}
