/*
 * Builds and runs the modal dialog with which the user picks a picture or a sound for one side of
 * a card. The caller sets GetPictureCode before exec, since the title, the remembered path and the
 * working name depend on it. A click in the file list records the full path in the shared
 * PickerMemory, and Select copies that path into the temporary folder, sets the side's global
 * working name and then tells the open card editor. Select and Cancel both end by calling the
 * unload function given to the constructor.
 */
#include "decks/frmGetMediaFile.h"

#include "core/mdlFORM.h"
#include "core/mdlMediaFiles.h"
#include "core/mdlMessages.h"
#include "core/mdlPictures.h"
#include "core/mdlSubRoutines.h"
#include "core/mdlVariables.h"
#include "decks/DeckLook.h"
#include "decks/frmAddCard.h"
#include "platform/FileLists.h"
#include "platform/ImageBox.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/MediaPlayer.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>

// Widgets of the other kind stay null, and the handlers test them to tell the two kinds apart. The
// memory is held by reference, so it must outlive the dialog.
frmGetMediaFile::frmGetMediaFile(Kind kind, PickerMemory& memory, void (*unload)())
    : kind_(kind), memory_(memory), unload_(unload) {
    bool pictures = kind_ == Kind::Picture;
    setWindowTitle(pictures ? QStringLiteral("Get Image") : QStringLiteral("Get Sound"));
    resize(TwipsToPx(pictures ? 4170 : 4365), TwipsToPx(4740));
    DeckWindowLook(this);
    fraLocate = DeckFrame(this, "fraLocate", QStringLiteral(" Locate File "), 120, 120, 2415, 4455);
    DeckLabel(fraLocate, QStringLiteral("Drive:"), 120, 360, 2175, 255);
    drvSelection = Placed(new DriveListBox(fraLocate), "drvSelection", 120, 600, 2175, 315);
    DeckLabel(fraLocate, QStringLiteral("Directory:"), 120, 1080, 2175, 255);
    dirSelection = Placed(new DirListBox(fraLocate), "dirSelection", 120, 1320, 2175, 1215);
    DeckLabel(fraLocate, QStringLiteral("File:"), 120, 2760, 2175, 255);
    filSelection = Placed(new FileListBox(fraLocate), "filSelection", 120, 3000, 2175, 1260);
    SetEdgedBoxLook(dirSelection);
    SetEdgedBoxLook(filSelection);
    filSelection->setPattern(pictures ? QStringLiteral("*.bmp;*.jpg;*.gif") : QStringLiteral("*.mp3;*.wav"));
    filSelection->setPath(dirSelection->path());
    if (pictures) {
        imgCard = new ImageBox(this);
        imgCard->setObjectName("imgCard");
        imgCard->setTwipsGeometry(2700, 240, 1335, 1695);
        imgCard->setStretch(true);
        chkPreview =
            Placed(new QCheckBox(QStringLiteral("Preview"), this), "chkPreview", 2900, 2040, 975, 255);
        SetForeColor(chkPreview, PaletteQColor(14));
        chkPreview->setChecked(true);
        // Qt emits clicked for the user's clicks and not for setChecked, so ticking the box above
        // does not run the handler.
        connect(chkPreview, &QCheckBox::clicked, this, [this] { chkPreview_Click(); });
    } else {
        DeckLabel(this, QStringLiteral("Play Sound"), 2880, 1440, 1095, 255);
        MediaPlayer1 = Placed(new MediaPlayer(this), "MediaPlayer1", 2880, 1680, 1095, 615);
    }
    DeckLabel(this, QStringLiteral("Commands:"), pictures ? 2700 : 2760, 3120, 1335, 255);
    picCommands = DeckPanel(this, "picCommands", QString(), pictures ? 2700 : 2760, 3360, 1335, 1215);
    cmdSelect = DeckButton(picCommands, "cmdSelect", QStringLiteral("&Select"), 150, 160);
    cmdSelect->setEnabled(false);
    cmdCancel = DeckButton(picCommands, "cmdCancel", QStringLiteral("&Cancel"), 150, 600);

    connect(drvSelection, &DriveListBox::driveChanged, this,
            [this](const QString& r) { drvSelection_Change(r); });
    connect(dirSelection, &DirListBox::pathChanged, this, [this] { dirSelection_Change(); });
    connect(filSelection, &FileListBox::fileClicked, this, [this] { filSelection_Click(); });
    connect(filSelection, &FileListBox::fileDoubleClicked, this, [this] { cmdSelect_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    filSelection->installEventFilter(this);
    drvSelection->installEventFilter(this);
    PrepareDialog(this);
}

// Loading happens here and not in the constructor, because the side is not yet known while the
// dialog is being built.
int frmGetMediaFile::exec() {
    Form_Load();
    return QDialog::exec();
}

void frmGetMediaFile::Form_Load() {
    CenterForm(this);
    // The box's full frame is kept so that each preview can start from it again.
    if (imgCard) {
        imgLeft_ = imgCard->twLeft();
        imgTop_ = imgCard->twTop();
        imgWidth_ = imgCard->twWidth();
        imgHeight_ = imgCard->twHeight();
    }
    folderBeforeDrive_ = dirSelection->path();
    // The place of the last Select; the first failure ends the restoring.
    if (!memory_.LastFolder.isEmpty()) {
        folderBeforeDrive_ = dirSelection->path();
        drvSelection->setDrive(memory_.LastFolder);
        // The index has a meaning only in the remembered folder, so it is applied only when both
        // the drive and the folder were accepted.
        if (drvSelection->drive() == DriveOf(memory_.LastFolder) && dirSelection->setPath(memory_.LastFolder))
            filSelection->setListIndex(memory_.LastFileIndex);
    }
    QString side = GetPictureCode == 1 ? QStringLiteral("Upright") : QStringLiteral("Reversed");
    setWindowTitle(QStringLiteral("Select ") + side +
                   (imgCard ? QStringLiteral(" Image") : QStringLiteral(" Sound")));
    if (MediaPlayer1) SoundPreview();
}

// False for the sound picker, which has no check box, so callers may use imgCard without testing
// it when this is true.
bool frmGetMediaFile::Previewing() const {
    return chkPreview && chkPreview->isChecked();
}

// A root already ends in a slash: "C:/" gives "C:/a.bmp", while "C:/art" gives "C:/art/a.bmp". A
// file has to be selected for the result to name one.
QString frmGetMediaFile::SelectedPath() const {
    QString folder = dirSelection->path();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + filSelection->fileName();
}

void frmGetMediaFile::drvSelection_Change(const QString&) {
    if (Previewing() && filSelection->listIndex() < 0) imgCard->clearPicture();
    QString remembered = dirSelection->path();
    FollowDriveChange(drvSelection, dirSelection, remembered);
    if (filSelection->listIndex() < 0) cmdSelect->setEnabled(false);
}

// The file list is moved first, so that the tests below see the selection in the new folder.
void frmGetMediaFile::dirSelection_Change() {
    filSelection->setPath(dirSelection->path());
    if (filSelection->listIndex() < 0) cmdSelect->setEnabled(false);
    if (Previewing() && filSelection->listIndex() < 0) imgCard->clearPicture();
}

void frmGetMediaFile::filSelection_Click() {
    cmdSelect->setEnabled(true);
    // Side 1 goes to slot 0 and side 2 to slot 1. Select copies this path.
    if (GetPictureCode == 1 || GetPictureCode == 2) memory_.chosen[GetPictureCode - 1] = SelectedPath();
    if (Previewing()) ShowPreview();
    memory_.LastFileIndex = static_cast<int16_t>(filSelection->listIndex());
    if (MediaPlayer1) SoundPreview();
}

void frmGetMediaFile::ShowPreview() {
    imgCard->clearPicture();
    // The frame is restored before loading, so the picture is fitted to the full area and not to
    // what the previous one left.
    imgCard->setTwipsGeometry(imgLeft_, imgTop_, imgWidth_, imgHeight_);
    LoadPickedPictureFitted(imgCard, SelectedPath().toStdString(), true, false);
}

// Runs for ticking and unticking alike: the box is emptied first and refilled only if the preview
// is on and a file is selected.
void frmGetMediaFile::chkPreview_Click() {
    imgCard->clearPicture();
    imgCard->setTwipsGeometry(imgLeft_, imgTop_, imgWidth_, imgHeight_);
    if (chkPreview->isChecked() && filSelection->listIndex() >= 0) ShowPreview();
}

void frmGetMediaFile::SoundPreview() {
    // With auto start off, selecting a file loads it without playing it.
    MediaPlayer1->setAutoStart(false);
    MediaPlayer1->setAutoRewind(false);
    if (filSelection->listIndex() >= 0) MediaPlayer1->setFileName(SelectedPath());
}

void frmGetMediaFile::cmdSelect_Click() {
    if (filSelection->listIndex() < 0) return;
    // The side indexes the remembered paths and chooses the working name, so another value cannot
    // go on. _Exit ends the process at once, without destructors or exit handlers.
    if (GetPictureCode != 1 && GetPictureCode != 2) {
        MsgBox("Error in application. If this problem persists, please contact Meradu Software.",
               MsgButtons::OK, MsgIcon::None);
        std::_Exit(EXIT_FAILURE);
    }
    bool pictures = kind_ == Kind::Picture;
    int side = GetPictureCode;
    const char* base = pictures ? (side == 1 ? "TempUp" : "TempRev") : (side == 1 ? "TsndUp" : "TsndRev");
    std::string chosen = memory_.chosen[side - 1].toStdString();
    // For the reversed picture, "D:/art/fool.jpg" becomes "TempRev.jpg": the base tells the side
    // and kind, and the ending keeps the file type.
    std::string name = base + LastFour(chosen);
    // The preview is stopped before the chosen file is copied.
    if (MediaPlayer1) MediaPlayer1->Stop();
    if (auto e = CopyMediaFile(chosen, TempFolder + name)) {
        if (pictures) {
            // The card keeps its picture; the user may pick another file.
            ReportFileStepError(*e);
            return;
        }
        MsgBox("Please save/close card, then edit card and select the sound file again.", MsgButtons::OK,
               MsgIcon::None);
        // A failed sound copy closes the picker with the working name unchanged and the editor not
        // called.
        return unload_();
    }
    // The working name is set only once the copy is there.
    std::string& working =
        pictures ? (side == 1 ? TempUpPicture : TempRevPicture) : (side == 1 ? TempUpSound : TempRevSound);
    working = name;
    memory_.LastFolder = dirSelection->path();
    memory_.LastFileIndex = static_cast<int16_t>(filSelection->listIndex());
    // Without a loaded editor only the working name and the picker's memory change.
    if (frmAddCard* editor = frmAddCard::loaded()) {
        editor->DesignModified = true;
        if (pictures)
            editor->UpdatePictures();
        else
            editor->UpdateSound();
    }
    if (pictures) PictureSelected = true;
    // Called last, here and in the other exits, so no member is used once the dialog has been
    // unloaded.
    unload_();
}

// Esc arrives here too, through reject. Working names set by an earlier Select are left alone.
void frmGetMediaFile::cmdCancel_Click() {
    if (kind_ == Kind::Picture) PictureSelected = false;
    unload_();
}

bool frmGetMediaFile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filSelection && IsEnterPress(event)) {
        if (filSelection->listIndex() >= 0) cmdSelect_Click();
        // Enter is consumed even with no file selected, so it does not reach the dialog's default
        // button.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
