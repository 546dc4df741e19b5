/*
 * Takes a picture file by name or through the browse dialog and, on OK, either removes the
 * spread's background or replaces it. Both outcomes are written straight into CurrentSpread and,
 * when the designer is loaded, shown on its surface and flagged there as a modification. A new
 * picture has to pass ValidatePictureFile and then be copied into TempFolder before the record
 * changes, so a failure at either step leaves the dialog open and the spread as it was. Cancelling
 * unloads the dialog without touching the record.
 */
#include "spreads/frmGetSpreadBackground.h"

#include "core/mdlFORM.h"
#include "core/mdlMessages.h"
#include "core/mdlVariables.h"
#include "platform/FileDialogs.h"
#include "platform/ImageBox.h"
#include "platform/Keys.h"
#include "platform/MdiChild.h"
#include "platform/QtText.h"
#include "spreads/SpreadLook.h"
#include "spreads/SpreadSurface.h"
#include "spreads/frmDesignSpread.h"
#include "spreads/mdlSpreadLibrary.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A path is not record text: only its blanks are trimmed, and it is never narrowed to the code page.
QString TrimBlanks(const QString& s) {
    // from and to bound a half-open range that shrinks from both ends. Two blanks, "a b" and one
    // more blank make 6 characters: from stops at 2 and to at 5, so mid(2, 3) gives "a b". Text of
    // blanks alone ends with from == to and comes back empty, which cmdOK_Click takes as "no
    // background".
    int from = 0, to = static_cast<int>(s.size());
    while (from < to && s[from] == QLatin1Char(' '))
        ++from;
    while (to > from && s[to - 1] == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

} // namespace

frmGetSpreadBackground::frmGetSpreadBackground() {
    setWindowTitle(QStringLiteral("Set Spread Background"));
    resize(TwipsToPx(4650), TwipsToPx(1335));
    setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
    SpreadLabel(this, QStringLiteral("Picture filename"), 120, 60, 1275, 255,
                palette().color(QPalette::WindowText));
    QLabel* hint = SpreadLabel(this, QStringLiteral("(empty filename for no background):"), 1380, 60, 3135,
                               255, palette().color(QPalette::WindowText));
    hint->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25, false, true));
    txtFilename = Placed(new QLineEdit(this), QStringLiteral("txtFilename"), 120, 330, 3975, 285);
    cmdBrowse = Placed(new QPushButton(QStringLiteral("..."), this), QStringLiteral("cmdBrowse"), 4140, 315,
                       390, 315);
    cmdBrowse->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    chkStretchPicture = Placed(new QCheckBox(QStringLiteral("Stretch picture to fit"), this),
                               QStringLiteral("chkStretchPicture"), 120, 720, 2175, 255);
    // Ticked at each opening, whatever CurrentSpread.StretchBackground holds; the name box
    // likewise starts empty, so OK without typing takes the removal path.
    chkStretchPicture->setChecked(true);
    cmdOK =
        Placed(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("cmdOK"), 2400, 840, 975, 375);
    cmdCancel = Placed(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel"), 3480,
                       840, 975, 375);
    // Never shown here: it only receives the picture that ValidatePictureFile managed to load.
    Image1 = new ImageBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->hide();
    // Push buttons in a QDialog are auto-default unless told otherwise, and the focused one would
    // then take Enter in place of OK.
    for (QPushButton* b : {cmdBrowse, cmdOK, cmdCancel})
        b->setAutoDefault(false);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmGetSpreadBackground::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmGetSpreadBackground::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGetSpreadBackground::cmdCancel_Click);
    txtFilename->installEventFilter(this);
    PrepareDialog(this);
    // Enter in the name box is OK too; OK asks before it removes the picture.
    SetDefaultButton(this, cmdOK);
    CenterForm(this);
}

void frmGetSpreadBackground::cmdBrowse_Click() {
    FileOpenRequest r;
    r.title = QStringLiteral("Select Background Picture");
    r.filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp|Joint Photographic Experts Group (*.jpg)|*.jpg|Graphics "
                              "Interchange Format (*.gif)|*.gif|All Supported Types (*.bmp; *.jpg; "
                              "*.gif)|*.bmp;*.jpg;*.gif");
    // The filter holds four description and pattern pairs; counted from 1, the fourth is All
    // Supported Types.
    r.filterIndex = 4;
    // Without a choice the name box keeps its text. A chosen file is not checked until OK.
    if (std::optional<QString> chosen = ShowFileOpenDialog(r)) txtFilename->setText(*chosen);
}

void frmGetSpreadBackground::ReportFileNotFound() {
    MsgBox("There is no file with the name you provided!", MsgButtons::OK, MsgIcon::Critical);
}

// Runs three checks in order: the file exists, its name has a supported type, its contents load.
// The first that fails shows its own message and ends the method.
bool frmGetSpreadBackground::ValidatePictureFile() {
    QString path = TrimBlanks(txtFilename->text());
    if (!QFileInfo(path).isFile()) {
        ReportFileNotFound();
        return false;
    }
    if (!IsSupportedPictureName(txtFilename->text().toStdString())) {
        MsgBox("Unsupported file type. Only files of type BMP, JPG and GIF are currently supported.",
               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    // The name alone proves nothing about the contents; a null image means the file could not be
    // read as a picture.
    QImage test = LoadPictureFile(path);
    if (test.isNull()) {
        MsgBox("Unable to open the file you selected. Please make sure it is of a valid type.",
               MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    Image1->setPicture(QPixmap::fromImage(test));
    return true;
}

void frmGetSpreadBackground::cmdOK_Click() {
    frmDesignSpread* designer = frmDesignSpread::loaded();
    if (TrimBlanks(txtFilename->text()).isEmpty()) {
        // The question comes up only when there is a picture to lose. Any answer but Yes returns
        // with the dialog still open and nothing changed.
        if (HasBackground(CurrentSpread) &&
            MsgBox("Are you sure you want to remove the currently selected background picture?",
                   MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes) != MsgAnswer::Yes)
            return;
        DeleteWorkingCopies();
        CurrentSpread.StretchBackground = chkStretchPicture->isChecked();
        CurrentSpread.BackgroundPicture.clearBlank();
        if (designer) {
            designer->picDesignLocations->ClearBackground();
            designer->DesignModified = true;
        }
        unloadForm();
        return;
    }
    if (!ValidatePictureFile()) return;
    QString source = TrimBlanks(txtFilename->text());
    txtFilename->setText(source);
    // The record stores this bare name; TempFolder is put in front of it wherever the file itself
    // is used.
    std::string name = WorkingCopyName(source.toStdString());
    // The copy comes first: a design never names a working copy that is not there.
    if (!CopyFileReported(source.toStdString(), TempFolder + name)) return;
    CurrentSpread.StretchBackground = chkStretchPicture->isChecked();
    CurrentSpread.BackgroundPicture = name;
    if (designer) {
        designer->picDesignLocations->SetStretch(CurrentSpread.StretchBackground);
        // The surface gets the picture from the working copy, not from the file the user chose.
        designer->picDesignLocations->SetBackground(LoadPictureFile(ToQ(TempFolder + name)),
                                                    ToQ(TempFolder + name));
        designer->DesignModified = true;
    }
    unloadForm();
}

void frmGetSpreadBackground::cmdCancel_Click() {
    unloadForm();
}

// QDialog calls this for Esc. The base version would only hide the dialog, so it is sent the same
// way as Cancel, which unloads it.
void frmGetSpreadBackground::reject() {
    cmdCancel_Click();
}

bool frmGetSpreadBackground::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtFilename && IsEnterPress(event)) {
        cmdOK_Click();
        // Consuming the key press keeps it from reaching the default button as well and running OK
        // a second time.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
